/*
 * Turns feed values into the text and HTML the weather pages show. The WeatherText helpers check
 * and parse numbers, read clock times in several spellings, percent-encode query values, and
 * decode XML entities before HTML escaping. proseHtml() then lets a few plain emphasis tags back
 * through. The free functions below attach units, convert Fahrenheit, and lay out wind and clock
 * texts, returning non-numeric values as they came.
 */
#include "weather/weathertext.h"

#include <cctype>
#include <cmath>
#include <limits>

#include <QRegularExpression>
#include <QStringList>

#include "weather/xmldocument.h"

using WeatherText::DegreeSign;

namespace WeatherText {

bool isNumeric(const QString &text)
{
    // Only the characters are checked: after an optional sign, any mix of ASCII digits and points
    // passes. So "1.2.3" passes, and an empty string passes as well, which is why callers test
    // isEmpty() first.
    qsizetype start = 0;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        if (text.size() == 1)
            return false;
        start = 1;
    }
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.')
            return false;
    }
    return true;
}

int leadingInt(const QString &text)
{
    qsizetype i = 0;
    // Skips spaces and the control characters tab through carriage return, then an optional sign,
    // then reads digits up to the first other character: "  -42abc" gives -42 and "abc" gives 0.
    while (i < text.size() && (text.at(i) == u' ' || (text.at(i) >= u'\t' && text.at(i) <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        // Saturate rather than overflow on absurd input.
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negative ? -value : value);
}

QString unitLabel(const XmlDocument &document, const QString &unit)
{
    return document.text({QStringLiteral("adc_database"), QStringLiteral("units"), unit});
}

QTime readTimeOfDay(const QString &text, const QTime &fallback)
{
    // simplified() trims and collapses inner runs of white space, so "7:30   PM" matches "h:mm
    // AP".
    const QString trimmed = text.simplified();
    if (trimmed.isEmpty())
        return fallback;
    static const char *const Formats[] = {"h:mm AP", "h:mmAP", "h:mm:ss AP", "h:mm:ssAP",
                                          "h AP",    "hAP",    "H:mm",       "H:mm:ss"};
    // The first format that yields a valid time wins: "14:05" fails every AM/PM form and is read
    // by "H:mm".
    for (const char *format : Formats) {
        const QTime time = QTime::fromString(trimmed, QLatin1StringView(format));
        if (time.isValid())
            return time;
    }
    return fallback;
}

QString queryValue(const QString &value)
{
    static const QByteArray Kept = "-._~,:/@!$'()*";
    // Works on UTF-8 bytes: "New York" becomes "New%20York" and "é" becomes "%C3%A9". Letters,
    // digits and the kept punctuation pass through.
    const QByteArray bytes = value.toUtf8();
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum || Kept.contains(c)) {
            out += c;
        } else if (c == '%' && i + 2 < bytes.size() && std::isxdigit(uchar(bytes.at(i + 1))) &&
                   std::isxdigit(uchar(bytes.at(i + 2)))) {
            out += c; // an escape the caller wrote already
        } else {
            static const char Hex[] = "0123456789ABCDEF";
            out += '%';
            out += Hex[(uchar(c) >> 4) & 0xF];
            out += Hex[uchar(c) & 0xF];
        }
    }
    // Only ASCII bytes are ever appended, so reading them as Latin-1 loses nothing.
    return QString::fromLatin1(out);
}

QString decodeEntities(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const qsizetype semicolon = c == u'&' ? text.indexOf(u';', i + 1) : -1;
        // An "&" with no ";" within the next ten characters is copied as plain text.
        if (semicolon < 0 || semicolon - i > 10) {
            out += c;
            ++i;
            continue;
        }
        const QString name = text.mid(i + 1, semicolon - i - 1);
        QString replacement;
        if (name == u"amp")
            replacement = QStringLiteral("&");
        else if (name == u"lt")
            replacement = QStringLiteral("<");
        else if (name == u"gt")
            replacement = QStringLiteral(">");
        else if (name == u"quot")
            replacement = QStringLiteral("\"");
        else if (name == u"apos")
            replacement = QStringLiteral("'");
        else if (name.startsWith(u'#') && name.size() > 1) {
            bool ok = false;
            // "&#65;" and "&#x41;" both give "A". Zero, surrogate halves and values beyond
            // U+10FFFF leave the reference as written.
            const uint code = (name.at(1) == u'x' || name.at(1) == u'X')
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t codePoint = code;
                replacement = QString::fromUcs4(&codePoint, 1);
            }
        }
        // Unknown names such as "&nbsp;" are kept: only the "&" is copied, and scanning resumes
        // after it.
        if (replacement.isNull()) {
            out += c;
            ++i;
            continue;
        }
        out += replacement;
        // Scanning continues after the semicolon and the output is not rescanned, so "&amp;lt;"
        // decodes once, to "&lt;".
        i = semicolon + 1;
    }
    return out;
}

QString htmlText(const QString &text)
{
    // Decoding first keeps entities from being escaped twice: "a &amp; b" comes out as "a &amp;
    // b", not "a &amp;amp; b".
    return decodeEntities(text).toHtmlEscaped();
}

QString proseHtml(const QString &text)
{
    // Only pairs without attributes, so that none can reach past its text or carry anything but
    // emphasis; outer pairs first, their content is looked at again for inner ones.
    static const QRegularExpression Pair(
        QStringLiteral(R"(&lt;(b|i|u|em|strong)&gt;(.*?)&lt;/\1&gt;)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression Break(QStringLiteral(R"(&lt;br\s*/?&gt;)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // After escaping, tags appear as "&lt;b&gt;"; both patterns match that escaped form.
    QString html = htmlText(text);
    html.replace(Break, QStringLiteral("<br>"));
    // Each pass turns matched pairs into tags and so shortens the text; a pass that leaves the
    // length unchanged matched nothing and ends the loop. For "<b><i>x</i></b>", b is converted on
    // the first pass and i on the second.
    for (qsizetype length = -1; length != html.size();) {
        length = html.size();
        html.replace(Pair, QStringLiteral("<\\1>\\2</\\1>"));
    }
    return html;
}

} // namespace WeatherText

QString withTemperatureUnits(const QString &value, const XmlDocument &document)
{
    // "N/A" and other non-numeric values are returned bare, without a unit.
    if (value.isEmpty() || !WeatherText::isNumeric(value))
        return value;
    return value + DegreeSign + u' ' + WeatherText::unitLabel(document, QStringLiteral("temp"));
}

QString withPercent(const QString &value)
{
    if (value.isEmpty() || !WeatherText::isNumeric(value))
        return value;
    return value + u'%';
}

QString fahrenheitText(const QString &value, bool toCelsius)
{
    // An empty value is no temperature: it must not turn into "-17° C".
    if (value.isEmpty() || !WeatherText::isNumeric(value))
        return value;
    if (!toCelsius)
        return value + DegreeSign + QStringLiteral(" F");
    // 100 gives 37.78, shown as "37". Truncation goes toward zero, so 31 (about -0.56) shows as
    // "0".
    const double celsius = (value.toDouble() - 32.0) * 0.5555555555555556;
    // Values too large for the qint64 conversion below come back unchanged.
    if (!std::isfinite(celsius) || std::fabs(celsius) > 1e9)
        return value;
    return QString::number(qint64(std::trunc(celsius))) + DegreeSign + QStringLiteral(" C");
}

QString windText(const QString &direction, const QString &speed, bool html,
                 const XmlDocument *document)
{
    const auto shown = [html](const QString &text) {
        return html ? WeatherText::htmlText(text) : text;
    };
    // "N/A" in any letter case is shown alone, without the speed.
    if (direction.toLower() == u"n/a")
        return shown(direction);
    QString result = shown(direction);
    if (!speed.isEmpty()) {
        result += html ? QStringLiteral("<br>") : QStringLiteral(" ");
        QString withUnit = speed;
        if (WeatherText::isNumeric(speed) && document)
            withUnit += WeatherText::unitLabel(*document, QStringLiteral("speed"));
        result += shown(withUnit);
    }
    return result;
}

QString formatTimeOfDay(int hour, int minute, int second)
{
    return formatTimeOfDay(hour, minute, second, ClockStyle::system());
}

QString formatTimeOfDay(int hour, int minute, int second, const ClockStyle &style)
{
    int shownHour = hour;
    if (style.twelveHour) {
        // Midnight shows as 12 and afternoon hours drop 12: hour 0 gives "12:05 AM" and 13 gives
        // "1:05 PM" without a leading zero.
        if (shownHour == 0)
            shownHour = 12;
        else if (shownHour > 12)
            shownHour -= 12;
    }
    QString text = style.leadingZero ? QStringLiteral("%1").arg(shownHour, 2, 10, QLatin1Char('0'))
                                     : QString::number(shownHour);
    text += QStringLiteral(":%1").arg(minute, 2, 10, QLatin1Char('0'));
    // A negative second leaves the seconds out.
    if (second >= 0)
        text += QStringLiteral(":%1").arg(second, 2, 10, QLatin1Char('0'));
    if (style.twelveHour)
        text += hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM");
    return text;
}
