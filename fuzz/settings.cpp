// The settings file reader and writer: a file read, saved and read again gives the same values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <QFile>

#include "app/settingsfile.h"
#include "fuzzsupport.h"

namespace {
// What a save keeps of a section list: the keys before any section header have no section to
// be written under, a CR LF inside a value is written as LF (a CR LF would end its line), and the
// line feed a continued last line leaves at the end of its value is read back as trailing blank.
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
            while (!safe.isEmpty() &&
                   std::string_view(" \t\r\n\v\f").find(safe.back()) != std::string_view::npos)
                safe.chop(1);
            section[key] = safe;
        }
    }
    // A section whose keys were all dropped is not written either.
    std::erase_if(kept, [](const auto &entry) { return entry.second.empty(); });
    return kept;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fuzz::Fail("a saved file must be readable");
    return file.readAll();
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

    // From the first save on the file is a fixed point: read and saved again, it reads the same
    // and is written byte for byte the same.
    const QString second = Fuzz::Folder() + QStringLiteral("/saved-again.ini");
    if (!again.Save(second))
        Fuzz::Fail("saving again must work");
    SettingsFile third;
    if (!third.Load(second, false) || third.sections() != again.sections())
        Fuzz::Fail("a file saved from a saved file must read the same");
    const QString last = Fuzz::Folder() + QStringLiteral("/saved-last.ini");
    if (!third.Save(last) || ReadAll(last) != ReadAll(second))
        Fuzz::Fail("saving what was read back must write the same file");

    // The list edits keep the file well-formed.
    again.AddToList(QStringLiteral("Recent"), QStringLiteral("File"), QStringLiteral("a/b"), true);
    again.RemoveFromList(QStringLiteral("Recent"), QStringLiteral("File"), QStringLiteral("x"));
    again.Set(QStringLiteral("General"), QStringLiteral("Key"), QStringLiteral("v\\"));
    return 0;
}
