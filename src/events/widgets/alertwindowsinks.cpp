#include "alertwindowsinks.h"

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
    alert.exec();
    if (alert.outcome() == DlgReminderAlert::Outcome::OpenMainWindow)
        showMainWindow();
}
