/*
 * Builds small, ready-configured widgets for the event dialogs: date boxes, wrapping plain-text
 * paragraphs, and bold headings built on those paragraphs.
 */
#include "events/widgets/eventwidgets.h"

#include <QDateEdit>
#include <QLabel>
#include <QLocale>

QDateEdit *EventWidgets::MakeDateEdit(const QString &format, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    // A fixed English (US) locale keeps month and day names in a date format such as "MMMM" in
    // English, whatever the system language is.
    edit->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    edit->setDisplayFormat(format);
    edit->setCalendarPopup(true);
    // Dates outside these years cannot be typed or picked.
    edit->setDateRange(QDate(1000, 1, 1), QDate(9999, 12, 31));
    return edit;
}

QLabel *EventWidgets::MakeText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    // The text is always shown as plain text, so a "<" in it is never read as rich-text markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *EventWidgets::MakeHeading(const QString &text, QWidget *parent)
{
    QLabel *label = MakeText(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}
