#pragma once

#include <array>

#include "ui/pageoptions.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Weather": the update interval, the source, units, the update at start-up, the hourly forecast's
// action and the weather view's three link buttons.
class PageOptionsWeather : public PageOptions
{
    Q_OBJECT
public:
    static constexpr int LinkCount = 3;

    explicit PageOptionsWeather(QWidget *parent = nullptr);
    void apply() override;

    // After apply: the timer is to be armed anew, the weather fetched in the other units.
    bool updateTimeChanged() const { return m_updateTimeChanged; }
    bool metricChanged() const { return m_metricChanged; }
    bool sourceChanged() const { return m_sourceChanged; }

    QComboBox *updateTimeList() const { return m_updateTime; }
    QComboBox *sourceList() const { return m_source; }
    QCheckBox *metricBox() const { return m_metric; }
    QCheckBox *startUpdateBox() const { return m_startUpdate; }
    QComboBox *hourlyList() const { return m_hourly; }
    QLineEdit *linkTitle(int index) const { return m_titles.at(size_t(index)); }
    QLineEdit *linkUrl(int index) const { return m_urls.at(size_t(index)); }

private:
    QComboBox *m_updateTime;
    QComboBox *m_source;
    QCheckBox *m_metric;
    QCheckBox *m_startUpdate;
    QComboBox *m_hourly;
    std::array<QLineEdit *, LinkCount> m_titles{};
    std::array<QLineEdit *, LinkCount> m_urls{};
    // What the link fields showed when the page opened: a field left alone is not written, so
    // a designed default that follows the provider's site stays a default.
    std::array<QString, LinkCount> m_shownTitles;
    std::array<QString, LinkCount> m_shownUrls;
    bool m_updateTimeChanged = false;
    bool m_metricChanged = false;
    bool m_sourceChanged = false;
};
