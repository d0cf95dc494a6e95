// The events file reader (short lines of an earlier installation's events file, extended lines
// of the preset files) and what the program then does with the rules it read: find their days,
// describe them, and offer presets against the user's events.
#include <cstddef>
#include <cstdint>

#include "db/eventrecord.h"
#include "events/eventfile.h"
#include "events/eventpresets.h"
#include "fuzzsupport.h"
#include "ruleuse.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const QString text = EventFile::DecodeText(bytes);

    QList<EventRecord> events;
    EventFile::ParseText(text, events, false);
    for (const EventRecord &event : events)
        if (event.name.isEmpty() || event.dates.size() != 1)
            Fuzz::Fail("each event read holds a name and one rule");
    Fuzz::UseRules(events);

    // The same file as a preset, offered against the events of the short reading.
    const QString path = Fuzz::WriteFile(QStringLiteral("preset.evt"), bytes);
    for (EventPresets::Mode mode : {EventPresets::Mode::Import, EventPresets::Mode::Delete}) {
        const QList<EventRecord> preset = EventPresets::LoadPreset(path, events, mode);
        Fuzz::UseRules(preset);
    }
    return 0;
}
