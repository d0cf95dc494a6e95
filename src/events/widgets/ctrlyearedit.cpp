/*
 * Implements a spin box for years in which the value one below the first year stands for an empty
 * box. textFromValue and Year turn that value into empty text. valueFromText and SetYear turn
 * empty or out-of-range text back into it. validate rejects anything that is not up to four
 * digits, and lets a partly typed year through as Intermediate.
 */
#include "events/widgets/ctrlyearedit.h"

#include <QLineEdit>

namespace {

constexpr int MaxDigits = 4;

bool AllDigits(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

} // namespace

CtrlYearEdit::CtrlYearEdit(int firstYear, int lastYear, QWidget *parent)
    : QSpinBox(parent)
{
    // The value just below the first year is the empty box.
    setRange(firstYear - 1, lastYear);
    // The box starts on the empty value, so it shows no year until one is set.
    setValue(emptyValue());
    lineEdit()->setMaxLength(MaxDigits);
    setAlignment(Qt::AlignRight);
    setAccelerated(true);
    // Wide enough for four digits and the arrows, whatever the style.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 32);
}

QString CtrlYearEdit::Year() const
{
    return value() == emptyValue() ? QString() : QString::number(value());
}

void CtrlYearEdit::SetYear(const QString &year)
{
    bool ok = false;
    const int number = year.trimmed().toInt(&ok);
    // Example with first year 1 and last year 9999: "2024" sets 2024, while "0", "abc" and "10000"
    // all set the empty value 0.
    setValue(ok && number > emptyValue() && number <= maximum() ? number : emptyValue());
}

QValidator::State CtrlYearEdit::validate(QString &input, int &) const
{
    const QString text = input.trimmed();
    // Clearing the text is accepted, and valueFromText maps it to the empty value.
    if (text.isEmpty())
        return QValidator::Acceptable;
    if (text.size() > MaxDigits || !AllDigits(text))
        return QValidator::Invalid;
    const int number = text.toInt();
    // A year being typed ("19") is not in the range yet.
    return number > emptyValue() && number <= maximum() ? QValidator::Acceptable
                                                        : QValidator::Intermediate;
}

int CtrlYearEdit::valueFromText(const QString &text) const
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? emptyValue() : trimmed.toInt();
}

QString CtrlYearEdit::textFromValue(int value) const
{
    return value == emptyValue() ? QString() : QString::number(value);
}
