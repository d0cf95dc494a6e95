#pragma once

#include <QWidget>
#include <array>

#include "app/caldate.h"
#include "events/ruleencoder.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

// The controls that choose when a rule occurs, one page per frequency: the once date, the
// weekday boxes, the monthly day or weekday with the month boxes, the yearly date or weekday,
// and the days before or after Easter. The event editor and the wizard's Date page show it.
class CtrlEventRule : public QWidget
{
    Q_OBJECT
public:
    explicit CtrlEventRule(QWidget *parent = nullptr);

    // Seeds every page from a day: its date, day, weekday, month and week of the month.
    void SetDay(const CalDate &day);
    // Shows the page of a frequency.
    void SetFrequency(Frequency frequency);
    Frequency frequency() const { return m_frequency; }
    // Yearly rules by month and day only, without the weekday choice (birthdays).
    void SetMonthAndDayOnly(bool only);

    // Shows the choices of a rule (its frequency's page and what it holds).
    void SetChoices(const RuleEncoder::Choices &choices);
    // Reads the shown page into the rule fields of `choices`; limits and counts stay.
    void ReadChoices(RuleEncoder::Choices &choices) const;

signals:
    // The user changed a control; not sent while choices are being shown.
    void changed();

private:
    QWidget *BuildOncePage();
    QWidget *BuildWeeklyPage();
    QWidget *BuildMonthlyPage();
    QWidget *BuildYearlyPage();
    QWidget *BuildEasterPage();
    void UpdateEnabling();
    void EmitChanged();
    // "Check All" gives every box of the set its own state.
    void CheckAll(QCheckBox *const *boxes, int count, bool on);

    Frequency m_frequency = Frequency::Once;
    bool m_loading = false;
    bool m_monthAndDayOnly = false;
    QStackedWidget *m_pages;

    QDateEdit *m_onceDate;

    std::array<QCheckBox *, 7> m_weekdays{};

    QRadioButton *m_monthlyByDay;
    QRadioButton *m_monthlyByWeekday;
    QComboBox *m_monthlyDay;
    QComboBox *m_monthlyOrdinal;
    QComboBox *m_monthlyWeekday;
    std::array<QCheckBox *, 12> m_months{};

    QLabel *m_yearlyDateLabel;
    QRadioButton *m_yearlyByDate;
    QRadioButton *m_yearlyByWeekday;
    QDateEdit *m_yearlyDate;
    QWidget *m_yearlyWeekdayRow;
    QComboBox *m_yearlyOrdinal;
    QComboBox *m_yearlyWeekday;
    QComboBox *m_yearlyMonth;

    QSpinBox *m_easterDays;
    QComboBox *m_easterSide;
};
