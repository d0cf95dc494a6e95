// The theme file reader: a theme loads into the theme record, whose values the month view and
// the weather pages then take as they stand.
#include <cstddef>
#include <cstdint>

#include "display/colourslots.h"
#include "display/themedata.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::WriteFile(QStringLiteral("theme.kzt"), Fuzz::Bytes(data, size));
    for (bool print : {false, true}) {
        ThemeData theme;
        if (print)
            theme.SetPrintMode();
        if (!theme.LoadTheme(path))
            Fuzz::Fail("a readable theme file must load");
        for (int slot = 0; slot < ColourSlot::Count; ++slot) {
            theme.SlotColour(slot);
            theme.StoredColour(slot);
        }
        theme.OutlineColour();
        theme.ResolveImagePath(theme.bgImagePath());
        theme.pageTheme().bodyRule();
        theme.pageTheme().accentColour();
        // The colours the picture gives, then the cut of the navigation part to its size.
        theme.SetBaseColour(theme.StoredColour(ColourSlot::BodyBackColor));
        theme.DowHighlightColour();
        theme.NonMonthShade();
        theme.TodayShade();
        theme.ClampNavPart(2560, 1440);
        if (theme.navBmpWidth() > 2560 || theme.navBmpHeight() > 1440)
            Fuzz::Fail("the navigation part must be no larger than the picture");
    }
    return 0;
}
