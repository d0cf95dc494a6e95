#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;

// "Hourly Forecast": asked when the hourly page has no hour to show. The three choices are the
// Weather/HourlyAction values 1 to 3 (0 means ask).
class DlgHourlyForecast : public QDialog
{
    Q_OBJECT
public:
    explicit DlgHourlyForecast(QWidget *parent = nullptr);

    // 1 provider's page when there is no data, 2 always the provider's page, 3 no hourly forecast.
    int action() const;
    void setAction(int action);
    bool remember() const;
    void setRemember(bool remember);

private:
    QButtonGroup *m_choices;
    QCheckBox *m_remember;
};
