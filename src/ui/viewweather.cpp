/*
 * Builds a row of page buttons over a stacked area. The stack holds a blank panel, a hint for when
 * no location is set and, from the first page request on, the HTML browser. A click goes from
 * showPage to openPage, which does one of four things: shows the hint, returns early, builds a
 * template page into the cache folder and shows the written file, or hands a custom link to the
 * user's browser. m_currentPage records what the browser holds, and -1 forces a rebuild.
 * m_shownPage records the checked button, which WeatherUpdated and Restyle reopen without asking.
 */
#include "ui/viewweather.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "app/datafolder.h"
#include "app/notifications.h"
#include "app/pathrules.h"
#include "app/shell.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "ui/dlghourlyforecast.h"
#include "ui/weatherbrowser.h"
#include "ui/weatherpagehtml.h"
#include "weather/pagecontext.h"
#include "weather/pagetemplate.h"
#include "weather/weatherfeeds.h"
#include "weather/weatherlinks.h"

namespace {

// Indexed by CurrentPage, ForecastPage and HourlyPage; each name gives both the template (.wmt) in
// the program folder and the written page (.html) in the cache folder.
const char *const PageFiles[] = {"current", "forecast", "hourly"};

// A LocId of only white space counts as no location.
bool HasLocation()
{
    return !AppSettings::instance()
                .GetString(QStringLiteral("Weather"), QStringLiteral("LocId"))
                .trimmed()
                .isEmpty();
}

// Without a place the pages would show labels and no values; this says what to do instead.
QWidget *MakeNoLocationHint(QWidget *parent)
{
    auto *hint = new QWidget(parent);
    hint->setObjectName(QStringLiteral("noLocationHint"));
    hint->setAutoFillBackground(true);
    auto *text = new QLabel(QStringLiteral("No weather location is set.\n\nChoose a place with "
                                           "\"Set Location...\" in the Weather menu to see its "
                                           "current conditions and forecast."),
                            hint);
    text->setObjectName(QStringLiteral("noLocationText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto *choose = new QPushButton(QStringLiteral("Set &Location..."), hint);
    choose->setObjectName(QStringLiteral("setLocationButton"));
    // The button only posts the SetLocation command; the hint itself changes no settings.
    QObject::connect(choose, &QPushButton::clicked, hint,
                     [] { Notifications::instance().postCommand(CommandId::SetLocation); });
    auto *layout = new QVBoxLayout(hint);
    // Stretch 1 above and 2 below puts the text and button a third of the way down the spare
    // space.
    layout->addStretch(1);
    layout->addWidget(text);
    layout->addWidget(choose, 0, Qt::AlignCenter);
    layout->addStretch(2);
    return hint;
}

} // namespace

ViewWeather::ViewWeather(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("viewWeather"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("weatherButtons"));
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(6, 6, 6, 6);
    buttons->setSpacing(6);
    const char *titles[] = {"Current Conditions", "Forecast", "Hourly Forecast"};
    // Buttons 0 to 2 get fixed titles; 3 to 5 take their title and visibility from
    // updateLinkButtons at the end of the constructor.
    for (int i = 0; i < PageCount; ++i) {
        auto *button = new QPushButton(bar);
        button->setObjectName(QStringLiteral("weatherPage%1").arg(i));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        if (i < FirstLinkPage)
            button->setText(QString::fromLatin1(titles[i]));
        connect(button, &QPushButton::clicked, this, [this, i] { onButton(i); });
        buttons->addWidget(button);
        m_buttons[size_t(i)] = button;
    }
    buttons->addStretch(1);
    layout->addWidget(bar);

    auto *area = new QWidget(this);
    m_stack = new QStackedLayout(area);
    // Added first, so the blank panel is current until a page or the hint is shown.
    m_blank = new QWidget(area);
    m_blank->setAutoFillBackground(true);
    m_stack->addWidget(m_blank);
    m_noLocation = MakeNoLocationHint(area);
    m_stack->addWidget(m_noLocation);
    layout->addWidget(area, 1);

    const QDir program(DataFolder::ProgramFolder());
    // Each template loads once here, and index i picks its name from PageFiles, so m_templates
    // must keep three entries in page order.
    for (size_t i = 0; i < m_templates.size(); ++i) {
        m_templates[i] = std::make_unique<PageTemplate>();
        m_templates[i]->load(
            program.filePath(QString::fromLatin1(PageFiles[i]) + QStringLiteral(".wmt")));
    }
    updateLinkButtons();
}

ViewWeather::~ViewWeather() = default;

void ViewWeather::updateLinkButtons()
{
    // Link buttons map to custom buttons 1 to 3, so button 3 is custom 1 and button 5 is custom 3.
    for (int link = 0; link < PageCount - FirstLinkPage; ++link) {
        QPushButton *button = m_buttons[size_t(FirstLinkPage + link)];
        const WeatherLinks::Button custom = WeatherLinks::CustomButton(link + 1);
        button->setText(custom.title);
        button->setVisible(custom.visible());
    }
}

void ViewWeather::ensureBrowser()
{
    // Made on the first page that needs it, then reused; pictures may come from the program's
    // Images and Help folders and from the cache folder the pages are written to.
    if (m_browser)
        return;
    const QString program = DataFolder::ProgramFolder();
    m_browser = new WeatherBrowser({program + QStringLiteral("/Images"),
                                    program + QStringLiteral("/Help"), DataFolder::CacheFolder()},
                                   this);
    m_stack->addWidget(m_browser);
    m_stack->setCurrentWidget(m_browser);
}

void ViewWeather::showFile(const QString &path)
{
    // Set before reading, so lastUrl names the file even when it cannot be opened and the browser
    // gets an empty page.
    m_lastUrl = QUrl::fromLocalFile(path);
    QFile page(path);
    m_browser->showHtml(
        page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString(), m_lastUrl);
    emit navigated(m_lastUrl);
}

void ViewWeather::openOutside(const QUrl &url, const QString &title)
{
    m_lastUrl = url;
    // Only a click (asked true) launches the browser; a rebuild after new weather only shows the
    // notice again, so an update never opens a window.
    if (m_asked)
        Shell::instance().openDocument(url.toString());
    m_browser->showHtml(WeatherPageHtml::OpensInBrowser(title, url.toString()), {});
    emit navigated(url);
}

void ViewWeather::markButton(int index)
{
    // Exactly one button ends up checked for a valid index.
    for (int i = 0; i < PageCount; ++i)
        m_buttons[size_t(i)]->setChecked(i == index);
}

void ViewWeather::onButton(int index)
{
    showPage(index);
}

ViewWeather::HourlyAnswer ViewWeather::askHourly()
{
    // A question set by setHourlyQuestion replaces the dialog; Cancel yields the default answer,
    // action 0.
    if (m_question)
        return m_question(this);
    DlgHourlyForecast dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {dialog.action(), dialog.remember()};
}

void ViewWeather::showPage(int index)
{
    openPage(index, true);
}

void ViewWeather::openPage(int index, bool asked)
{
    // Out-of-range indices change no state.
    if (index < 0 || index >= PageCount)
        return;
    m_asked = asked;
    // Link pages need no location, so only pages 0 to 2 give way to the hint.
    if (index < FirstLinkPage && !HasLocation()) {
        markButton(index);
        m_shownPage = index;
        m_currentPage = -1; // built once a place is chosen and its weather arrives
        m_stack->setCurrentWidget(m_noLocation);
        return;
    }
    ensureBrowser();
    m_stack->setCurrentWidget(m_browser);
    markButton(index);
    m_shownPage = index;
    // Example: clicking Forecast twice builds once, but clicking a link button twice opens the
    // browser both times; WeatherUpdated clears m_currentPage first so its reopen rebuilds.
    if (index == m_currentPage && !(asked && index >= FirstLinkPage))
        return;
    m_currentPage = index;
    const QString folder = DataFolder::CacheFolder();
    // Without the cache folder nothing is built or shown; the browser keeps its page.
    if (!PathRules::CreateFolderPath(folder))
        return;
    if (index < FirstLinkPage) {
        showBuiltPage(index, folder);
        return;
    }
    // Pages 3 to 5 become custom buttons 1 to 3; one with no address only gets its button checked.
    const WeatherLinks::Button custom = WeatherLinks::CustomButton(index - FirstLinkPage + 1);
    if (!custom.url.isEmpty())
        openOutside(QUrl(custom.url), custom.title);
}

void ViewWeather::showBuiltPage(int index, const QString &folder)
{
    PageTemplate &page = *m_templates.at(size_t(index));
    // Theme and text size are read at each build, which is why Restyle only has to rebuild.
    const PageContext context = PageContext::FromSettings(
        TheTheme().pageTheme(), TextScale::StepName(TextScale::instance().step()));
    WeatherFeeds &feeds = WeatherFeeds::instance();
    // The same template object serves every rebuild, so it is reset before filling.
    page.reset();
    if (index == CurrentPage) {
        page.fillCurrent(feeds.weatherData(), context);
    } else if (index == ForecastPage) {
        page.fillForecast(feeds.forecastData(), context);
    } else {
        // True when no hour has data; the fallback may then show the provider's page and skip
        // writing ours.
        const bool notAvailable = page.fillHourly(feeds.hourlyData(), feeds.weatherData(), context);
        if (hourlyFallback(notAvailable, page))
            return;
    }
    const QString path =
        QDir(folder).filePath(QString::fromLatin1(PageFiles[index]) + QStringLiteral(".html"));
    // A page that cannot be written leaves the file as it was; it is shown all the same.
    page.writePage(path);
    showFile(path);
}

bool ViewWeather::hourlyFallback(bool notAvailable, PageTemplate &page)
{
    AppSettings &settings = AppSettings::instance();
    const QString weather = QStringLiteral("Weather");
    // Action 1 shows the provider's page only when ours lacks data, 2 always shows it, 3 keeps
    // ours with a link to theirs, 0 asks when data is missing.
    int action = settings.GetInt(weather, QStringLiteral("HourlyAction"), 0);
    // Example: an answer of action 1 without remember opens the provider's page this time, and the
    // question comes again next time.
    if (notAvailable && action == 0) {
        const HourlyAnswer answer = askHourly();
        if (answer.action > 0) {
            action = answer.action;
            if (answer.remember)
                settings.SetInt(weather, QStringLiteral("HourlyAction"), action);
        }
    }
    const QString providerPage = WeatherLinks::ProviderHourlyUrl(
        WeatherLinks::ProviderSite(), settings.GetString(weather, QStringLiteral("LocId")),
        settings.GetString(weather, QStringLiteral("Metric"), QStringLiteral("0")));
    // Without the provider's site there is no page of theirs: ours is shown.
    if (providerPage.isEmpty())
        return false;
    if ((notAvailable && action == 1) || action == 2) {
        // The hourly button's text titles the notice shown in the view.
        openOutside(QUrl(providerPage), m_buttons[HourlyPage]->text());
        return true;
    }
    // The address is escaped so a quote in it cannot end the href attribute.
    if (action == 3)
        page.replaceFirstTable(QStringLiteral("<a href=\"%1\">Display hourly forecast from "
                                              "Weather Provider</a>")
                                   .arg(providerPage.toHtmlEscaped()));
    return false;
}

void ViewWeather::WeatherUpdated(int wparam)
{
    // A nonzero wparam means the update is not over, so nothing is rebuilt yet.
    if (wparam != 0)
        return;
    m_currentPage = -1;
    // Reopened with asked false: a built page is rebuilt, a link page only shows the notice again.
    if (m_shownPage >= 0)
        openPage(m_shownPage, false);
}

void ViewWeather::Restyle()
{
    // Takes the same path as a finished weather update.
    WeatherUpdated(0);
}
