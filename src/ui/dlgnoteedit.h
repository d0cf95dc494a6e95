#pragma once

#include <QDate>
#include <QDialog>

class CtrlNoteText;
class QDateEdit;
class QLabel;
class QPushButton;

// "Edit Notes": the note of one day, with the day picker and "<" / ">" to move between days.
// OK stores the text for the day shown; moving to another day stores the text typed for the day
// left first, so nothing typed is lost. Cancel drops only the text of the day shown.
class DlgNoteEdit : public QDialog
{
    Q_OBJECT
public:
    explicit DlgNoteEdit(const QDate &day, QWidget *parent = nullptr);

    QDate ShownDay() const { return m_day; }
    // Moves to another day and shows its stored note.
    void SetDay(const QDate &day);

    void accept() override;

signals:
    // A note was stored (changed, written or removed) for this day.
    void noteStored(const QDate &day);

private:
    void ShowDay(const QDate &day);
    // Stores the text box as the shown day's note; false (and said) on failure.
    bool StoreShown();
    void OpenLink(const QString &address);

    QDate m_day;
    QPushButton *m_back;
    QDateEdit *m_picker;
    QPushButton *m_forward;
    QLabel *m_fullDate;
    CtrlNoteText *m_text;
};
