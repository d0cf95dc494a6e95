/*
 * Tests which reminders a ReminderFilter keeps, by type (general or event reminders) and by the
 * one-time and recurring flags. The reminders are built with only recur and eventId set.
 */
#include <gtest/gtest.h>

#include "events/reminderfilter.h"

namespace {

ReminderRecord Reminder(int recur, int eventId)
{
    ReminderRecord r;
    r.recur = recur;
    r.eventId = eventId;
    return r;
}

TEST(ReminderFilter, KeepsByTypeAndRecurrence)
{
    const ReminderRecord once = Reminder(0, -1);
    const ReminderRecord weekly = Reminder(2, -1);
    // The cases show recur 0 kept by the one-time flag, and recur 2 and 100 kept by the recurring
    // flag. Only the last reminder is tied to an event, 7.
    const ReminderRecord ofEvent = Reminder(100, 7);
    struct Case
    {
        ReminderFilter::Type type;
        bool oneTime;
        bool recurring;
        bool keepsOnce, keepsWeekly, keepsOfEvent;
    };
    const Case cases[] = {
        {ReminderFilter::AllReminders, true, true, true, true, true},
        {ReminderFilter::AllReminders, false, true, false, true, true},
        {ReminderFilter::AllReminders, true, false, true, false, false},
        {ReminderFilter::AllReminders, false, false, false, false, false},
        {ReminderFilter::GeneralReminders, true, true, true, true, false},
        {ReminderFilter::EventReminders, true, true, false, false, true},
        {ReminderFilter::EventReminders, true, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << c.oneTime << c.recurring);
        // With both flags false the filter keeps nothing, whatever the type.
        const ReminderFilter filter{c.type, c.oneTime, c.recurring};
        EXPECT_EQ(filter.Keeps(once), c.keepsOnce);
        EXPECT_EQ(filter.Keeps(weekly), c.keepsWeekly);
        EXPECT_EQ(filter.Keeps(ofEvent), c.keepsOfEvent);
    }
    // An event id below -1 counts as no event for "General" and as one for "Event".
    const ReminderRecord odd = Reminder(1, -2);
    // Built from a type alone, the filter keeps this recur-1 reminder under both types, so its
    // default flags let it through.
    EXPECT_TRUE((ReminderFilter{ReminderFilter::GeneralReminders}).Keeps(odd));
    EXPECT_TRUE((ReminderFilter{ReminderFilter::EventReminders}).Keeps(odd));
}

} // namespace
