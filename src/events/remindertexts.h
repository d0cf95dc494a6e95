#pragma once

#include <QList>
#include <QString>

#include "db/eventrecord.h"
#include "db/reminderrecord.h"
#include "events/datetimetext.h"

// The texts that describe a reminder: how it recurs, when it next falls due, and when it
// falls due relative to its event.
class ReminderTexts
{
public:
    // "Once", "Daily", "Weekly (Monday)", "Weekly (MWF)", "Monthly (07)", "Yearly (Jul 04)",
    // "Every 3 days", "3 days after Anniversary"; "unknown" for an event-linked reminder whose
    // event is not in events; empty for an unknown kind.
    static QString RecurrenceText(const ReminderRecord &reminder, const QList<EventRecord> &events);

    // "today 9:00 AM", "tomorrow 9:00 AM", "Mar 07 9:00 AM" / "March 07, 9:00 AM" within this
    // year, "Mar 07 2010 9:00 AM" / "March 07 2010, 9:00 AM" later; "(Expired)" without a next
    // time or past the end date. Today comes from the program clock.
    static QString
    ReminderTimeText(const ReminderRecord &reminder, bool shortForm,
                     const DateTimeText::ClockStyle &style = DateTimeText::ClockStyle::System());

    // "Same day as event at 9:00 AM", "3 days before event at 9:00 AM".
    static QString
    EventReminderText(const ReminderRecord &reminder,
                      const DateTimeText::ClockStyle &style = DateTimeText::ClockStyle::System());
};
