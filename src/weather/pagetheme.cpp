/*
 * Builds the CSS text for each weather page from a PageTheme. A style section the theme sets wins;
 * otherwise the built-in rules apply, coloured for a light or dark base. isLight decides the text,
 * accent and alert colours, bodyRule turns the base colour into a background rule, and pageStyle
 * joins the common part and the page's rules with a blank line. Every function reads only the
 * struct's fields, so each can be called in any order once the fields are filled.
 */
#include "weather/pagetheme.h"

namespace {

// Appended to the current, forecast and hourly built-in rules alike, straight after their last
// rule with no separator in between.
const QString CommonCellColours = QStringLiteral(".cWeatherCom { background-color:#ECF0FC; "
                                                 "color:#000000; }");

} // namespace

bool PageTheme::isLight() const
{
    // Print mode and a missing base colour count as light whatever baseLightness says; otherwise
    // only a lightness above 170 does, so exactly 170 counts as dark.
    return printMode || baseColour == NoColour || baseLightness > 170;
}

QString PageTheme::bodyRule() const
{
    // With no base colour the rule uses white, the same fallback isLight assumes.
    const Colour base = baseColour == NoColour ? MakeColour(0xFF, 0xFF, 0xFF) : baseColour;
    // The low byte is written first, each byte padded to two hex digits and the whole uppercased:
    // low byte 0x0A, middle 0x0B and high 0xFF give "#0A0BFF".
    const QString background = QStringLiteral("#%1%2%3")
                                   .arg(base & 0xFF, 2, 16, QLatin1Char('0'))
                                   .arg((base >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                   .arg((base >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                                   .toUpper();
    // Black text on a light base, white on a dark one, so the text stays readable against the
    // background.
    const QString text = isLight() ? QStringLiteral("#000000") : QStringLiteral("#FFFFFF");
    return QStringLiteral(".cBody { background-color:") + background + QStringLiteral("; color:") +
           text + QStringLiteral("; }");
}

QString PageTheme::accentColour() const
{
    return isLight() ? QStringLiteral("#154E6B") : QStringLiteral("#80C5E8");
}

QString PageTheme::alertColour() const
{
    return isLight() ? QStringLiteral("#BB0000") : QStringLiteral("#FFAAAA");
}

QString PageTheme::pageStyle(const QString &pageRules) const
{
    // A non-empty styleCommon replaces the generated body rule entirely, so the base colour then
    // no longer sets the page's background or text colour.
    return (styleCommon.isEmpty() ? bodyRule() : styleCommon) + QStringLiteral("\n\n") + pageRules;
}

QString PageTheme::currentPageStyle() const
{
    // Only the current page's built-in rules follow the theme, through the accent and alert
    // colours chosen by isLight; the forecast and hourly built-ins are fixed.
    return pageStyle(styleCurrent.isEmpty() ? BuiltInCurrentRules(accentColour(), alertColour())
                                            : styleCurrent);
}

QString PageTheme::forecastPageStyle() const
{
    return pageStyle(styleForecast.isEmpty() ? BuiltInForecastRules() : styleForecast);
}

QString PageTheme::hourlyPageStyle() const
{
    return pageStyle(styleHourly.isEmpty() ? BuiltInHourlyRules() : styleHourly);
}

QString PageTheme::BuiltInCurrentRules(const QString &accent, const QString &alert)
{
    // Each rule ends with " \n" except the .cLoc rule, which runs straight into the common cell
    // colours, and those run straight into .cSwa.
    return QStringLiteral(".cTemp { font-size: 1.25em; color:") + accent +
           QStringLiteral("; font-weight:bold;} \n") + QStringLiteral(".cFlik { color:") + accent +
           QStringLiteral(";} \n") + QStringLiteral(".cCC   { color:") + accent +
           QStringLiteral("; } \n") +
           QStringLiteral(".cHmid,  .cVis,  .cUv,  .cDewp,  .cBar,  .cWind,  .cWindGust,  .cSunr,  "
                          ".cSuns  { font-size: .8em; } \n") +
           QStringLiteral(".cHmidT, .cVisT, .cUvT, .cDewpT, .cBarT, .cWindT, .cWindGustT, .cSunrT, "
                          ".cSunsT { font-weight:bold; } \n") +
           QStringLiteral(".cHmidV, .cVisV, .cUvV, .cDewpV, .cBarV, .cWindV, .cWindGustV, .cSunrV, "
                          ".cSunsV { ; } \n\n") +
           QStringLiteral(".cTime { font-size: .9em; } \n") +
           QStringLiteral(".cLoc  { font-size: .9em; }") + CommonCellColours +
           QStringLiteral(".cSwa  { color:") + alert + QStringLiteral("; }");
}

QString PageTheme::BuiltInForecastRules()
{
    return QStringLiteral(".cHdr { background-color:#A6BBC7; color:#455B73; } \n\n") +
           QStringLiteral(".cDay,.cCond,.cHiLo,.cPrecip,.cWind,.cDetail { border-bottom:1px solid "
                          "#293480; } \n\n") +
           QStringLiteral(".cDay,.cCond,.cHiLo,.cPrecip,.cWind { background-color:#ECF0FC; "
                          "color:#000000; } \n") +
           QStringLiteral(".cDetail {background-color:#DBE3FB; color:#000000;}") +
           CommonCellColours;
}

QString PageTheme::BuiltInHourlyRules()
{
    return QStringLiteral(".cHdr { background-color:#A6BBC7; color:#455B73; } \n\n") +
           QStringLiteral(".cHour,.cCond,.cTemp,.cFlik,.cDewp,.cPrecip,.cHumid,.cWind { "
                          "border-bottom:1px solid #293480; } \n\n") +
           QStringLiteral(".cHour  { font-size: .8em; background-color:#ECF0FC; color:#299AD5; "
                          "font-weight:bold;} \n") +
           QStringLiteral(".cTemp,.cCond,.cFlik,.cDewp,.cPrecip,.cHumid,.cWind { "
                          "background-color:#ECF0FC; color:#000000; }") +
           CommonCellColours;
}
