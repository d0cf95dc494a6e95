#pragma once

#include "db/eventdaterecord.h"

// One stored date rule, written the way the tables of cases read.
inline EventDateRecord Rule(const char *code, int kind, const char *extra = "",
                            const char *start = "", const char *end = "")
{
    EventDateRecord r;
    r.code = QString::fromLatin1(code);
    r.kind = static_cast<quint8>(kind);
    r.extra = QString::fromLatin1(extra);
    r.startDate = QString::fromLatin1(start);
    r.endDate = QString::fromLatin1(end);
    return r;
}
