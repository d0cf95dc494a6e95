/*
 * Forwards reminder sounds to the shared sound queue and program launches to RunProgram with its
 * flag false.
 */
#include "events/defaultreminderalertsinks.h"

#include "events/program.h"
#include "events/soundqueue.h"

void DefaultReminderAlertSinks::queueSound(const QString &path)
{
    SoundQueue::instance().Queue(path);
}

void DefaultReminderAlertSinks::runProgram(const QString &text)
{
    RunProgram(text, false);
}
