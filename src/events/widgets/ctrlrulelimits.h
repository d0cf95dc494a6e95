#pragma once

#include <QWidget>

#include "events/ruleencoder.h"

class CtrlYearEdit;
class QCheckBox;
class QDateEdit;
class QLabel;
class QSpinBox;

// Where a rule starts and ends and how often it repeats: "Start Date:" and "End Date:" with
// their check boxes (or "Start Year:" and "End Year:" for yearly rules) and "Occurs every"
// with its unit. Shared by the event editor and the wizard's Date Details page.
class CtrlRuleLimits : public QWidget
{
    Q_OBJECT
public:
    CtrlRuleLimits(int firstYear, int lastYear, QWidget *parent = nullptr);

    // Which of the parts show.
    void SetParts(bool dates, bool years, bool endYear, bool every);
    // The unit after "Occurs every": "day(s)", "week(s)", "month(s)" or "year(s)".
    void SetUnit(Frequency frequency);

    // Both date boxes show the day (their check boxes stay as they are).
    void SetDay(const CalDate &day);
    // Shows the limits and the count of `choices`; a date box without a date is unchecked and
    // keeps the day it shows.
    void SetChoices(const RuleEncoder::Choices &choices);
    // Reads them back: an unchecked date box gives no date.
    void ReadChoices(RuleEncoder::Choices &choices) const;

    QCheckBox *startCheck() const { return m_startCheck; }
    QDateEdit *startDate() const { return m_startDate; }
    QCheckBox *endCheck() const { return m_endCheck; }
    QDateEdit *endDate() const { return m_endDate; }
    CtrlYearEdit *startYear() const { return m_startYear; }
    CtrlYearEdit *endYear() const { return m_endYear; }
    QSpinBox *every() const { return m_every; }

signals:
    // The user changed a part; not sent while choices are being shown.
    void changed();

private:
    void UpdateEnabling();
    void EmitChanged();

    bool m_loading = false;
    QCheckBox *m_startCheck;
    QDateEdit *m_startDate;
    QCheckBox *m_endCheck;
    QDateEdit *m_endDate;
    QLabel *m_startYearLabel;
    CtrlYearEdit *m_startYear;
    QLabel *m_endYearLabel;
    CtrlYearEdit *m_endYear;
    QLabel *m_everyLabel;
    QSpinBox *m_every;
    QLabel *m_unit;
};
