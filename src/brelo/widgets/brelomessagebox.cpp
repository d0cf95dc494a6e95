/*
 * Shows a BreloQuestion as a modal QMessageBox and turns the clicked button back into a
 * BreloAnswer. Three local functions map the program's button sets and answers to and from Qt's
 * standard buttons.
 */
#include "brelomessagebox.h"

#include <QMessageBox>

namespace {

QMessageBox::StandardButtons ButtonsFor(BreloButtons buttons)
{
    switch (buttons) {
    case BreloButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BreloButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case BreloButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    }
    // Reached only for a value outside the enum, so the box always has a button.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ButtonFor(BreloAnswer answer)
{
    switch (answer) {
    case BreloAnswer::Yes:
        return QMessageBox::Yes;
    case BreloAnswer::No:
        return QMessageBox::No;
    case BreloAnswer::Ok:
        return QMessageBox::Ok;
    case BreloAnswer::Cancel:
        return QMessageBox::Cancel;
    case BreloAnswer::None:
        break;
    }
    // None has no button, so ask() leaves the box's default choice to Qt.
    return QMessageBox::NoButton;
}

BreloAnswer AnswerFor(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes:
        return BreloAnswer::Yes;
    case QMessageBox::No:
        return BreloAnswer::No;
    case QMessageBox::Ok:
        return BreloAnswer::Ok;
    default:
        // Cancel, and a box closed without a button.
        return BreloAnswer::Cancel;
    }
}

} // namespace

BreloAnswer BreloMessageBox::ask(const BreloQuestion &question)
{
    // No parent, so the box has no owner window; plain text keeps the newlines and aligning blanks
    // exactly as written.
    QMessageBox box(QMessageBox::Question, question.caption, question.text,
                    ButtonsFor(question.buttons));
    box.setTextFormat(Qt::PlainText);
    if (const QMessageBox::StandardButton button = ButtonFor(question.defaultAnswer);
        button != QMessageBox::NoButton)
        box.setDefaultButton(button);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // A box closed without a click has no clicked button; NoButton maps to Cancel.
    if (!clicked)
        return AnswerFor(QMessageBox::NoButton);
    return AnswerFor(box.standardButton(clicked));
}
