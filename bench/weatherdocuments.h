/*
 * Builds, as byte arrays, the two weather documents the benchmarks load: a week of the hourly
 * point forecast, and the main feed with a chosen number of forecast days. Both append fixed
 * element text in loops and derive every value from the loop index. Each call with the same
 * arguments therefore gives the same bytes.
 */
#pragma once

// Weather documents the size the services send, built in code for the benchmarks.

#include <QByteArray>
#include <QDateTime>

namespace WeatherDocuments {

// 168 hours; the hourly layout lists that many start times, and each hourly parameter lists that
// many values.
inline constexpr int WeekHours = 7 * 24;

// A week of the hourly point forecast: one hourly layout for most parameters and a 12-hour one
// for the chance of precipitation, as the service sends them.
inline QByteArray HourlyWeek()
{
    // Local midnight at a fixed offset of UTC-7, so every written time carries "-07:00".
    const QDateTime start(QDate(2024, 6, 1), QTime(0, 0), Qt::OffsetFromUTC, -7 * 3600);
    const auto time = [](const QDateTime &t) { return t.toString(Qt::ISODate).toLatin1(); };
    QByteArray text = "<?xml version=\"1.0\"?>\n<dwml version=\"1.0\">\n  <data>\n"
                      "    <time-layout time-coordinate=\"local\" summarization=\"none\">\n"
                      "      <layout-key>k-p1h-n168-1</layout-key>\n";
    for (int hour = 0; hour < WeekHours; ++hour)
        text +=
            "      <start-valid-time>" + time(start.addSecs(hour * 3600)) + "</start-valid-time>\n";
    text += "    </time-layout>\n"
            "    <time-layout time-coordinate=\"local\" summarization=\"12hourly\">\n"
            "      <layout-key>k-p12h-n14-2</layout-key>\n";
    // 168 / 12 = 14 periods, one start time every 12 hours, matching the 14 in this layout's key.
    for (int period = 0; period < WeekHours / 12; ++period)
        text += "      <start-valid-time>" + time(start.addSecs(period * 12 * 3600)) +
                "</start-valid-time>\n";
    text += "    </time-layout>\n    <parameters applicable-location=\"point1\">\n";
    // Writes one parameter element that names its layout, with count values cycling through base +
    // (i * 7) % 23, that is from base to base + 22; for i = 4, 28 % 23 = 5 gives base + 5.
    const auto parameter = [&](const QByteArray &element, const QByteArray &type,
                               const QByteArray &layout, int count, int base) {
        text += "      <" + element + " type=\"" + type + "\" time-layout=\"" + layout +
                "\">\n        <name>" + element + "</name>\n";
        for (int i = 0; i < count; ++i)
            text += "        <value>" + QByteArray::number(base + (i * 7) % 23) + "</value>\n";
        text += "      </" + element + ">\n";
    };
    // The three temperature elements differ only by their type attribute, so a lookup must select
    // by type to tell them apart.
    parameter("temperature", "hourly", "k-p1h-n168-1", WeekHours, 50);
    parameter("temperature", "apparent", "k-p1h-n168-1", WeekHours, 48);
    parameter("temperature", "dew point", "k-p1h-n168-1", WeekHours, 35);
    // The only parameter on the 12-hour layout, with 14 values, one per period.
    parameter("probability-of-precipitation", "12 hour", "k-p12h-n14-2", WeekHours / 12, 10);
    parameter("wind-speed", "sustained", "k-p1h-n168-1", WeekHours, 3);
    parameter("direction", "wind", "k-p1h-n168-1", WeekHours, 180);
    parameter("cloud-amount", "total", "k-p1h-n168-1", WeekHours, 30);
    parameter("humidity", "relative", "k-p1h-n168-1", WeekHours, 40);
    return text + "    </parameters>\n  </data>\n</dwml>\n";
}

// The main feed with its forecast: current conditions and days 1 to days from first (a
// month/day/year date).
inline QByteArray MainWithForecast(const QDate &first, int days)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<adc_database>\n"
                      "  <units><temp>F</temp><dist>MI</dist><speed>MPH</speed><pres>IN</pres>"
                      "<prec>IN</prec></units>\n"
                      "  <local><city>Lakeview</city><state>OR</state><lat>42.18</lat>"
                      "<lon>-120.34</lon></local>\n"
                      "  <currentconditions><temperature>72</temperature><realfeel>70</realfeel>"
                      "<weathericon>03</weathericon><windspeed>8</windspeed>"
                      "<winddirection>NW</winddirection></currentconditions>\n"
                      "  <planets><sun rise=\"6:12 AM\" set=\"7:58 PM\"/></planets>\n"
                      "  <forecast>\n";
    // Day numbers run from 1 to days; with days of 0 or less the forecast element stays empty.
    for (int n = 1; n <= days; ++n) {
        // Day n falls n - 1 days after first, so day 1 is first itself.
        const QDate date = first.addDays(n - 1);
        const QByteArray number = QByteArray::number(n);
        // Highs and lows grow with the day number, so day 3 gives 73 and 53; the date has no
        // leading zeros.
        text += "    <day number=\"" + number + "\">\n      <obsdate>" +
                date.toString("M/d/yyyy").toLatin1() + "</obsdate>\n      <daycode>" +
                date.toString("dddd").toLatin1() +
                "</daycode>\n      <sunrise>5:32 AM</sunrise><sunset>8:41 PM</sunset>\n"
                "      <daytime><txtshort>Showers &amp; storms</txtshort>"
                "<txtlong>Some sun, then clouds with a shower or storm</txtlong>"
                "<weathericon>12</weathericon><hightemperature>" +
                QByteArray::number(70 + n) + "</hightemperature><lowtemperature>" +
                QByteArray::number(50 + n) +
                "</lowtemperature><precipamount>0.12</precipamount><tstormprob>20</tstormprob>"
                "<winddirection>W</winddirection><windspeed>12</windspeed></daytime>\n"
                "      <nighttime><txtlong>Mostly cloudy</txtlong></nighttime>\n    </day>\n";
    }
    return text + "  </forecast>\n</adc_database>\n";
}

} // namespace WeatherDocuments
