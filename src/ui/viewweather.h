#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QUrl>
#include <QWidget>

class PageTemplate;
class QPushButton;
class QStackedLayout;
class WeatherBrowser;

// The weather view: six buttons over an HTML view. The first three show the pages the program
// writes from the weather records (current conditions, forecast, hourly forecast); the other
// three, and the provider's hourly page, open in the user's browser, while the view says so.
// The HTML view (Qt's rich text, made on first use) runs no scripts, fetches nothing, and lets
// the pages read no other local files. Without a location the built pages give way to a hint
// that says how to choose one.
class ViewWeather : public QWidget
{
    Q_OBJECT
public:
    enum Page : int
    {
        CurrentPage = 0,
        ForecastPage = 1,
        HourlyPage = 2,
        FirstLinkPage = 3,
        PageCount = 6,
    };

    // The "Hourly Forecast" question: OK gives the chosen Weather/HourlyAction (1 to 3) and
    // whether to remember it; Cancel gives 0.
    struct HourlyAnswer
    {
        int action = 0;
        bool remember = false;
    };
    using HourlyQuestion = std::function<HourlyAnswer(QWidget *parent)>;

    explicit ViewWeather(QWidget *parent = nullptr);
    ~ViewWeather() override;

    // Shows a page: nothing happens when it is the page shown, unless the weather changed since
    // or it is a web page, which opens in the user's browser at each request.
    void showPage(int index);
    // The page shown; -1 when none, or when the next request rebuilds.
    int currentPage() const { return m_currentPage; }
    // The buttons of the three links are shown only when both title and address are set.
    void updateLinkButtons();
    // New weather: with wparam 0 (the update is over) the page shown is built again.
    void WeatherUpdated(int wparam);
    // The text size or the theme changed: the page shown is built again.
    void Restyle();

    // The HTML view; nullptr until the first page was asked for.
    WeatherBrowser *browser() const { return m_browser; }
    // Where the HTML view was last sent: a page file, or the web page it points to.
    QUrl lastUrl() const { return m_lastUrl; }
    QPushButton *button(int index) const { return m_buttons.at(size_t(index)); }

    // Tests answer the question without a dialog.
    void setHourlyQuestion(HourlyQuestion question) { m_question = std::move(question); }

signals:
    void navigated(const QUrl &url);

private:
    void ensureBrowser();
    // Asked by the user, a web page opens in the browser; a rebuild after new weather only
    // points the view at it again.
    void openPage(int index, bool asked);
    // A page the program wrote, shown in the view.
    void showFile(const QString &path);
    // A link's page, opened in the user's browser when asked for; the view says so.
    void openOutside(const QUrl &url, const QString &title);
    // Builds page 0, 1 or 2 into the cache folder and shows it.
    void showBuiltPage(int index, const QString &folder);
    // The hourly page's choices when no hour has data; true when the provider's page is shown
    // instead of ours.
    bool hourlyFallback(bool notAvailable, PageTemplate &page);
    void onButton(int index);
    void markButton(int index);
    HourlyAnswer askHourly();

    std::array<QPushButton *, PageCount> m_buttons{};
    // Read once, when the view is made: an edited template takes effect at the next start.
    std::array<std::unique_ptr<PageTemplate>, 3> m_templates;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_blank = nullptr;
    // Shown for the built pages while no location is set.
    QWidget *m_noLocation = nullptr;
    WeatherBrowser *m_browser = nullptr;
    QUrl m_lastUrl;
    int m_currentPage = -1;
    int m_shownPage = -1;
    bool m_asked = false;
    HourlyQuestion m_question;
};
