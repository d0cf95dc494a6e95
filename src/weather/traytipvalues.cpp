/*
 * Takes a one-time copy of every tray tooltip value from a main feed document, reading each as
 * element text or as an attribute at root/group/name.
 */
#include "weather/traytipvalues.h"

#include <QMutexLocker>
#include <QStringList>

#include "weather/weathertext.h"
#include "weather/xmldocument.h"

TrayTipValues TrayTipValues::fromDocument(const XmlDocument &document)
{
    // The lock is held until return, so all values come from one document even while the worker
    // swaps it.
    QMutexLocker lock(&document.lock());
    const QString root = QStringLiteral("adc_database");
    const auto text = [&](const char *group, const char *name) {
        return document.text({root, QString::fromLatin1(group), QString::fromLatin1(name)});
    };
    const auto attribute = [&](const char *group, const char *name, const char *key) {
        return document.attribute(QString::fromLatin1(key),
                                  {root, QString::fromLatin1(group), QString::fromLatin1(name)});
    };

    TrayTipValues v;
    // Comes from the document, not from the values, so a loaded document lacking these elements
    // still gets tooltips, with its codes replaced by empty text.
    v.hasData = !document.isEmpty();
    v.temperature = text("currentconditions", "temperature");
    v.realFeel = text("currentconditions", "realfeel");
    v.weatherText = text("currentconditions", "weathertext");
    v.humidity = text("currentconditions", "humidity");
    v.pressure = text("currentconditions", "pressure");
    // pressureState, uvIndex and the sun times are attributes; uvText is the text of the same
    // uvindex element that holds the index.
    v.pressureState = attribute("currentconditions", "pressure", "state");
    v.visibility = text("currentconditions", "visibility");
    v.uvIndex = attribute("currentconditions", "uvindex", "index");
    v.uvText = text("currentconditions", "uvindex");
    v.dewPoint = text("currentconditions", "dewpoint");
    v.windDirection = text("currentconditions", "winddirection");
    v.windSpeed = text("currentconditions", "windspeed");
    v.sunRise = attribute("planets", "sun", "rise");
    v.sunSet = attribute("planets", "sun", "set");
    // Names are shown as text: "Bad &amp; Co" is "Bad & Co".
    v.city = WeatherText::decodeEntities(text("local", "city"));
    v.state = WeatherText::decodeEntities(text("local", "state"));
    // Unit texts, unlike the names, are kept as sent.
    v.unitTemp = text("units", "temp");
    v.unitDist = text("units", "dist");
    v.unitSpeed = text("units", "speed");
    v.unitPrec = text("units", "prec");
    v.unitPres = text("units", "pres");
    return v;
}
