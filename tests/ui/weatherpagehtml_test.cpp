/*
 * Tests WeatherPageHtml's two entry points from the outside. ForRichText(page, narrow, sharp)
 * drops blocks that hold no content and picks an image source for the view. OpensInBrowser builds
 * a page whose title and link are HTML-escaped. Each table case puts the same head in front of its
 * body and expects that head back unchanged.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "ui/weatherpagehtml.h"

namespace {

TEST(WeatherPageHtml, LeavesOutEmptyBlocksOnly)
{
    // The head holds a style rule for empty divs; the last check shows it survives even though it
    // is no body content.
    const QString head = QStringLiteral("<html><head><style>div:empty {}</style></head>");
    const struct
    {
        const char *body;
        const char *expected;
    } cases[] = {
        // The alert line without an alert: its box goes with it.
        {"<body><table class=\"box\"><tr><td><div class=\"cSwa\"></div></td></tr></table>x</body>",
         "<body>x</body>"},
        {"<body><table><tr><td><div class=\"cSwa\">Red Flag Warning</div></td></tr></table></body>",
         "<body><table><tr><td><div class=\"cSwa\">Red Flag "
         "Warning</div></td></tr></table></body>"},
        // Empty cells keep their place in a table that holds something.
        {"<body><table><tr><td>Mold:</td><td></td></tr></table></body>",
         "<body><table><tr><td>Mold:</td><td></td></tr></table></body>"},
        // A picture is content, and so is text inside a link.
        {"<body><div><img src=\"a.png\"></div><p> <a href=\"x\">y</a> </p></body>",
         "<body><div><img src=\"a.png\"></div><p> <a href=\"x\">y</a> </p></body>"},
        {"<body><div class=\"page\"><p>&nbsp;</p>\n <DIV> </DIV></div>z</body>", "<body>z</body>"},
        // A block that empties as its inner blocks go goes too, whatever their order.
        {"<body><div><table><tr><td><p></p></td></tr></table></div>z</body>", "<body>z</body>"},
    };
    for (const auto &c : cases) {
        // The whole output is compared, so an extra change anywhere fails the case.
        const QString page = head + QString::fromLatin1(c.body);
        EXPECT_EQ(WeatherPageHtml::ForRichText(page, false, false),
                  head + QString::fromLatin1(c.expected))
            << c.body;
    }
    // The head is never touched: a style sheet is no content.
    EXPECT_TRUE(WeatherPageHtml::ForRichText(head, false, false).contains(u"div:empty"));
}

TEST(WeatherPageHtml, PicksThePictureVariantForTheView)
{
    // The picture carries a data-small variant; in the narrow view its source and size become the
    // 32-pixel ones.
    const QString small =
        QStringLiteral("<img class=\"icon03\" src=\"/64/03.png\" width=\"64\"\n height=\"64\" "
                       "data-small=\"/32/03.png\">");
    // The data-sharp variant swaps only the source; width and height stay 32, as the third case
    // expects.
    const QString sharp = QStringLiteral(
        "<img src=\"/32/03.png\" width=\"32\" height=\"32\" data-sharp=\"/64/03.png\">");
    const QString plain = QStringLiteral("<img src=\"/64/logo.png\" width=\"64\" height=\"64\">");
    const QString page =
        QStringLiteral("<body>") + small + sharp + plain + QStringLiteral("</body>");
    const struct
    {
        bool narrow;
        bool sharp;
        QStringList expected;
    } cases[] = {
        {false, false, {"src=\"/64/03.png\" width=\"64\"", "src=\"/32/03.png\" width=\"32\""}},
        {true, false, {"src=\"/32/03.png\" width=\"32\" height=\"32\">", "src=\"/32/03.png\""}},
        {false,
         true,
         {"src=\"/64/03.png\" width=\"64\"", "src=\"/64/03.png\" width=\"32\" height=\"32\">"}},
    };
    for (const auto &c : cases) {
        const QString out = WeatherPageHtml::ForRichText(page, c.narrow, c.sharp);
        for (const QString &part : c.expected)
            EXPECT_TRUE(out.contains(part)) << c.narrow << c.sharp << " " << out.toStdString();
        // A picture without variants stays as written.
        EXPECT_TRUE(out.contains(plain)) << out.toStdString();
    }
    // In the narrow view no 64-wide copy of the first picture may remain.
    EXPECT_FALSE(
        WeatherPageHtml::ForRichText(page, true, false).contains(u"/64/03.png\" width=\"64"));
}

TEST(WeatherPageHtml, ThePageForABrowserPageEscapesItsTexts)
{
    const QString page = WeatherPageHtml::OpensInBrowser(
        QStringLiteral("Radar <U.S.>"), QStringLiteral("https://example.org/?a=1&b=\"2\""));
    // '<' and '>' in the title become &lt; and &gt;.
    EXPECT_TRUE(page.contains(u"Radar &lt;U.S.&gt;"));
    // Inside the href, '&' becomes &amp; and '"' becomes &quot;.
    EXPECT_TRUE(page.contains(u"href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\""));
    EXPECT_FALSE(page.contains(u"<U.S.>"));
}

} // namespace
