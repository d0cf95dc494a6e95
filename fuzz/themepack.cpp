// The theme pack reader: a pack names a theme or picture for each month, relative to its own
// folder or absolute, and the selector loads what the month's entry names.
#include <cstddef>
#include <cstdint>

#include <QDir>

#include "app/applog.h"
#include "app/caldate.h"
#include "display/themedata.h"
#include "display/themeselector.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    // What the seed packs name beside themselves: a theme file, a picture and a folder.
    Fuzz::WriteFile(QStringLiteral("Sky.kzt"),
                    "[CALENDAR_BG]\r\nImagePath = Sky.png\r\nFontOutline = 1\r\n");
    Fuzz::WriteFile(QStringLiteral("Sky.png"), QByteArray());
    QDir(Fuzz::Folder()).mkpath(QStringLiteral("Winter"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::WriteFile(QStringLiteral("pack.wtp"), Fuzz::Bytes(data, size));
    ThemeSelector &selector = ThemeSelector::instance();
    if (!selector.OpenPack(path))
        Fuzz::Fail("a readable pack must open");
    // A year away from today's: only the pack chooses.
    for (int month = 1; month <= 12; ++month)
        selector.SelectTheme(CalDate{1, month, 1999}, ThemeSelector::BrowseReason);
    selector.PackEntry(QString::fromUtf8(Fuzz::Bytes(data, size).left(64)));
    selector.ClosePack();
    ThemeSelector::Destroy();
    ThemeData::Destroy();
    // The log of missing themes would otherwise grow with every input.
    AppLog::instance().Clear();
    return 0;
}
