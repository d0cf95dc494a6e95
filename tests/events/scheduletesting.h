#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include "../db/dbtestfolder.h"
#include "db/dbreminders.h"
#include "db/eventrecord.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"

// The Reminders table as the program creates it today.
inline constexpr char RemindersTable[] = R"(
CREATE TABLE Reminders (_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY AUTOINCREMENT,
  _enabled INTEGER, _recur INTEGER, _date VARCHAR(8), _time VARCHAR(4), _priority INTEGER,
  _text TEXT, _soundfile VARCHAR(255), _flags INTEGER, _exe VARCHAR(255), _dateEnd VARCHAR(8),
  _ndays INTEGER, _lastTime INTEGER, _idEvent INTEGER, _created VARCHAR(14),
  _modified VARCHAR(14));
)";

// A schedule on a temporary database, a fixed clock (Thursday 5 March 2009, 10:00:30 in
// Berlin) and events of the test's own.
class ScheduleTest : public ::testing::Test
{
protected:
    // Builds the database from the table and the given rows, and opens it.
    void OpenWith(const QString &rows = {})
    {
        const QString file = m_folder.path(QStringLiteral("reminders.kzd"));
        ASSERT_TRUE(DbTestFolder::BuildFromSql(file, QLatin1String(RemindersTable) + rows));
        ASSERT_TRUE(DbBase::Open(file));
    }

    static qint64 Epoch(int year, int month, int day, int hour, int minute, int second = 0)
    {
        return FixedClock::local(year, month, day, hour, minute, second).toSecsSinceEpoch();
    }

    void SetNow(int year, int month, int day, int hour, int minute, int second = 0)
    {
        m_clock.set(FixedClock::local(year, month, day, hour, minute, second));
    }

    // A reminder as the editor makes it: new, enabled, at a time of day.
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

    static ReminderRecord OnceAt(int year, int month, int day, int hour, int minute,
                                 const char *text)
    {
        ReminderRecord r = Reminder(0, hour, minute, text);
        r.year = static_cast<quint16>(year);
        r.month = static_cast<quint8>(month);
        r.day = static_cast<quint8>(day);
        return r;
    }

    // The rows as the database holds them now.
    static ReminderMap Stored()
    {
        ReminderMap map;
        DbReminders().LoadAll(map);
        return map;
    }

    static QStringList Texts(const QList<ReminderRecord> &list)
    {
        QStringList texts;
        for (const ReminderRecord &r : list)
            texts.append(r.text);
        return texts;
    }

    FixedClock m_clock{FixedClock::local(2009, 3, 5, 10, 0, 30)};
    DbTestFolder m_folder;
    QList<EventRecord> m_events;
    ReminderSchedule m_schedule{[this]() -> const QList<EventRecord> & { return m_events; }};
};
