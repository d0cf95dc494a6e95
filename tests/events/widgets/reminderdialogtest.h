#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QAbstractButton>
#include <QDialog>
#include <QTreeWidget>

#include "../eventsdatabase.h"
#include "app/appsettings.h"
#include "db/dbreminders.h"
#include "dialogtesting.h"
#include "events/eventlist.h"
#include "events/reminderrules.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"
#include "scriptedprompt.h"

// A reminder dialog's world: a fresh database with events and reminders, a settings file of its
// own, an empty program-wide event list and schedule, and the clock at Thursday 5 March 2009,
// 10:07:40 in Berlin.
class ReminderDialogTest : public ::testing::Test
{
protected:
    ReminderDialogTest()
    {
        AppSettings::setInstanceForTests(std::make_unique<AppSettings>(
            m_database.folder().path(QStringLiteral("settings.ini"))));
        EventList::Destroy();
        ReminderSchedule::setInstanceForTests(std::make_unique<ReminderSchedule>());
    }
    ~ReminderDialogTest() override
    {
        ReminderSchedule::setInstanceForTests(nullptr);
        EventList::Destroy();
        AppSettings::setInstanceForTests(nullptr);
    }

    static ReminderSchedule &Schedule() { return ReminderSchedule::instance(); }

    // The rows as the database holds them.
    static ReminderMap Stored()
    {
        ReminderMap map;
        DbReminders().LoadAll(map);
        return map;
    }

    // Stores a reminder through the schedule and returns its id.
    static int Store(ReminderRecord reminder)
    {
        reminder.id = -1;
        EXPECT_TRUE(Schedule().Add(reminder));
        return reminder.id;
    }

    static ReminderRecord Reminder(int recur, int hour, int minute, const char *text)
    {
        ReminderRecord r;
        r.id = -1;
        r.enabled = 1;
        r.recur = recur;
        r.hour = static_cast<quint8>(hour);
        r.minute = static_cast<quint8>(minute);
        r.text = QString::fromUtf8(text);
        return r;
    }

    // An event in the program's list, as the calendar knows it.
    static EventRecord AddEvent(int id, const char *name, const char *code = "02140000")
    {
        EventRecord event = MakeEvent(QString::fromUtf8(name), {MakeRule(code)});
        event.id = id;
        EventList::instance().Events().append(event);
        return event;
    }

    // The rows of a reminder list: "[x] text | occurs", the box first.
    static QStringList Rows(const QTreeWidget *list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            rows.append((item->checkState(0) == Qt::Checked ? QStringLiteral("[x] ")
                                                            : QStringLiteral("[ ] ")) +
                        item->text(0) + QStringLiteral(" | ") + item->text(1));
        }
        return rows;
    }
    static void Select(QTreeWidget *list, std::initializer_list<int> rows)
    {
        list->clearSelection();
        for (const int row : rows)
            list->topLevelItem(row)->setSelected(true);
    }

    template <typename T> static T *Child(const QWidget *parent, const char *name)
    {
        T *child = parent->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(child) << name;
        return child;
    }

    FixedClock m_clock{FixedClock::local(2009, 3, 5, 10, 7, 40)};
    EventsDatabase m_database;
};
