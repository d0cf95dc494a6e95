/*
 * Fills an HTML page template whose tokens are written as %name% and saves the result. fillCurrent
 * substitutes one token set over the whole template. fillForecast and fillHourly build one token
 * set per day or hour and repeat the block between RepeatStart and RepeatEnd for each of them,
 * with the common tokens used before, inside and after the block. m_templateText holds the
 * template and m_pageText the last filled page, so replaceFirstTable and writePage act on the page
 * of the last fill.
 */
#include "weather/pagetemplate.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include "app/clock.h"
#include "weather/forecastdata.h"
#include "weather/hourlydata.h"
#include "weather/pagecontext.h"
#include "weather/weatherdata.h"
#include "weather/weatherlinks.h"
#include "weather/weathertext.h"

using WeatherText::htmlText;

namespace {

// A provider's icon number as the name of a picture file in a URL: percent-encoded, so that it
// can stand in an attribute and in a CSS string alike.
QString IconFile(const QString &icon, const QString &extension)
{
    // For example, icon "07" with extension "png" gives "07.png"; a quote or space in either part
    // is percent-encoded, so it cannot end an attribute or a CSS string.
    return QString::fromLatin1(QUrl::toPercentEncoding(icon) + '.' +
                               QUrl::toPercentEncoding(extension));
}

} // namespace

PageTemplate::PageTemplate(const QString &templateText)
    : m_templateText(templateText)
    , m_pageText(templateText)
{}

bool PageTemplate::load(const QString &path)
{
    // Cleared first, so a file that cannot be opened leaves an empty template rather than the
    // previous one.
    m_templateText.clear();
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (opened)
        m_templateText = QString::fromUtf8(file.readAll());
    reset();
    return opened;
}

QString PageTemplate::Substitute(const QString &text, const Tokens &tokens)
{
    QString out;
    // Reserves one and a half times the template's size, since values usually make the page longer
    // than its template.
    out.reserve(text.size() + text.size() / 2);
    qsizetype i = 0;
    while (i < text.size()) {
        // Each pair of % marks encloses a candidate name; for example, "Now %temp%" with temp "12"
        // gives "Now 12".
        const qsizetype open = text.indexOf(u'%', i);
        if (open < 0)
            break;
        out.append(QStringView(text).mid(i, open - i));
        const qsizetype close = text.indexOf(u'%', open + 1);
        // A final % with no closing mark stops the scan with i at that mark, so the remaining
        // text, the mark included, is copied unchanged by the append after the loop.
        if (close < 0) {
            i = open;
            break;
        }
        const auto found = tokens.constFind(text.mid(open + 1, close - open - 1));
        if (found == tokens.constEnd()) {
            // Not a token: the closing mark may open the next one ("100%%temp%").
            out.append(u'%');
            i = open + 1;
            continue;
        }
        out.append(found.value());
        i = close + 1;
    }
    out.append(QStringView(text).mid(i));
    return out;
}

QString PageTemplate::Credit(Page page, const PageContext &context, const QString &url,
                             const QString &name)
{
    const QString link =
        QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), name.toHtmlEscaped());
    // With the live source, every page gets the same credit whatever the page.
    if (context.live)
        return QStringLiteral("Weather data by ") + link;
    switch (page) {
    case Page::Current:
        return QStringLiteral("Weather data: ") + link;
    case Page::Forecast:
        return QStringLiteral("Forecast data: ") + link;
    case Page::Hourly:
        return QStringLiteral("Hourly forecast: National Weather Service &middot; more from ") +
               link;
    }
    // Reached only for a Page value outside the three cases.
    return {};
}

PageTemplate::Tokens PageTemplate::CommonTokens(Page page, const PageContext &context)
{
    QString weatherUrl;
    QString style;
    switch (page) {
    case Page::Current:
        weatherUrl =
            WeatherLinks::CurrentPageUrl(context.providerSite, context.locId, context.metric);
        // The style sheet is chosen by the page alone; the live override below changes only the
        // link and the name.
        style = context.theme.currentPageStyle();
        break;
    case Page::Forecast:
        weatherUrl =
            WeatherLinks::ForecastPageUrl(context.providerSite, context.locId, context.metric);
        style = context.theme.forecastPageStyle();
        break;
    case Page::Hourly:
        weatherUrl = WeatherLinks::HourlyPageUrl(context.providerSite);
        style = context.theme.hourlyPageStyle();
        break;
    }
    QString providerName = context.providerName;
    // The live source replaces the provider's link and name on every page.
    if (context.live) {
        weatherUrl = QLatin1StringView(WeatherLinks::LiveSite);
        providerName = QLatin1StringView(WeatherLinks::LiveName);
    }
    // Every value is HTML-escaped except theme_style and weather_credit, which are markup; Credit
    // escapes its own URL and name.
    return {
        {QStringLiteral("weather_url"), weatherUrl.toHtmlEscaped()},
        {QStringLiteral("weather_provider"), providerName.toHtmlEscaped()},
        {QStringLiteral("weather_credit"), Credit(page, context, weatherUrl, providerName)},
        {QStringLiteral("theme_style"), style},
        {QStringLiteral("fontsize"), context.fontSize.toHtmlEscaped()},
        {QStringLiteral("icons64dir"), context.icons64Dir.toHtmlEscaped()},
        {QStringLiteral("icons32dir"), context.icons32Dir.toHtmlEscaped()},
        // Wherever it stands, so that no page is left with the raw token.
        {QStringLiteral("logodir"), context.logoDir.toHtmlEscaped()},
    };
}

bool PageTemplate::splitRepeat(QString &before, QString &block, QString &after) const
{
    const QString start = QLatin1StringView(RepeatStart);
    const QString end = QLatin1StringView(RepeatEnd);
    // Only the first start mark and the first end mark after it count; any later marks remain in
    // the after part.
    const qsizetype startAt = m_templateText.indexOf(start);
    if (startAt < 0)
        return false;
    const qsizetype blockAt = startAt + start.size();
    const qsizetype endAt = m_templateText.indexOf(end, blockAt);
    if (endAt < 0)
        return false;
    before = m_templateText.left(startAt);
    block = m_templateText.mid(blockAt, endAt - blockAt);
    after = m_templateText.mid(endAt + end.size());
    return true;
}

void PageTemplate::build(const Tokens &common, const QList<Tokens> &rows)
{
    QString before, block, after;
    // Without both marks, the whole template gets the common tokens and the rows are ignored.
    if (!splitRepeat(before, block, after)) {
        m_pageText = Substitute(m_templateText, common);
        return;
    }
    m_pageText = Substitute(before, common);
    // Each row is a copy, so adding the common tokens to it leaves the caller's rows unchanged and
    // lets the block use both kinds of token.
    for (Tokens row : rows) {
        row.insert(common);
        m_pageText += Substitute(block, row);
    }
    m_pageText += Substitute(after, common);
}

void PageTemplate::fillCurrent(const WeatherData &weather, const PageContext &context)
{
    Tokens tokens = CommonTokens(Page::Current, context);
    const QString icon = weather.iconNumber();
    // Each value goes through htmlText before insertion; iconfile is inserted directly because
    // IconFile has already encoded it.
    const auto text = [&](const char *name, const QString &value) {
        tokens.insert(QLatin1StringView(name), htmlText(value));
    };
    text("temp", weather.temperature(false, false));
    text("flik", weather.feelsLike());
    text("cond", weather.conditionText());
    text("hmid", weather.humidity());
    text("vis", weather.visibility());
    text("uv", weather.uvIndex());
    text("dewp", weather.dewPoint());
    text("time", weather.observationTime());
    text("loc", weather.placeName());
    text("sunr", weather.sunrise());
    text("suns", weather.sunset());
    text("wind", weather.wind());
    // Always empty, so a template that uses this token shows nothing instead of the raw
    // "%wind_gust%".
    text("wind_gust", QString());
    text("icon", icon);
    tokens.insert(QStringLiteral("iconfile"), IconFile(icon, context.iconExtension));
    text("bar", weather.pressure());
    text("swa", weather.alertTitle());
    text("air_tree", weather.treePollen());
    text("air_weed", weather.weedPollen());
    text("air_grass", weather.grassPollen());
    text("air_mold", weather.moldLevel());
    text("air_quality", weather.airQuality());
    m_pageText = Substitute(m_templateText, tokens);
}

void PageTemplate::fillForecast(const ForecastData &forecast, const PageContext &context)
{
    QList<Tokens> rows;
    // Rows are built only when the template has a repeat block; otherwise build substitutes the
    // common tokens alone.
    if (m_templateText.contains(QLatin1StringView(RepeatStart))) {
        for (int offset = 0; offset < ForecastDays; ++offset) {
            // Days with a blank title are skipped, so the page can list fewer than ForecastDays
            // days.
            if (forecast.dayTitle(offset, false).trimmed().isEmpty())
                continue;
            const QString icon = forecast.dayIcon(offset);
            rows.append({
                {QStringLiteral("day"), forecast.dayTitle(offset, true)},
                {QStringLiteral("cond"), htmlText(forecast.dayText(offset))},
                {QStringLiteral("icon"), htmlText(icon)},
                {QStringLiteral("hilo"), forecast.dayHighLow(offset, true)},
                {QStringLiteral("precip"), htmlText(forecast.dayPrecipitation(offset))},
                {QStringLiteral("wind"), forecast.dayWind(offset, true)},
                {QStringLiteral("iconfile"), IconFile(icon, context.iconExtension)},
                {QStringLiteral("detail"), forecast.dayDetail(offset)},
            });
        }
    }
    build(CommonTokens(Page::Forecast, context), rows);
}

bool PageTemplate::fillHourly(const HourlyData &hourly, const WeatherData &weather,
                              const PageContext &context)
{
    QString before, block, after;
    // This split only finds out whether the template has a repeat block; build splits the template
    // again itself.
    const bool hasBlock = splitRepeat(before, block, after);
    QList<Tokens> rows;
    if (hasBlock) {
        // The hour nearest to now comes first.
        QDateTime t = Clock::instance().nowLocal().addSecs(30 * 60);
        t.setTime(QTime(t.time().hour(), 0));
        const QTime sunrise = weather.sunriseTime();
        const QTime sunset = weather.sunsetTime();
        // Up to HourlyRows consecutive hours, one hour apart; hours without a label are skipped,
        // so there can be fewer rows.
        for (int row = 0; row < HourlyRows; ++row, t = t.addSecs(3600)) {
            // Filled by hourLabel; its value is not used here.
            int hour = -1;
            const QString label = hourly.hourLabel(t, hour).trimmed();
            if (label.isEmpty())
                continue;
            // The sunrise and sunset times are passed so that hourIconText and hourConditionText
            // can tell day hours from night hours.
            const QString icon = hourly.hourIconText(t, sunrise, sunset);
            rows.append({
                {QStringLiteral("hour"), htmlText(label)},
                {QStringLiteral("cond"), htmlText(hourly.hourConditionText(t, sunrise, sunset))},
                {QStringLiteral("icon"), htmlText(icon)},
                {QStringLiteral("temp"), htmlText(hourly.hourTemperature(t))},
                {QStringLiteral("flik"), htmlText(hourly.hourFeelsLike(t))},
                {QStringLiteral("dewp"), htmlText(hourly.hourDewPoint(t))},
                {QStringLiteral("precip"), htmlText(hourly.hourPrecipChance(t))},
                {QStringLiteral("humid"), htmlText(hourly.hourHumidity(t))},
                {QStringLiteral("wind"), hourly.hourWind(t, true)},
                {QStringLiteral("iconfile"), IconFile(icon, context.iconExtension)},
            });
        }
    }
    build(CommonTokens(Page::Hourly, context), rows);
    // True only when the template has a repeat block but no hour had a label; a template without a
    // block always gives false.
    return hasBlock && rows.isEmpty();
}

bool PageTemplate::replaceFirstTable(const QString &replacement)
{
    // Only the first table is replaced. The range runs from "<table" up to "</table" but does not
    // include it, so the closing tag and everything after it remain; for example,
    // "<table>x</table>" with "<p>y</p>" becomes "<p>y</p></table>".
    const qsizetype tableAt = m_pageText.indexOf(QStringLiteral("<table"));
    if (tableAt < 0)
        return false;
    const qsizetype endAt = m_pageText.indexOf(QStringLiteral("</table"), tableAt);
    if (endAt < 0)
        return false;
    m_pageText.replace(tableAt, endAt - tableAt, replacement);
    return true;
}

bool PageTemplate::writePage(const QString &path) const
{
    QString text = m_pageText;
    // The degree sign becomes an entity only in the written copy; m_pageText keeps the character.
    text.replace(WeatherText::DegreeSign, QStringLiteral("&deg;"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier page in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // On a short write cancelWriting discards the temporary file, so a partial page never replaces
    // the old one.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
