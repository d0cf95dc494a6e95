/*
 * Tests how MarkupText reads formatting codes at the start of a line into a MarkupLine, and how it
 * splits and strips text. The parsed fields are bold, colour, margin, picture kind, picture name
 * and the remaining text. A further test builds codes with MarkupText's own writers and checks
 * that ParseLine reads them back unchanged. Each table case runs through ParseLine, and all six
 * fields are compared with the input line printed on failure.
 */
#include <gtest/gtest.h>

#include "display/markuptext.h"

namespace {

// Codes count only as a leading run. The picture code holds a kind digit and then a two-digit name
// length: in \g008Heart_01 the kind is 0 and 08 takes the eight characters Heart_01. A colour
// needs six hex digits, in either case.
TEST(MarkupText, ParsesCodesAtTheStartOfALine)
{
    const struct
    {
        const char *line;
        bool bold;
        Colour colour;
        int margin;
        // -1 with an empty picture means the line named no picture.
        int kind;
        const char *picture;
        const char *text;
    } cases[] = {
        {"plain", false, NoColour, 0, -1, "", "plain"},
        {"\\bBold", true, NoColour, 0, -1, "", "Bold"},
        {"\\cFF0000Red", false, MakeColour(255, 0, 0), 0, -1, "", "Red"},
        {"\\C0a141eLower", false, MakeColour(10, 20, 30), 0, -1, "", "Lower"},
        {"\\m12\\g008Heart_01Anna", false, NoColour, 18, 0, "Heart_01", "Anna"},
        {"\\G107b/x.pngSunny", false, NoColour, 0, 1, "b/x.png", "Sunny"},
        {"\\c000000\\B\\M05x", true, MakeColour(0, 0, 0), 5, -1, "", "x"},
        // A backslash later in the line, or before an unknown letter, is text.
        {"a \\b c", false, NoColour, 0, -1, "", "a \\b c"},
        {"\\x stays", false, NoColour, 0, -1, "", "\\x stays"},
        {"\\cFF00 short", false, NoColour, 0, -1, "", "\\cFF00 short"},
        {"\\g0FFtoo long", false, NoColour, 0, -1, "", "\\g0FFtoo long"},
        {"\\", false, NoColour, 0, -1, "", "\\"},
    };
    for (const auto &c : cases) {
        const MarkupLine line = MarkupText::ParseLine(QString::fromUtf8(c.line));
        EXPECT_EQ(line.bold, c.bold) << c.line;
        EXPECT_EQ(line.colour, c.colour) << c.line;
        EXPECT_EQ(line.margin, c.margin) << c.line;
        EXPECT_EQ(line.pictureKind, c.kind) << c.line;
        EXPECT_EQ(line.picture, QString::fromUtf8(c.picture)) << c.line;
        EXPECT_EQ(line.text, QString::fromUtf8(c.text)) << c.line;
    }
}

TEST(MarkupText, SplitsLines)
{
    // \r\n, \n and \r each end a line, so c\r\rd gives c, an empty line, d. The final \n adds no
    // empty entry, and true drops the empty lines.
    const QString text = QStringLiteral("a\r\n\r\nb\nc\r\rd\n");
    EXPECT_EQ(MarkupText::SplitLines(text, false), QStringList({"a", "", "b", "c", "", "d"}));
    EXPECT_EQ(MarkupText::SplitLines(text, true), QStringList({"a", "b", "c", "d"}));
    EXPECT_TRUE(MarkupText::SplitLines(QString(), false).isEmpty());
}

TEST(MarkupText, StripsCodesAndTrailingBlanks)
{
    // Codes are removed from each line, then trailing blanks and tabs, and the lines are joined
    // with \n. \g004 takes Icon as the picture, which leaves Name as the text.
    EXPECT_EQ(
        MarkupText::StripMarkup(QStringLiteral("\\c000000\\bHead\r\n\\m12\\g004IconName \t\r\n")),
        QStringLiteral("Head\nName"));
    EXPECT_EQ(MarkupText::StripMarkup(QStringLiteral("keep a \\b here")),
              QStringLiteral("keep a \\b here"));
}

TEST(MarkupText, WrittenCodesReadBack)
{
    // IconMarginCode is expected to read back as a margin of 18, like \m12 in the table above.
    const QString line = MarkupText::ColourCode(MakeColour(0x12, 0xAB, 0xFF)) +
                         MarkupText::IconMarginCode() +
                         MarkupText::EventIconCode(QStringLiteral("Clover_02")) +
                         QStringLiteral("St. Patrick's Day");
    EXPECT_EQ(MarkupText::ColourCode(MakeColour(0x12, 0xAB, 0xFF)), QStringLiteral("\\c12ABFF"));
    const MarkupLine parsed = MarkupText::ParseLine(line);
    EXPECT_EQ(parsed.colour, MakeColour(0x12, 0xAB, 0xFF));
    EXPECT_EQ(parsed.margin, 18);
    EXPECT_EQ(parsed.picture, QStringLiteral("Clover_02"));
    EXPECT_EQ(parsed.text, QStringLiteral("St. Patrick's Day"));
    const QString path = QStringLiteral("/usr/share/tovalo/Images/Weather/Option_04/32/01.png");
    EXPECT_EQ(
        MarkupText::ParseLine(MarkupText::WeatherIconCode(path) + QStringLiteral("Sunny")).picture,
        path);
    // A 300-character path gets no code at all: an empty string, not a shortened one.
    EXPECT_TRUE(MarkupText::WeatherIconCode(QString(300, u'a')).isEmpty());
}

} // namespace
