/*
 * Tests how EventFile reads event lines: a table of single lines in the short and the extended
 * form, the splitting of a whole text on line breaks, and reading files written in UTF-8 or in
 * Windows-1252. Each LineCase pairs a line and its form with whether an event is added and, when
 * one is, the fields it must carry. PrintTo lets gtest name a failing case by its form and line.
 * ParseEventLine appends to the list it is handed, so every case starts that list with one
 * placeholder and checks whether it grew by one or stayed the same.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "events/eventfile.h"

namespace {

// The expected fields default to empty and kind 0, so a rejected case needs only its line, its
// form and false.
struct LineCase
{
    const char *line;
    bool extended;
    bool added;
    const char *code = "";
    int kind = 0;
    const char *name = "";
    const char *category = "";
    const char *icon = "";
    const char *theme = "";
};

// gtest finds this overload by argument-dependent lookup and uses it to print the parameter of a
// failing case.
void PrintTo(const LineCase &c, std::ostream *out)
{
    *out << (c.extended ? "extended: " : "short: ") << c.line;
}

class ParseEventLineTest : public ::testing::TestWithParam<LineCase>
{};

TEST_P(ParseEventLineTest, ReadsOneLine)
{
    const LineCase &c = GetParam();
    // The placeholder shows that an added event is appended (size 2) and that a rejected line
    // leaves the list alone (size 1).
    QList<EventRecord> list = {EventRecord()};
    EXPECT_EQ(EventFile::ParseEventLine(QString::fromUtf8(c.line), list, c.extended), c.added);
    ASSERT_EQ(list.size(), c.added ? 2 : 1);
    // A rejected line has nothing more to check.
    if (!c.added)
        return;
    const EventRecord &event = list.last();
    // A parsed event is not stored yet, so it has id -1, and it starts enabled.
    EXPECT_EQ(event.id, -1);
    EXPECT_EQ(event.enabled, 1);
    EXPECT_EQ(event.name, QString::fromUtf8(c.name));
    EXPECT_EQ(event.category, QString::fromUtf8(c.category));
    EXPECT_EQ(event.icon, QString::fromUtf8(c.icon));
    EXPECT_EQ(event.theme, QString::fromUtf8(c.theme));
    // One line gives exactly one rule, with no extra text and no start or end date.
    ASSERT_EQ(event.dates.size(), 1);
    const EventDateRecord &rule = event.dates[0];
    EXPECT_EQ(rule.id, -1);
    EXPECT_EQ(rule.code, QString::fromLatin1(c.code));
    EXPECT_EQ(rule.kind, c.kind);
    EXPECT_TRUE(rule.extra.isEmpty());
    EXPECT_TRUE(rule.startDate.isEmpty());
    EXPECT_TRUE(rule.endDate.isEmpty());
}

// In the short form the name is everything after the first bar, trimmed of blanks, tabs and
// vertical tabs, and later bars are kept in it. Extra blanks before the bar are accepted and a
// missing kind reads as 0; the code must be exactly eight characters at the start of the line. In
// the extended form the first three fields after the bar are category, icon and theme, and the
// rest is the name. A blank right after the bar or a double blank gives an empty field, but a tab
// does not. Quotes may enclose blanks, and too few fields or an unclosed quote reject the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseEventLineTest,
    ::testing::Values(
        // The short form.
        LineCase{"01010000 0|New Year's Day", false, true, "01010000", 0, "New Year's Day"},
        LineCase{"00010002 3|\t Good Friday \v", false, true, "00010002", 3, "Good Friday"},
        LineCase{"31010000  1 \t|Martin Luther King Day", false, true, "31010000", 1,
                 "Martin Luther King Day"},
        LineCase{"01010000 0|Holidays Champagne x Name", false, true, "01010000", 0,
                 "Holidays Champagne x Name"},
        LineCase{"01010000 0|Cost | Benefit", false, true, "01010000", 0, "Cost | Benefit"},
        LineCase{"01010000 |No kind reads as 0", false, true, "01010000", 0, "No kind reads as 0"},
        LineCase{"0101000 0|Seven characters", false, false},
        LineCase{"010100000 0|Nine characters", false, false},
        LineCase{" 01010000 0|Leading blank", false, false}, LineCase{"01010000 0|", false, false},
        LineCase{"01010000 0|  \t ", false, false}, LineCase{"01010000 0 No bar", false, false},
        LineCase{"01010000", false, false}, LineCase{"# 12345678 comment", false, false},
        // The extended form.
        LineCase{"12250000 0|Holidays Christmas_tree Winter.kzt Christmas Day", true, true,
                 "12250000", 0, "Christmas Day", "Holidays", "Christmas_tree", "Winter.kzt"},
        // A blank after "|" is an empty category; the others move one to the right.
        LineCase{"12250000 0| Holidays Christmas_tree Winter.kzt Christmas Day", true, true,
                 "12250000", 0, "Winter.kzt Christmas Day", "", "Holidays", "Christmas_tree"},
        LineCase{"05050000 0|\"Family Events\" Heart_01 \"\" Mom's Birthday", true, true,
                 "05050000", 0, "Mom's Birthday", "Family Events", "Heart_01", ""},
        LineCase{"05050000 0|Family  Love.kzt Anniversary", true, true, "05050000", 0,
                 "Anniversary", "Family", "", "Love.kzt"},
        LineCase{"05050000 0|\"Family \"\"A\"\" B\" \"Heart 01\" x  Name", true, true, "05050000",
                 0, "Name", "Family \"\"A\"\" B", "Heart 01", "x"},
        LineCase{"05050000 0|a\"b c d Name", true, true, "05050000", 0, "Name", "a\"b", "c", "d"},
        LineCase{"05050000 0|\tCat Icon Theme Name", true, true, "05050000", 0, "Name", "Cat",
                 "Icon", "Theme"},
        LineCase{"05050000 0|Cat Icon Theme", true, false},
        LineCase{"05050000 0|Cat Icon Theme   ", true, false},
        LineCase{"05050000 0|\"Unclosed quote Icon Theme Name", true, false}));

// Any run of carriage returns and line feeds, in any mix and including a lone \r, ends a line;
// empty lines are skipped, and an unreadable line is dropped without stopping the lines after it.
TEST(EventFile, LinesEndAtAnyRunOfLineBreaks)
{
    QList<EventRecord> list;
    EventFile::ParseText(QStringLiteral("\r\n01010000 0|One\r\n\r\n\n02020000 0|Two\r"
                                        "03030000 0|Three\n\r\n"
                                        "bad line\n04040000 0|Four"),
                         list, false);
    // One, Two, Three and Four; the bad line adds nothing.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].name, QStringLiteral("One"));
    EXPECT_EQ(list[2].name, QStringLiteral("Three"));
    EXPECT_EQ(list[3].dates[0].code, QStringLiteral("04040000"));
}

// The first file carries a byte-order mark and is expected to read as UTF-8; the second has none
// and is expected to read as Windows-1252.
TEST(EventFile, ReadsFilesOfEitherEncoding)
{
    QTemporaryDir dir;
    // The lambda returns the path, and gtest's ASSERT macros work only in functions that return
    // void, so it checks the open with EXPECT instead.
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QList<EventRecord> list;
    // UTF-8 with a byte-order mark, as editors write it.
    ASSERT_TRUE(EventFile::ReadEventFile(write("utf8.dat", "\xEF\xBB\xBF"
                                                           "01010000 0|Gr\xC3\xBC\xC3\x9F"
                                                           "e\r\n"),
                                         list, false));
    // Windows-1252, as earlier installations wrote it.
    ASSERT_TRUE(EventFile::ReadEventFile(write("ansi.dat", "02020000 0|Gr\xFC\xDF"
                                                           "e \x80 \x93quoted\x94\r\n"),
                                         list, false));
    // Both reads append to the same list, one event each.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, QStringLiteral("Grüße"));
    EXPECT_EQ(list[1].name, QStringLiteral("Grüße € “quoted”"));

    // The copy proves that failed reads leave the list exactly as it was.
    const QList<EventRecord> before = list;
    EXPECT_FALSE(
        EventFile::ReadEventFile(dir.filePath(QStringLiteral("missing.dat")), list, false));
    // A folder fails the same way a missing file does.
    EXPECT_FALSE(EventFile::ReadEventFile(dir.path(), list, false)); // a folder
    EXPECT_EQ(list, before);
    // An empty file counts as read but adds nothing.
    EXPECT_TRUE(EventFile::ReadEventFile(write("empty.dat", {}), list, false));
    EXPECT_EQ(list, before);
}

} // namespace
