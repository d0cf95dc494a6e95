#include <cstdio>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

#include "../benchmarkevent.h"
#include "db/dbbase.h"
#include "db/dbevents.h"
#include "db/dbnotes.h"
#include "db/dbreminders.h"
#include "db/sqltransaction.h"
#include "events/reminderrules.h"

// Adds events, reminders and notes to a profile's database (made by a first start of the
// program) through the program's own stores, so that the rows are what the program writes.
// None of the reminders comes due while the benchmark runs.
// Usage: tovalo_makeprofile DATABASE EVENTS REMINDERS NOTES
namespace {

void AddEvents(int count)
{
    DbEvents store;
    for (int i = 0; i < count; ++i) {
        EventRecord event = BenchmarkEvent(i);
        store.Save(event);
    }
}

void AddReminders(int count)
{
    DbReminders store;
    const QDate today = QDate::currentDate();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < count; ++i) {
        ReminderRecord r;
        r.id = -1;
        r.enabled = 1;
        r.text = QStringLiteral("Reminder %1").arg(i);
        r.hour = 3;
        r.minute = static_cast<quint8>(i % 60);
        if (i % 2 == 0) {
            // Once, in the years to come.
            r.recur = ReminderRules::Once;
            r.year = static_cast<quint16>(today.year() + 1 + i % 3);
            r.month = static_cast<quint8>(i % 12 + 1);
            r.day = static_cast<quint8>(i % 28 + 1);
        } else {
            // Monthly on the calendar, already done for now.
            r.recur = ReminderRules::Monthly;
            r.day = static_cast<quint8>(i % 28 + 1);
            r.flags = ReminderRules::DisplayOnCalendar;
            r.lastTime = now;
        }
        store.Save(r);
    }
}

void AddNotes(int count)
{
    DbNotes store;
    const QDate first = QDate::currentDate().addDays(-count / 2);
    for (int i = 0; i < count; ++i)
        store.SetNote(first.addDays(i),
                      QStringLiteral("Note %1: call the garage, buy bread").arg(i));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: tovalo_makeprofile DATABASE EVENTS REMINDERS NOTES\n");
        return 2;
    }
    if (!DbBase::Open(args.at(1))) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(args.at(1)));
        return 1;
    }
    {
        SqlTransaction batch(DbBase::Connection());
        AddEvents(args.at(2).toInt());
        AddReminders(args.at(3).toInt());
        AddNotes(args.at(4).toInt());
        batch.commit();
    }
    DbBase::Close();
    return 0;
}
