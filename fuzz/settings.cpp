// The settings file reader and writer: a file read, saved and read again gives the same values.
#include <cstddef>
#include <cstdint>

#include <QFile>

#include "app/settingsfile.h"
#include "fuzzsupport.h"

namespace {
// What a save keeps of a section list: the keys before any section header have no section to
// be written under, and a CR LF inside a value is written as LF (a CR LF would end its line).
SettingsFile::Sections Saved(const SettingsFile::Sections &sections)
{
    SettingsFile::Sections kept;
    for (const auto &[name, keys] : sections) {
        if (name.isEmpty())
            continue;
        SettingsFile::Section &section = kept[name];
        for (const auto &[key, value] : keys) {
            QByteArray safe = value;
            while (safe.contains("\r\n"))
                safe.replace("\r\n", "\n");
            section[key] = safe;
        }
    }
    // A section whose keys were all dropped is not written either.
    std::erase_if(kept, [](const auto &entry) { return entry.second.empty(); });
    return kept;
}

SettingsFile::Sections NonEmpty(const SettingsFile::Sections &sections)
{
    SettingsFile::Sections kept = sections;
    std::erase_if(kept, [](const auto &entry) { return entry.second.empty(); });
    return kept;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::WriteFile(QStringLiteral("settings.ini"), Fuzz::Bytes(data, size));
    const QString copy = Fuzz::Folder() + QStringLiteral("/saved.ini");

    SettingsFile file;
    if (!file.Load(path, false))
        Fuzz::Fail("a readable file must load");
    for (const QString &section : file.SectionNames()) {
        for (const QString &key : file.Keys(section)) {
            file.GetString(section, key);
            file.GetInt(section, key, -1);
            file.GetColour(section, key);
        }
        file.GetList(section, QStringLiteral("Recent"));
    }

    if (!file.Save(copy))
        Fuzz::Fail("saving to the scratch folder must work");
    SettingsFile again;
    if (!again.Load(copy, false))
        Fuzz::Fail("the saved file must load");
    if (NonEmpty(again.sections()) != Saved(file.sections()))
        Fuzz::Fail("a saved file read again must give the same values");

    // A second save of what was read back writes the same bytes.
    QFile first(copy);
    first.open(QIODevice::ReadOnly);
    const QByteArray firstBytes = first.readAll();
    if (!again.Save(copy))
        Fuzz::Fail("saving again must work");
    QFile second(copy);
    second.open(QIODevice::ReadOnly);
    if (second.readAll() != firstBytes)
        Fuzz::Fail("saving what was read back must write the same file");

    // The list edits keep the file well-formed.
    again.AddToList(QStringLiteral("Recent"), QStringLiteral("File"), QStringLiteral("a/b"), true);
    again.RemoveFromList(QStringLiteral("Recent"), QStringLiteral("File"), QStringLiteral("x"));
    again.Set(QStringLiteral("General"), QStringLiteral("Key"), QStringLiteral("v\\"));
    return 0;
}
