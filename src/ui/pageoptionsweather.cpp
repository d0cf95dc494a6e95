/*
 * Builds the "Weather" page: update interval, weather source, metric units, update at start-up,
 * hourly forecast action, and the titles and addresses of the custom links. apply writes these
 * back to the Weather section. It also records three flags (interval, units and source changed),
 * each computed from the stored value before it is overwritten. A link field is written only when
 * its trimmed text differs from what the page showed at load, so untouched links keep their stored
 * form.
 */
#include "ui/pageoptionsweather.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/appsettings.h"
#include "ui/optionsrules.h"
#include "weather/weatherlinks.h"
#include "weather/weathersource.h"

namespace {

const QString Weather = QStringLiteral("Weather");
const QString UpdateTime = QStringLiteral("UpdateTime");
const QString Metric = QStringLiteral("Metric");
const QString HourlyAction = QStringLiteral("HourlyAction");
const QString Source = QStringLiteral("Source");

// Builds a key with a two-digit number from a zero-based index: prefix "CustUrl" with index 0
// gives "CustUrl01", and index 9 gives "CustUrl10".
QString LinkKey(const char *prefix, int index)
{
    return QString::fromLatin1(prefix) +
           QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

} // namespace

PageOptionsWeather::PageOptionsWeather(QWidget *parent)
    : PageOptions(QStringLiteral("Weather"), parent)
{
    AppSettings &settings = AppSettings::instance();
    auto *form = new QFormLayout;
    m_updateTime = new QComboBox(this);
    m_updateTime->setObjectName(QStringLiteral("updateTime"));
    // Editable so that any number of minutes can be typed; NoInsert keeps typed values out of the
    // list.
    m_updateTime->setEditable(true);
    m_updateTime->setInsertPolicy(QComboBox::NoInsert);
    m_updateTime->addItems(OptionsRules::UpdateTimeChoices());
    m_updateTime->setToolTip(
        QStringLiteral("Minutes between automatic weather updates; Manual updates only on "
                       "request"));
    // The stored minutes are shown through OptionsRules::UpdateTimeText, and apply reads the text
    // back through UpdateTimeValue.
    m_updateTime->setCurrentText(OptionsRules::UpdateTimeText(
        settings.GetInt(Weather, UpdateTime, OptionsRules::DefaultUpdateTime)));
    // QFormLayout makes the label the combo box's buddy, so the & mnemonic focuses it.
    form->addRow(QStringLiteral("&Update interval (minutes):"), m_updateTime);
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("source"));
    // Each item carries the source name that apply stores. apply and the line below also treat
    // index 0 as the live source.
    m_source->addItem(QStringLiteral("Open-Meteo and US National Weather Service (no account)"),
                      QString::fromLatin1(WeatherSource::LiveName));
    m_source->addItem(QStringLiteral("Provider feeds"),
                      QString::fromLatin1(WeatherSource::ProviderName));
    m_source->setToolTip(QStringLiteral("Where the weather comes from; another source asks for "
                                        "the location anew"));
    // Index 0 is the live source and index 1 is the provider feeds, the same mapping that apply
    // relies on.
    m_source->setCurrentIndex(WeatherSource::IsLive() ? 0 : 1);
    form->addRow(QStringLiteral("Weather s&ource:"), m_source);
    column()->addLayout(form);

    m_metric = addCheck(QStringLiteral("metric"), QStringLiteral("Use &metric units"),
                        QStringLiteral("Show temperatures, distances and speeds in metric "
                                       "units"));
    m_metric->setChecked(WeatherSource::Metric());
    m_startUpdate = addCheck(QStringLiteral("startUpdate"),
                             QStringLiteral("Update weather when the program &starts"),
                             QStringLiteral("Fetch the weather at start-up when the saved data "
                                            "are older than the update interval"));
    // Updating at start-up defaults to on when the key is missing.
    m_startUpdate->setChecked(readCheck(Weather, QStringLiteral("StartUpdate"), 1));

    auto *hourlyForm = new QFormLayout;
    m_hourly = new QComboBox(this);
    m_hourly->setObjectName(QStringLiteral("hourlyAction"));
    m_hourly->addItems({QStringLiteral("Prompt me for available actions, if applicable"),
                        QStringLiteral("If not avialable, display weather provider's hourly "
                                       "forecast"),
                        QStringLiteral("Always display weather provider's hourly forecast"),
                        QStringLiteral("Disable hourly forecasts")});
    m_hourly->setToolTip(QStringLiteral("What the Hourly Forecast button shows"));
    // A stored action outside 0..3 falls back to 0, the prompt.
    m_hourly->setCurrentIndex(
        OptionsRules::InRange(settings.GetInt(Weather, HourlyAction, 0), 0, 3, 0));
    hourlyForm->addRow(QStringLiteral("&Hourly forecast:"), m_hourly);
    column()->addLayout(hourlyForm);

    auto *links = new QGroupBox(QStringLiteral("Custom Links"), this);
    auto *grid = new QGridLayout(links);
    grid->addWidget(new QLabel(QStringLiteral("Title"), links), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Web address"), links), 0, 2);
    const QString site = WeatherLinks::ProviderSite();
    for (int i = 0; i < LinkCount; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("Custom %1:").arg(i + 1), links), i + 1, 0);
        auto *title = new QLineEdit(links);
        title->setObjectName(QStringLiteral("linkTitle%1").arg(i + 1));
        title->setToolTip(QStringLiteral("The caption of the weather view's button; empty hides "
                                         "the button"));
        auto *url = new QLineEdit(links);
        url->setObjectName(QStringLiteral("linkUrl%1").arg(i + 1));
        url->setToolTip(QStringLiteral("The web page the button opens; %loc% and %metric% stand "
                                       "for the location and the units"));
        // The loaded text is kept so apply can compare against it. Both come through
        // LinkFromStored, so apply compares the trimmed field with this converted form.
        m_shownTitles[size_t(i)] = OptionsRules::LinkFromStored(settings.GetString(
            Weather, LinkKey("CustTitle", i), WeatherLinks::DefaultCustomTitle(i + 1)));
        m_shownUrls[size_t(i)] = OptionsRules::LinkFromStored(settings.GetString(
            Weather, LinkKey("CustUrl", i), WeatherLinks::DefaultCustomUrl(i + 1, site)));
        title->setText(m_shownTitles[size_t(i)]);
        url->setText(m_shownUrls[size_t(i)]);
        grid->addWidget(title, i + 1, 1);
        grid->addWidget(url, i + 1, 2);
        grid->setColumnStretch(2, 1);
        m_titles[size_t(i)] = title;
        m_urls[size_t(i)] = url;
    }
    column()->addWidget(links);
    column()->addStretch(1);
}

void PageOptionsWeather::apply()
{
    AppSettings &settings = AppSettings::instance();
    // This is taken before the SetInt below; after that call the stored value would already match
    // the field.
    m_updateTimeChanged = settings.GetInt(Weather, UpdateTime, OptionsRules::DefaultUpdateTime) !=
                          OptionsRules::UpdateTimeValue(m_updateTime->currentText());
    noteWrite(settings.SetInt(Weather, UpdateTime,
                              OptionsRules::UpdateTimeValue(m_updateTime->currentText())));
    // Read before storeCheck rewrites the Metric key.
    m_metricChanged = WeatherSource::Metric() != m_metric->isChecked();
    storeCheck(Weather, Metric, m_metric->isChecked());
    // The source is written only when switching between live and provider. The stored name is the
    // selected item's data, for example WeatherSource::LiveName for index 0.
    m_sourceChanged = WeatherSource::IsLive() != (m_source->currentIndex() == 0);
    if (m_sourceChanged)
        noteWrite(settings.SetString(Weather, Source, m_source->currentData().toString()));
    storeCheck(Weather, QStringLiteral("StartUpdate"), m_startUpdate->isChecked());
    noteWrite(settings.SetInt(Weather, HourlyAction, m_hourly->currentIndex()));
    for (int i = 0; i < LinkCount; ++i) {
        // The trimmed text is compared with the loaded text, so adding only surrounding spaces
        // writes nothing. When something did change, LinkToStored receives the untrimmed text.
        if (m_titles[size_t(i)]->text().trimmed() != m_shownTitles[size_t(i)])
            noteWrite(settings.SetString(Weather, LinkKey("CustTitle", i),
                                         OptionsRules::LinkToStored(m_titles[size_t(i)]->text())));
        if (m_urls[size_t(i)]->text().trimmed() != m_shownUrls[size_t(i)])
            noteWrite(settings.SetString(Weather, LinkKey("CustUrl", i),
                                         OptionsRules::LinkToStored(m_urls[size_t(i)]->text())));
    }
}
