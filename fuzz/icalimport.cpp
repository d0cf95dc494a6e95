// The iCalendar import: a calendar file from anywhere, read into events whose rules the
// program then uses. Nothing is saved.
#include <cstddef>
#include <cstdint>

#include <QSet>

#include "events/icalimport.h"
#include "fuzzsupport.h"
#include "ruleuse.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QSet<QString> known{QStringLiteral("known@example.invalid")};
    const IcalImport::Result result = IcalImport::Read(Fuzz::Bytes(data, size), known);
    if (!result.error.isEmpty())
        return 0;
    if (result.uids.size() > result.events.size() + qsizetype(result.todos.size()))
        Fuzz::Fail("every imported identifier belongs to an event or a to-do item");
    for (const EventRecord &event : result.events)
        if (event.name.isEmpty() || event.dates.isEmpty())
            Fuzz::Fail("an imported event has a name and a rule");
    Fuzz::UseRules(result.events);
    return 0;
}
