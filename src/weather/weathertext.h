#pragma once

#include <QChar>
#include <QString>
#include <QTime>

#include "weather/clockstyle.h"

class XmlDocument;

// The texts shared by the weather records and the hourly forecast. Numbers stay texts as the
// provider sent them; unit labels come from the "adc_database"/"units" element of a document.

// value with the degree sign, a space and units/temp of document, when value is a number.
QString withTemperatureUnits(const QString &value, const XmlDocument &document);
// value with "%" when it is a number.
QString withPercent(const QString &value);
// A Fahrenheit value with its unit; with toCelsius changed to whole degrees Celsius first.
// Anything that is not a number (an empty text included) comes back unchanged.
QString fahrenheitText(const QString &value, bool toCelsius);
// Direction and speed ("NW 8MPH", or "NW<br>8MPH" with html); a direction of "n/a" stands
// alone. With html the provider's texts are escaped, so the result is ready for a page. A null
// document adds no unit to the speed.
QString windText(const QString &direction, const QString &speed, bool html,
                 const XmlDocument *document);
// A time of day in the user's clock style; the seconds only when second >= 0.
QString formatTimeOfDay(int hour, int minute, int second = -1);
QString formatTimeOfDay(int hour, int minute, int second, const ClockStyle &style);

namespace WeatherText {

inline constexpr QChar DegreeSign{u'\u00B0'};

// Every character a digit or "."; a leading "-" or "+" is allowed before at least one of them.
// The empty text counts as a number here, so callers that need a value test for it too.
bool isNumeric(const QString &text);
// The decimal integer at the start of text, as C's atoi reads it (0 when there is none).
int leadingInt(const QString &text);
// The unit label "adc_database"/"units"/unit of document.
QString unitLabel(const XmlDocument &document, const QString &unit);
// A time of day written by a feed ("6:12 AM", "19:58"); fallback when it cannot be read.
QTime readTimeOfDay(const QString &text, const QTime &fallback);
// A value for a request's query: characters that may not stand in a query value are
// percent-encoded (a blank as "%20"); escapes already present are kept.
QString queryValue(const QString &value);
// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and numeric character references decoded.
QString decodeEntities(const QString &text);
// A provider text for an HTML page: entities decoded, then escaped for HTML.
QString htmlText(const QString &text);
// A provider's forecast prose ("Sunshine and <i>warm</i>") for an HTML page: as htmlText, but
// paired "<b>", "<i>", "<u>", "<em>", "<strong>" without attributes and "<br>" stay mark-up.
QString proseHtml(const QString &text);

} // namespace WeatherText
