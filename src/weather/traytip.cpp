/*
 * Turns a stored tooltip template into the tray tooltip text, and keeps the Tray Tips check boxes
 * and the template in step. tipText fills the codes from a TrayTipValues snapshot, and Limit then
 * trims the result to the shell's buffer. FormatFromBoxes writes a template from the ticked boxes,
 * and BoxesFromFormat reads boxes back from any template, so a hand-written template may tick
 * boxes it was not built from.
 */
#include "weather/traytip.h"

#include <algorithm>
#include <utility>

#include "weather/traytipvalues.h"

namespace {

const QChar Degree(0x00B0);

} // namespace

QString TrayTip::DefaultFormat()
{
    return QStringLiteral("%T") + Degree + QStringLiteral("%t  (%F") + Degree +
           QStringLiteral("%t)\n%C");
}

QString TrayTip::tipText(const QString &format, const TrayTipValues &v)
{
    if (!v.hasData)
        return {};
    // Replaced in this order, so a value inserted by an earlier code is searched by every later
    // code. "%L" always joins city and state with ", ", which gives ", " alone when both are
    // empty. The stored escape backslash-n becomes a carriage return plus a line feed.
    const std::pair<const char *, QString> codes[] = {
        {"%T", v.temperature},
        {"%F", v.realFeel},
        {"%C", v.weatherText},
        {"%H", v.humidity},
        {"%B", v.pressure},
        {"%b", v.pressureState},
        {"%V", v.visibility},
        {"%U", v.uvIndex},
        {"%u", v.uvText},
        {"%D", v.dewPoint},
        {"%Wd", v.windDirection},
        {"%Ws", v.windSpeed},
        {"%Sr", v.sunRise},
        {"%Ss", v.sunSet},
        {"%L", v.city + QStringLiteral(", ") + v.state},
        {"%t", v.unitTemp},
        {"%d", v.unitDist},
        {"%s", v.unitSpeed},
        {"%p", v.unitPrec},
        {"%r", v.unitPres},
        {"%%", QStringLiteral("%")},
        {"\\t", QStringLiteral("\t")},
        {"\\n", QStringLiteral("\r\n")},
    };
    QString text = format;
    for (const auto &[code, value] : codes)
        text.replace(QLatin1String(code), value, Qt::CaseSensitive);
    return text;
}

QString TrayTip::Limit(const QString &tip, int capacity)
{
    // Room for the terminator: capacity 128 keeps at most 127 characters, and a capacity of 0 or 1
    // keeps none.
    const int most = std::max(capacity - 1, 0);
    if (tip.size() <= most)
        return tip;
    QString cut = tip.left(most);
    // Never leave half of a character that needs two code units.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

QString TrayTip::FormatFromBoxes(const Boxes &b)
{
    QString f;
    if (b.temperature)
        f += QStringLiteral("%T") + Degree + QStringLiteral("%t ");
    // Example: temperature and feels-like give "%T°%t  (%F°%t)", two spaces because of the
    // trailing space plus " ("; feels-like alone gives "Feels Like: %F°%t".
    if (b.feelsLike) {
        if (b.temperature)
            f += QStringLiteral(" (%F") + Degree + QStringLiteral("%t)");
        else
            f += QStringLiteral("Feels Like: %F") + Degree + QStringLiteral("%t");
    }
    if (!f.isEmpty())
        f += QStringLiteral("\\n");
    if (b.conditions)
        f += QStringLiteral("%C\\n");
    if (b.humidity)
        f += QStringLiteral("Humidity: %H\\n");
    if (b.barometer)
        f += QStringLiteral("Barometer: %B%r (%b)\\n");
    if (b.visibility)
        f += QStringLiteral("Visibility: %V%d\\n");
    if (b.uvIndex)
        f += QStringLiteral("UV: %U (%u)\\n");
    if (b.dewPoint)
        f += QStringLiteral("Dew Point: %D") + Degree + QStringLiteral("%t\\n");
    if (b.wind)
        f += QStringLiteral("Wind: %Wd %Ws%s\\n");
    if (b.sun)
        f += QStringLiteral("Sun: %Sr / %Ss\\n");
    if (b.location)
        f += QStringLiteral("%L\\n");
    // Every line ends with the two-character escape backslash-n, so the last one is chopped; with
    // no box ticked the format stays empty.
    if (f.endsWith(QStringLiteral("\\n")))
        f.chop(2);
    return f;
}

TrayTip::Boxes TrayTip::BoxesFromFormat(const QString &format)
{
    const auto has = [&](const char *code) { return format.contains(QLatin1String(code)); };
    Boxes b;
    b.temperature = has("%T");
    b.feelsLike = has("%F");
    b.conditions = has("%C");
    b.humidity = has("%H");
    b.barometer = has("%B");
    b.visibility = has("%V");
    b.uvIndex = has("%U");
    b.dewPoint = has("%D");
    // "%W" matches both wind codes and "%S" both sun codes, so either code alone ticks the box.
    b.wind = has("%W");
    b.sun = has("%S");
    b.location = has("%L");
    return b;
}
