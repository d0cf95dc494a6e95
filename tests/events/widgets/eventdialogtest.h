#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include "../eventsdatabase.h"
#include "app/appsettings.h"
#include "app/notifications.h"
#include "dialogtesting.h"
#include "events/eventchanges.h"
#include "events/eventlist.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"
#include "screenshot.h"
#include "scriptedprompt.h"

// A screenshot once the layouts have caught up with the last change.
inline void SaveSettledScreenshot(QWidget *widget, const QString &name)
{
    // A layout that changes posts a request to its parent's, one level per round.
    for (int round = 0; round < 4; ++round)
        QApplication::processEvents();
    SaveScreenshot(widget, name);
}

// A fresh events database, settings of the test's own, empty program-wide lists, the clock
// at Thursday 5 March 2009 10:00 in Berlin, and prompts answered from a script.
class EventDialogTest : public ::testing::Test
{
protected:
    EventDialogTest()
    {
        EventList::Destroy();
        ReminderSchedule::Destroy();
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(database.folder().path(QStringLiteral("settings.ini"))));
        EventChanges::SetThemeHook([this] { ++themeApplied; });
    }
    ~EventDialogTest() override
    {
        EventChanges::SetThemeHook({});
        EventList::Destroy();
        ReminderSchedule::Destroy();
        AppSettings::setInstanceForTests(nullptr);
    }

    // Stores an event and gives it back with its id.
    static EventRecord Store(const QString &name,
                             QList<EventDateRecord> rules = {MakeRule("01010000")})
    {
        EventRecord event = MakeEvent(name, std::move(rules));
        EXPECT_TRUE(DbEvents().Save(event));
        return event;
    }

    FixedClock clock{FixedClock::local(2009, 3, 5, 10, 0)};
    EventsDatabase database;
    ScriptedPrompt prompt;
    PostedNotifications posted;
    int themeApplied = 0;
};
