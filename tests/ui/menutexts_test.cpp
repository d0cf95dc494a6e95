/*
 * Checks two text helpers: the recent-themes menu item built from a file path, and the version
 * text built from four numbers.
 */
#include <gtest/gtest.h>

#include "ui/recentmenutext.h"
#include "ui/webpages.h"

namespace {

TEST(RecentMenuText, NamesTheKindOfEachRecentTheme)
{
    struct Case
    {
        const char *path;
        const char *text;
    };
    // Both slash kinds separate folders, only the last dot ends the name, and the extension's case
    // does not change the kind.
    for (const Case &c : {Case{"Themes/BlueSky.kzt", "BlueSky (Theme)"},
                          Case{"/home/ann/Seasons.WTP", "Seasons (Theme Pack)"},
                          Case{"Themes\\Images\\Lake.jpg", "Lake (Image)"},
                          Case{"/pics/my.summer.png", "my.summer (Image)"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(RecentMenuText::ThemeItem(QString::fromLatin1(c.path)),
                  QString::fromLatin1(c.text));
    }
}

TEST(WebPages, VersionCarriesBuildAndRevisionOnlyWhenSet)
{
    EXPECT_EQ(WebPages::VersionText(2, 1, 0, 0), u"2.1");
    EXPECT_EQ(WebPages::VersionText(2, 1, 7, 0), u"2.1.7");
    EXPECT_EQ(WebPages::VersionText(2, 1, 7, 3), u"2.1.7.3");
    // A zero build is dropped even when a revision follows, so 2, 1, 0, 3 reads 2.1.3.
    EXPECT_EQ(WebPages::VersionText(2, 1, 0, 3), u"2.1.3");
}

} // namespace
