#pragma once

#include <QSpinBox>

// A year box that may be left empty: at most four digits, arrows step through the range, and
// stepping below its first year empties it. Empty stands for "no year".
class CtrlYearEdit : public QSpinBox
{
    Q_OBJECT
public:
    CtrlYearEdit(int firstYear, int lastYear, QWidget *parent = nullptr);

    // The year as text; empty when none is set.
    QString Year() const;
    // A text that is not a year in the range empties the box.
    void SetYear(const QString &year);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;

private:
    int emptyValue() const { return minimum(); }
};
