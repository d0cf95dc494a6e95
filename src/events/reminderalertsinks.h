#pragma once

#include <QString>

#include "db/reminderrecord.h"

// Where the minute check sends a due reminder, in this order: its sound, its program, the tray
// balloon and the alert window. The main window installs sinks that reach its tray icon and its
// dialogs (events cannot reach them itself); tests record the calls.
class ReminderAlertSinks
{
public:
    virtual ~ReminderAlertSinks() = default;

    // Whether the desktop shows balloons; decides the defaults of Reminder/Balloon and Popup.
    virtual bool balloonsSupported() const = 0;
    // Queues a sound file on the alert sound player.
    virtual void queueSound(const QString &path) = 0;
    // Opens a program text (file and parameters) without a message on failure.
    virtual void runProgram(const QString &text) = 0;
    // Adds the reminder to the pending ones of the reminder balloon and shows that balloon with
    // the title and an empty text, which lists the pending reminders.
    virtual void showBalloon(const ReminderRecord &reminder, const QString &title) = 0;
    // Shows the alert window for the reminder and returns when it has been closed.
    virtual void showAlertWindow(const ReminderRecord &reminder) = 0;
};
