#pragma once

#include <QList>
#include <QString>

#include "db/eventdaterecord.h"
#include "db/reminderrecord.h"

// One event (a row of Events) with its date rules.
struct EventRecord
{
    int id = -1;
    int enabled = 1;
    QString name;
    QString category;
    QString icon;
    QString theme;
    QList<EventDateRecord> dates;

    // Bookkeeping for the editor's working copy; empty or 0 for a freshly loaded event.
    QList<ReminderRecord> reminders;
    int changed = 0;
    int remindersChanged = 0;

    bool operator==(const EventRecord &) const = default;
};

// Moved in memory as it is when a list of them grows.
Q_DECLARE_TYPEINFO(EventRecord, Q_RELOCATABLE_TYPE);
