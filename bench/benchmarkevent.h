#pragma once

#include <QString>

#include "db/eventrecord.h"

// The `i`th of many stored events: a birthday with one to three yearly rules (two on average),
// spread over the year, with an apostrophe in its name to escape.
inline EventRecord BenchmarkEvent(int i)
{
    EventRecord event;
    event.name = QStringLiteral("Someone's day %1").arg(i);
    event.category = QStringLiteral("Birthdays");
    event.icon = QStringLiteral("Heart_01");
    for (int r = 0; r <= i % 3; ++r) {
        EventDateRecord rule;
        rule.code = QString::asprintf("%02d%02d0000", (i + r) % 12 + 1, (i * 7 + r) % 28 + 1);
        rule.extra = QStringLiteral("1");
        event.dates.append(rule);
    }
    return event;
}
