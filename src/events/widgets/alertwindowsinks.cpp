#include "alertwindowsinks.h"

#include <QEventLoop>

void AlertWindowSinks::showAlertWindow(const ReminderRecord &reminder)
{
    ShowAlert(DlgReminderAlert::FromMinuteCheck, reminder);
}

void AlertWindowSinks::showAlertFromBalloon(const ReminderRecord &reminder)
{
    ShowAlert(DlgReminderAlert::FromBalloon, reminder);
}

void AlertWindowSinks::ShowAlert(DlgReminderAlert::Mode mode, const ReminderRecord &reminder)
{
    DlgReminderAlert alert(mode, reminder, alertParent());
    if (mode == DlgReminderAlert::FromBalloon) {
        alert.exec();
    } else {
        // The window system gives a modal window the focus; this one must not take it from what
        // the user is typing elsewhere, so it waits for its answer in a loop of its own.
        QEventLoop loop;
        QObject::connect(&alert, &QDialog::finished, &loop, &QEventLoop::quit);
        alert.show();
        loop.exec();
    }
    if (alert.outcome() == DlgReminderAlert::Outcome::OpenMainWindow)
        showMainWindow();
}
