/*
 * Shows PromptRequest questions as QMessageBox dialogs, mapping the request's button set and icon
 * to Qt values and the pressed standard button back to a PromptAnswer. ask runs the box modally
 * over the active window and records it in m_open, so that closeOpen, called while the box's event
 * loop runs, can reject it. A nested ask saves the outer box and restores it on return.
 */
#include "messageboxprompt.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::StandardButtons buttonsFor(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only for a value outside the listed enumerators; it falls back to a single Ok
    // button.
    return QMessageBox::Ok;
}

QMessageBox::Icon iconFor(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::None:
        return QMessageBox::NoIcon;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Stop:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

PromptAnswer answerFor(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Retry:
        return PromptAnswer::Retry;
    // Cancel and every unlisted value, such as the result of a box closed without a button, read
    // as Cancel.
    default:
        return PromptAnswer::Cancel;
    }
}
} // namespace

PromptAnswer MessageBoxPrompt::ask(const PromptRequest &request)
{
    // Without a widget application, no message box can be built, so the answer is None.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return PromptAnswer::None;
    QMessageBox box(iconFor(request.icon), request.caption, request.text,
                    buttonsFor(request.buttons), QApplication::activeWindow());
    if (request.systemModal)
        box.setWindowModality(Qt::ApplicationModal);
    // Closing the box without a button counts as Cancel where there is one.
    if (request.buttons == PromptButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    // If this ask runs inside another box's exec, the outer box is kept so closeOpen targets it
    // again once this one returns; QPointer turns null by itself if a box is destroyed.
    const QPointer<QMessageBox> outer = m_open;
    m_open = &box;
    // A question asked during busy work (the wait cursor is up) still shows the normal pointer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    // exec blocks in a nested event loop; a closeOpen made meanwhile rejects this box and exec
    // returns.
    const int button = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    m_open = outer;
    return answerFor(button);
}

void MessageBoxPrompt::closeOpen()
{
    // Does nothing when no box is open.
    if (m_open)
        m_open->reject();
}
