#include "ui/viewweather.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "app/pathrules.h"
#include "ui/dlghourlyforecast.h"

namespace {

const QString Weather = QStringLiteral("Weather");

// A link's title or address as the options keep it: "-" stands for none.
QString LinkSetting(const QString &key, const QString &def)
{
    const QString value = AppSettings::instance().GetString(Weather, key, def).trimmed();
    return value == u"-" ? QString() : value;
}

QString LinkTitle(int link)
{
    static const char *defaults[] = {"Extended Forecast", "Radar (U.S.)", ""};
    return LinkSetting(QStringLiteral("CustTitle%1").arg(link + 1, 2, 10, QLatin1Char('0')),
                       QString::fromLatin1(defaults[link]));
}

QString LinkAddress(int link)
{
    return LinkSetting(QStringLiteral("CustUrl%1").arg(link + 1, 2, 10, QLatin1Char('0')), {});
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
    m_blank = new QWidget(area);
    m_blank->setAutoFillBackground(true);
    m_stack->addWidget(m_blank);
    layout->addWidget(area, 1);

    updateLinkButtons();
}

ViewWeather::~ViewWeather() = default;

void ViewWeather::updateLinkButtons()
{
    for (int link = 0; link < PageCount - FirstLinkPage; ++link) {
        QPushButton *button = m_buttons[size_t(FirstLinkPage + link)];
        const QString title = LinkTitle(link);
        button->setText(title);
        button->setVisible(!title.isEmpty() && !LinkAddress(link).isEmpty());
    }
}

void ViewWeather::ensureBrowser()
{
    if (m_browser)
        return;
    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(QStringLiteral("weatherBrowser"));
    // A profile of its own, kept in memory: the pages need no cookies, cache or history on disk.
    // Made after the view, so that the view and its page go first.
    auto *profile = new QWebEngineProfile(this);
    auto *page = new QWebEnginePage(profile, m_browser);
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    m_browser->setPage(page);
    m_stack->addWidget(m_browser);
    m_stack->setCurrentWidget(m_browser);
}

void ViewWeather::navigate(const QUrl &url)
{
    m_lastUrl = url;
    m_browser->setUrl(url);
    emit navigated(url);
}

void ViewWeather::markButton(int index)
{
    for (int i = 0; i < PageCount; ++i)
        m_buttons[size_t(i)]->setChecked(i == index);
}

void ViewWeather::onButton(int index)
{
    showPage(index);
}

ViewWeather::HourlyAnswer ViewWeather::askHourly()
{
    if (m_question)
        return m_question(this);
    DlgHourlyForecast dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {dialog.action(), dialog.remember()};
}

void ViewWeather::showPage(int index)
{
    if (index < 0 || index >= PageCount)
        return;
    ensureBrowser();
    markButton(index);
    m_shownPage = index;
    if (index == m_currentPage)
        return;
    m_currentPage = index;
    const QString folder = DataFolder::CacheFolder();
    if (!PathRules::CreateFolderPath(folder))
        return;
    if (index >= FirstLinkPage) {
        QString address = LinkAddress(index - FirstLinkPage);
        if (address.isEmpty())
            return;
        if (!address.contains(QStringLiteral("://")))
            address.prepend(QStringLiteral("http://"));
        navigate(QUrl(address));
    }
}

void ViewWeather::WeatherUpdated(int wparam)
{
    if (wparam != 0)
        return;
    m_currentPage = -1;
    if (m_browser && m_shownPage >= 0)
        showPage(m_shownPage);
}

void ViewWeather::Restyle()
{
    WeatherUpdated(0);
}
