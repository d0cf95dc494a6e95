#pragma once

#include <QHash>
#include <QString>

struct PageContext;
class ForecastData;
class HourlyData;
class WeatherData;

// One weather page: the template file's text with its %name% tokens, and the page being built
// from it. A template is read once; every build starts again from its text.
//
// Tokens are replaced in one pass, so a value is never searched for tokens itself: a provider
// text that happens to hold "%temp%" stays as it is. Provider texts go in decoded and escaped for
// HTML; values that carry the program's own mark-up ("<br>", "<b>") are built escaped already.
class PageTemplate
{
public:
    static constexpr const char *RepeatStart = "%repeat%";
    static constexpr const char *RepeatEnd = "%/repeat%";
    // Days the forecast page tries, and hours the hourly page tries.
    static constexpr int ForecastDays = 10;
    static constexpr int HourlyRows = 24;

    using Tokens = QHash<QString, QString>; // name without its "%" marks -> value

    PageTemplate() = default;
    explicit PageTemplate(const QString &templateText);

    // Reads the template file (UTF-8). A missing or unreadable file leaves an empty template,
    // so the page comes out empty. False then.
    bool load(const QString &path);

    const QString &templateText() const { return m_templateText; }
    const QString &pageText() const { return m_pageText; }
    // The page starts again from the template.
    void reset() { m_pageText = m_templateText; }

    // The current-conditions page.
    void fillCurrent(const WeatherData &weather, const PageContext &context);
    // The forecast page: the repeated block once for each of the next ten days the forecast
    // has.
    void fillForecast(const ForecastData &forecast, const PageContext &context);
    // The hourly page: the repeated block once for each of the 24 hours from the one nearest to
    // now (Clock) that has data. True when the template has a repeated block and no hour had
    // data (the hourly forecast is not available).
    bool fillHourly(const HourlyData &hourly, const WeatherData &weather,
                    const PageContext &context);

    // Everything from the first "<table" up to the first "</table" after it becomes
    // replacement. False, and the page unchanged, when either marker is missing.
    bool replaceFirstTable(const QString &replacement);

    // Writes the page as UTF-8 with every degree sign written "&deg;": to a temporary file in the
    // same folder, renamed over path once it is complete, so a failed write keeps the page that
    // was there before and leaves no partial file.
    bool writePage(const QString &path) const;

    // Every "%name%" in text whose name is a key of tokens becomes its value; other text,
    // unknown tokens included, stays.
    static QString Substitute(const QString &text, const Tokens &tokens);

private:
    enum class Page
    {
        Current,
        Forecast,
        Hourly,
    };

    static Tokens CommonTokens(Page page, const PageContext &context);
    // The line that credits the data's source, linked.
    static QString Credit(Page page, const PageContext &context, const QString &url,
                          const QString &name);
    // The template around its repeated block (the text between the first RepeatStart and the
    // first RepeatEnd after it), the markers left out. False without both markers.
    bool splitRepeat(QString &before, QString &block, QString &after) const;
    // The page: the template with the common tokens, the repeated block once per row.
    void build(const Tokens &common, const QList<Tokens> &rows);

    QString m_templateText;
    QString m_pageText;
};
