#pragma once

#include <QList>

#include "db/eventrecord.h"

namespace Fuzz {
// What the program does with events read from outside: finds their days and describes them.
void UseRules(const QList<EventRecord> &events);
} // namespace Fuzz
