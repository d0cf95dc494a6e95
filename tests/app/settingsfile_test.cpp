/*
 * Exercises SettingsFile, an in-memory map from section name to key to value. Load fills it, Set
 * and the list helpers edit it, and Save, SaveIfChanged or destruction with autoSave on write it
 * back. The fixture gives each test a private temporary folder, plus helpers that write raw bytes,
 * read a file back and parse bytes into the raw map, so most checks compare exact bytes or the
 * whole map. The tests cover line splitting and continuation, the changed flag that decides
 * whether anything is written, typed readers for integers and colours, newest-first lists, and
 * files that are huge, binary or cannot be written.
 */
#include <climits>
#include <memory>
#include <random>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/datafolder.h"
#include "app/settingsfile.h"

namespace {

using Entries = std::map<QByteArray, std::map<QByteArray, QByteArray>>;

class SettingsFileTest : public ::testing::Test
{
protected:
    // An ASSERT here stops the test before it touches a folder that does not exist.
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }

    QString pathOf(const QString &name) const { return m_temp.path() + u'/' + name; }

    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("s.ini")) const
    {
        const QString path = pathOf(name);
        QFile file(path);
        // Truncate makes a second write under the same name replace the old bytes rather than
        // leave a longer tail behind.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }

    Entries parse(const QByteArray &bytes) const
    {
        SettingsFile file;
        // The file is loaded with autoSave off, so the temporary object never writes the parsed
        // text back when it is destroyed.
        EXPECT_TRUE(file.Load(write(bytes), false));
        return file.sections();
    }

    QTemporaryDir m_temp;
};

} // namespace

TEST_F(SettingsFileTest, ParseRules)
{
    struct Case
    {
        const char *what;
        QByteArray text;
        // Section name to key to value; keys before any header sit under the empty section name.
        Entries expected;
    } cases[] = {
        {"plain keys, blanks around key and value go",
         "[General]\r\n  Window = 1 2 3 4 5  \r\n\r\n\tX=1\r\n",
         {{"General", {{"Window", "1 2 3 4 5"}, {"X", "1"}}}}},
        {"a file without a CR LF ends its lines at line feeds",
         "A=1\nB=2\n[S]\nC=3\\\nmore\n",
         {{"", {{"A", "1"}, {"B", "2"}}}, {"S", {{"C", "3\nmore"}}}}},
        {"with one CR LF in the file, a lone LF stays inside a line",
         "[S]\r\nA=1\nB=2\r\n",
         {{"S", {{"A", "1\nB=2"}}}}},
        {"a trailing backslash continues the value",
         "[S]\r\nKey = value\\\r\nmore\r\nNext = 1\r\n",
         {{"S", {{"Key", "value\nmore"}, {"Next", "1"}}}}},
        {"continuations chain, blanks and comments between them vanish",
         "[S]\r\nK = a \\\r\n   b\\\r\n\r\n# note\r\nc\r\n",
         {{"S", {{"K", "a\nb\nc"}}}}},
        {"a continued line with a key but no value drops its continuation",
         "[S]\r\nK = \\\r\nlost = 1\r\nL = 2\r\n",
         {{"S", {{"L", "2"}}}}},
        {"blanks inside brackets belong to the name",
         "[ My Section ]\r\nA=1\r\n",
         {{" My Section ", {{"A", "1"}}}}},
        {"sections and keys are case-sensitive",
         "[General]\r\nA=1\r\n[general]\r\nA=2\r\na=3\r\n",
         {{"General", {{"A", "1"}}}, {"general", {{"A", "2"}, {"a", "3"}}}}},
        {"nothing before or after the = is ignored; two = keep the second in the value",
         "[S]\r\n=1\r\nA=\r\nB = x = y\r\n",
         {{"S", {{"B", "x = y"}}}}},
        {"# is a comment, ; is not",
         "[S]\r\n#A=1\r\n;B=2\r\n; just words\r\n",
         {{"S", {{";B", "2"}}}}},
        {"keys before the first header; duplicates: last wins; a header twice is one section",
         "Top=1\r\n[S]\r\nA=1\r\n[T]\r\nB=1\r\n[S]\r\nA=2\r\n",
         {{"", {{"Top", "1"}}}, {"S", {{"A", "2"}}}, {"T", {{"B", "1"}}}}},
        {"[] and other lines without = are ignored",
         "[S]\r\n[]\r\nA=1\r\n[half\r\nword\r\n",
         {{"S", {{"A", "1"}}}}},
        {"a continued last line keeps its line feed", "[S]\r\nA=1\\", {{"S", {{"A", "1\n"}}}}},
        {"a lone CR stays inside a line", "[S]\r\nA=1\rB=2\r\n", {{"S", {{"A", "1\rB=2"}}}}},
    };
    // For example, the second row holds no CR LF, so each LF ends a line. A and B land in the
    // unnamed section, and "C=3\\" followed by "more" joins into the value "3\nmore".
    for (const Case &c : cases)
        EXPECT_EQ(parse(c.text), c.expected) << c.what;
}

TEST_F(SettingsFileTest, AByteOrderMarkDoesNotCostTheFirstSection)
{
    // As an editor that saves UTF-8 "with signature" writes it, in either line-end style.
    for (const QByteArray &lineEnd : {QByteArray("\r\n"), QByteArray("\n")}) {
        // The trace prints the line-end length, 2 for CR LF and 1 for LF, to tell the two passes
        // apart.
        SCOPED_TRACE(lineEnd.size());
        const QByteArray text = "\xEF\xBB\xBF[General]" + lineEnd + "Database = data001.kzd" +
                                lineEnd + "[Weather]" + lineEnd + "LocId = 97630" + lineEnd;
        const QString path = write(text);
        SettingsFile file;
        ASSERT_TRUE(file.Load(path, false));
        EXPECT_EQ(file.GetString(QStringLiteral("General"), QStringLiteral("Database")),
                  QStringLiteral("data001.kzd"));
        // Both headers come back under their plain names, so the mark did not become part of the
        // first one.
        EXPECT_EQ(file.SectionNames(), QStringList({"General", "Weather"}));
        // Written back without the mark, and read back the same.
        ASSERT_TRUE(file.Save());
        // Save writes CR LF line ends even when the loaded file used bare LF.
        EXPECT_TRUE(read(path).startsWith("\r\n[General]\r\nDatabase = data001.kzd\r\n"));
    }
}

TEST_F(SettingsFileTest, LoadMergesIntoWhatIsThereAndClearsChanged)
{
    SettingsFile file;
    file.Set(QStringLiteral("S"), QStringLiteral("Kept"), QStringLiteral("k"));
    file.Set(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("old"));
    // Set has marked the object changed before Load runs.
    ASSERT_TRUE(file.changed());
    ASSERT_TRUE(file.Load(write("[S]\r\nA=new\r\n"), false));
    // Load clears changed although Kept came from Set and was never saved; the loaded keys merge
    // in beside it.
    EXPECT_FALSE(file.changed());
    EXPECT_EQ(file.GetString(QStringLiteral("S"), QStringLiteral("A")), QStringLiteral("new"));
    EXPECT_EQ(file.GetString(QStringLiteral("S"), QStringLiteral("Kept")), QStringLiteral("k"));
}

TEST_F(SettingsFileTest, LoadOfAMissingFileKeepsEverythingButRemembersThePath)
{
    SettingsFile file;
    file.Set(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    const QString missing = pathOf(QStringLiteral("none/s.ini"));
    // Loading a missing file fails but still records the path and the autoSave flag, so a later
    // save would go there.
    EXPECT_FALSE(file.Load(missing, true));
    EXPECT_EQ(file.path(), missing);
    EXPECT_TRUE(file.autoSave());
    EXPECT_TRUE(file.changed());
    EXPECT_EQ(file.GetString(QStringLiteral("S"), QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_FALSE(file.Load(m_temp.path(), false)) << "a folder is not a settings file";
}

TEST_F(SettingsFileTest, SaveWritesSortedSectionsWithCrLfAndALeadingEmptyLine)
{
    SettingsFile file;
    file.Set(QStringLiteral("General"), QStringLiteral("X"), QStringLiteral("1"));
    const QString path = pathOf(QStringLiteral("one.ini"));
    ASSERT_TRUE(file.Save(path));
    // With one section, the output is an empty first line, the header, and each key as "key =
    // value", every line ended by CR LF.
    EXPECT_EQ(read(path), QByteArray("\r\n[General]\r\nX = 1\r\n"));

    SettingsFile more;
    more.Set(QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("v"));
    more.Set(QStringLiteral("Z"), QStringLiteral("b"), QStringLiteral("2"));
    more.Set(QStringLiteral("Z"), QStringLiteral("B"), QStringLiteral("1"));
    more.Set(QString(), QStringLiteral("Top"), QStringLiteral("lost")); // no header: not written
    more.Set(QStringLiteral("Z"), QStringLiteral("\u00c4"), QStringLiteral("\u00b0C"));
    ASSERT_TRUE(more.Save(path));
    // Sections and keys sort by their bytes, so "Z" comes before "b" and "B" before "b". Sections
    // are parted by a blank line, and the non-ASCII key and value are written as UTF-8.
    EXPECT_EQ(read(path), QByteArray("\r\n[Z]\r\nB = 1\r\nb = 2\r\n\xc3\x84 = \xc2\xb0"
                                     "C\r\n\r\n[b]\r\nk = v\r\n"));
    // A successful Save clears changed.
    EXPECT_FALSE(more.changed());
}

TEST_F(SettingsFileTest, SavedValuesReadBackAsTheyWere)
{
    // A continued value keeps its line feed (a lone LF does not end a line); a value ending in a
    // backslash must not swallow the next key; a CR LF given to Set must not inject a key.
    SettingsFile file;
    ASSERT_TRUE(file.Load(write("[S]\r\nA = one\\\r\ntwo\r\n"), false));
    file.Set(QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("C:\\Data\\"));
    file.Set(QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("x\r\nInjected = 1"));
    file.Set(QStringLiteral("S"), QStringLiteral("D"), QStringLiteral("last"));
    const QString saved = pathOf(QStringLiteral("again.ini"));
    ASSERT_TRUE(file.Save(saved));

    SettingsFile again;
    ASSERT_TRUE(again.Load(saved, false));
    const Entries expected = {
        {"S", {{"A", "one\ntwo"}, {"B", "C:\\Data\\"}, {"C", "x\nInjected = 1"}, {"D", "last"}}}};
    EXPECT_EQ(again.sections(), expected);
}

TEST_F(SettingsFileTest, SetChangesOnlyWhenTheValueDiffers)
{
    const QByteArray original = "# hand-written\r\n[S]\r\nA=1\r\n";
    const QString path = write(original);
    {
        auto file = std::make_unique<SettingsFile>();
        // autoSave is on, so destroying the object at the end of this block would save if anything
        // had changed.
        ASSERT_TRUE(file->Load(path, true));
        EXPECT_FALSE(file->Set(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1")));
        EXPECT_FALSE(file->Set(QStringLiteral("S"), QStringLiteral("New"), QString()))
            << "a new key counts as previously empty";
        EXPECT_TRUE(file->HasSection(QStringLiteral("S")));
        EXPECT_FALSE(file->changed());
        // SaveIfChanged reports success without writing when nothing changed, which is why the
        // hand-written comment line survives below.
        EXPECT_TRUE(file->SaveIfChanged());
    }
    EXPECT_EQ(read(path), original) << "nothing changed, nothing written";

    {
        SettingsFile file;
        ASSERT_TRUE(file.Load(path, true));
        EXPECT_TRUE(file.Set(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("2")));
        EXPECT_TRUE(file.changed());
    }
    // The rewrite drops the comment line and the unspaced "A=1" form, keeping only the sorted "key
    // = value" lines.
    EXPECT_EQ(read(path), QByteArray("\r\n[S]\r\nA = 2\r\n")) << "saved at destruction";

    {
        SettingsFile file;
        ASSERT_TRUE(file.Load(path, false));
        file.Set(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("3"));
    }
    EXPECT_EQ(read(path), QByteArray("\r\n[S]\r\nA = 2\r\n")) << "no autoSave";
}

TEST_F(SettingsFileTest, ReadersNeverCreateEntries)
{
    SettingsFile file;
    ASSERT_TRUE(file.Load(write("[S]\r\nEmpty=\r\nA=x\r\n"), false));
    // Section T does not exist, so the default comes back, and the later HasSection check shows no
    // empty T was left behind.
    EXPECT_EQ(file.GetString(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(
        file.GetStringOrDefault(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("d")),
        QStringLiteral("x"));
    file.Set(QStringLiteral("S"), QStringLiteral("Empty"), QString());
    // GetString gives the default only for a missing key; a stored empty value comes back empty.
    EXPECT_EQ(file.GetString(QStringLiteral("S"), QStringLiteral("Empty"), QStringLiteral("d")),
              QString());
    // GetStringOrDefault also treats an empty value as missing.
    EXPECT_EQ(
        file.GetStringOrDefault(QStringLiteral("S"), QStringLiteral("Empty"), QStringLiteral("d")),
        QStringLiteral("d"));
    EXPECT_FALSE(file.HasSection(QStringLiteral("T")));
    // Keys come back sorted, and Empty is still listed after being set to an empty value.
    EXPECT_EQ(file.Keys(QStringLiteral("S")),
              (QStringList{QStringLiteral("A"), QStringLiteral("Empty")}));
}

TEST_F(SettingsFileTest, GetIntAndDecimalPrefix)
{
    struct Case
    {
        const char *text;
        int expected;
    } cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"+8", 8},
        {"\t12abc", 12},
        {"abc", 0},
        {"- 5", 0},
        {"1.9", 1},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
    };
    // Leading blanks and one sign are skipped, then digits are read up to the first other
    // character. So "\t12abc" gives 12 and "1.9" gives 1, a sign followed by a blank gives 0, and
    // results past the int range clamp to INT_MAX or INT_MIN.
    for (const Case &c : cases)
        EXPECT_EQ(DecimalPrefix(QString::fromUtf8(c.text)), c.expected) << c.text;

    SettingsFile file;
    ASSERT_TRUE(file.Load(write("[S]\r\nN= 12x\r\nWord=abc\r\n"), false));
    file.Set(QStringLiteral("S"), QStringLiteral("Empty"), QString());
    // GetInt reads the leading number of " 12x". A value without digits gives 0, while an empty or
    // missing value gives the default 5.
    EXPECT_EQ(file.GetInt(QStringLiteral("S"), QStringLiteral("N"), 5), 12);
    EXPECT_EQ(file.GetInt(QStringLiteral("S"), QStringLiteral("Word"), 5), 0);
    EXPECT_EQ(file.GetInt(QStringLiteral("S"), QStringLiteral("Empty"), 5), 5);
    EXPECT_EQ(file.GetInt(QStringLiteral("S"), QStringLiteral("Missing"), 5), 5);
}

TEST_F(SettingsFileTest, Colours)
{
    const Colour def = MakeColour(1, 2, 3);
    struct Case
    {
        const char *value; // nullptr: the key is missing
        Colour expected;
    } cases[] = {
        {"#FF0000", 255},
        {"FF0000", 255},
        {"00ff80", 0x80FF00},
        {"0 128 255", 255 * 65536 + 128 * 256},
        {"-1", NoColour},
        {"", def},
        {nullptr, def},
        {"123 4 5", MakeColour(123, 4, 5)},     // a word of three characters: decimal
        {"#12 4 5", MakeColour(0, 4, 5)},       // ... even when it starts with "#"
        {"300 -1 256", MakeColour(44, 255, 0)}, // each modulo 256
        {"12 34", MakeColour(12, 34, 0)},       // a missing number counts as 0
        {"7", MakeColour(7, 0, 0)},
        {"1 x 3", MakeColour(1, 0, 3)},
        {"#FF000", def},  // five hexadecimal digits
        {"FF00000", def}, // seven
        {"#GG0000", def}, // not hexadecimal
        {"#FF0000 trailing", 255},
        {"   ", def},
    };
    // Six hexadecimal digits are read as byte pairs, the first pair landing in the lowest byte. So
    // "00ff80" gives 0x00, 0xFF and 0x80, that is 0x80FF00. Decimal words use the same packing, so
    // "0 128 255" is 255 * 65536 + 128 * 256, and "300 -1 256" wraps to 44, 255 and 0.
    for (const Case &c : cases) {
        // A fresh object for each row, so a row with no value really has no key.
        SettingsFile file;
        if (c.value)
            file.Set(QStringLiteral("S"), QStringLiteral("rgbBack"), QString::fromUtf8(c.value));
        EXPECT_EQ(file.GetColour(QStringLiteral("S"), QStringLiteral("rgbBack"), def), c.expected)
            << (c.value ? c.value : "(missing)");
    }
}

TEST_F(SettingsFileTest, FolderOfFileEndsInASeparator)
{
    SettingsFile file;
    // Without a path there is no folder.
    EXPECT_EQ(file.FolderOfFile(), QString());
    // Load fails for the missing file but still records the path, which is all FolderOfFile needs.
    file.Load(pathOf(QStringLiteral("sub/x.ini")), false);
    EXPECT_EQ(file.FolderOfFile(), pathOf(QStringLiteral("sub/")));
}

TEST_F(SettingsFileTest, ListsKeepTheNewestFirstWithoutDuplicates)
{
    const QString s = QStringLiteral("Recent");
    const QString n = QStringLiteral("Files");
    SettingsFile file;
    ASSERT_TRUE(file.Load(write("[Recent]\r\nFiles_MRU_0=A\r\nfiles_mru_1=b\r\nFiles_MRU_2=C\r\n"
                                "Other=x\r\n"),
                          false));
    EXPECT_EQ(file.GetList(s, n), (QStringList{"A", "C", "b"})) << "key order, any case";

    // Adding "B" drops "b" as a duplicate regardless of case and puts B first. The keys are
    // rewritten as Files_MRU_0 to Files_MRU_2 in the list name's own spelling.
    file.AddToList(s, n, QStringLiteral("B"), false);
    EXPECT_EQ(file.GetList(s, n), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(file.Keys(s), (QStringList{"Files_MRU_0", "Files_MRU_1", "Files_MRU_2", "Other"}));
    EXPECT_TRUE(file.changed());

    // An empty entry is not added.
    file.AddToList(s, n, QString(), false);
    EXPECT_EQ(file.GetList(s, n).size(), 3);

    // Ten new entries push out every older one, since the list holds at most ten.
    for (int i = 1; i <= 10; ++i)
        file.AddToList(s, n, QStringLiteral("v%1").arg(i), false);
    const QStringList ten = file.GetList(s, n);
    ASSERT_EQ(ten.size(), 10);
    EXPECT_EQ(ten.first(), QStringLiteral("v10"));
    EXPECT_EQ(ten.last(), QStringLiteral("v1")) << "the oldest entries were dropped";

    // A missing section gives an empty list.
    EXPECT_TRUE(file.GetList(QStringLiteral("Nowhere"), n).isEmpty());
}

TEST_F(SettingsFileTest, ListChangesAreSavedAndUnchangedListsAreNot)
{
    const QString s = QStringLiteral("Recent");
    const QString n = QStringLiteral("L");
    const QString path = write("[Recent]\r\nL_MRU_0=keep\r\nL_MRU_1=drop me\r\n");

    SettingsFile file;
    ASSERT_TRUE(file.Load(path, false));
    // Re-adding the entry that is already first leaves every key as it was, so nothing is marked
    // changed.
    file.AddToList(s, n, QStringLiteral("keep"), false);
    EXPECT_FALSE(file.changed()) << "the same entry first again";

    // The last entry goes; the first stays where it was, so only the erased key changes.
    file.RemoveFromList(s, n, QStringLiteral("drop"));
    EXPECT_EQ(file.GetList(s, n), QStringList{QStringLiteral("keep")});
    EXPECT_TRUE(file.changed());
    ASSERT_TRUE(file.SaveIfChanged());
    EXPECT_EQ(read(path), QByteArray("\r\n[Recent]\r\nL_MRU_0 = keep\r\n"));

    file.RemoveFromList(s, n, QStringLiteral("KEEP")); // case-sensitive: nothing contains it
    EXPECT_FALSE(file.changed());
    // An empty text removes nothing.
    file.RemoveFromList(s, n, QString());
    EXPECT_FALSE(file.changed());
    // ClearList marks changed because it drops the one remaining entry.
    file.ClearList(s, n);
    EXPECT_TRUE(file.changed());
    EXPECT_TRUE(file.GetList(s, n).isEmpty());
}

TEST_F(SettingsFileTest, ListsInPathModeCompareStoredForms)
{
    // Path mode compares entries by their form relative to the program folder, so that folder is
    // pinned here and cleared at the end.
    DataFolder::setProgramFolderForTests(QStringLiteral("/opt/Prog"));
    SettingsFile file;
    file.Set(QStringLiteral("S"), QStringLiteral("T_MRU_0"),
             QStringLiteral("/opt/prog/Themes/a.kzt"));
    file.Set(QStringLiteral("S"), QStringLiteral("T_MRU_1"), QStringLiteral("/else/b.kzt"));
    // "/opt/prog/Themes/a.kzt" lies in /opt/Prog when case is ignored, so its stored form
    // "Themes/a.kzt" matches "themes/A.kzt" regardless of case. The old entry goes, and the new
    // text is kept first as given.
    file.AddToList(QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("themes/A.kzt"), true);
    EXPECT_EQ(file.GetList(QStringLiteral("S"), QStringLiteral("T")),
              (QStringList{"themes/A.kzt", "/else/b.kzt"}));
    // The preceding checks are all EXPECT, which do not end the test, so this reset always runs.
    DataFolder::setProgramFolderForTests({});
}

TEST_F(SettingsFileTest, ClearRemovesEverythingAndMarksChanged)
{
    SettingsFile file;
    ASSERT_TRUE(file.Load(write("[S]\r\nA=1\r\n"), false));
    file.Clear();
    EXPECT_TRUE(file.sections().empty());
    EXPECT_TRUE(file.changed());
}

TEST_F(SettingsFileTest, BadFilesLoadAndSaveBack)
{
    // The fixed seed gives the same random bytes on every run.
    std::mt19937 random(7);
    QByteArray binary(64 * 1024, '\0');
    for (char &c : binary)
        c = char(random() & 0xFF);

    QByteArray big; // about 20 MB of ordinary lines in many sections
    // Each line is about 54 bytes and a header starts every thousand keys, so the map ends up with
    // hundreds of sections.
    for (int i = 0; big.size() < 20 * 1024 * 1024; ++i) {
        if (i % 1000 == 0)
            big += "[Section" + QByteArray::number(i / 1000) + "]\r\n";
        big += "Key" + QByteArray::number(i) + " = " + QByteArray(40, 'v') + "\r\n";
    }
    const QByteArray longLine = "[S]\r\nLong = " + QByteArray(1024 * 1024, 'x') + "\r\nAfter=1\r\n";

    struct Case
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()}, {"only blank lines", "\r\n\r\n \t\r\n"},
        {"binary", binary},      {"nul bytes in a value", QByteArray("[S]\r\nA=x\0y\r\n", 12)},
        {"20 MB", big},          {"1 MB line", longLine},
    };
    // Every row, the binary and NUL bytes included, must load and save without failing, and the
    // reloaded map must hold the same number of sections.
    for (const Case &c : cases) {
        SettingsFile file;
        ASSERT_TRUE(file.Load(write(c.bytes), false)) << c.what;
        const Entries loaded = file.sections();
        const QString saved = pathOf(QStringLiteral("saved.ini"));
        ASSERT_TRUE(file.Save(saved)) << c.what;
        SettingsFile again;
        ASSERT_TRUE(again.Load(saved, false)) << c.what;
        Entries withoutTop = loaded;
        withoutTop.erase(QByteArray()); // keys before the first header are not written
        EXPECT_EQ(again.sections().size(), withoutTop.size()) << c.what;
        if (std::string_view(c.what) != "binary") { // random bytes may hold backslash-CR-LF
            EXPECT_EQ(again.sections(), withoutTop) << c.what;
        }
    }

    SettingsFile file;
    ASSERT_TRUE(file.Load(write(longLine), false));
    // The 1 MB value is kept whole, and the key after it still parses.
    EXPECT_EQ(file.GetString(QStringLiteral("S"), QStringLiteral("Long")).size(), 1024 * 1024);
    EXPECT_EQ(file.GetString(QStringLiteral("S"), QStringLiteral("After")), QStringLiteral("1"));
}

TEST_F(SettingsFileTest, SaveCreatesTheFolder)
{
    SettingsFile file;
    file.Set(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    const QString path = pathOf(QStringLiteral("new/deeper/s.ini"));
    // Save makes the missing folders new and deeper first.
    EXPECT_TRUE(file.Save(path));
    EXPECT_EQ(read(path), QByteArray("\r\n[S]\r\nA = 1\r\n"));
    EXPECT_FALSE(file.Save(QString())) << "no path to save to";
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFileAndReportsFalse)
{
    // The temporary file beside a name this long cannot be made, even by root.
    const QString longName = QString(250, u'n');
    const QByteArray original = "[S]\r\nA=old\r\n";
    const QString path = write(original, longName);
    SettingsFile file;
    ASSERT_TRUE(file.Load(path, true));
    file.Set(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("new"));
    // Save without an argument targets the loaded file. Its failure leaves changed set and the old
    // content in place.
    EXPECT_FALSE(file.Save());
    EXPECT_TRUE(file.changed());
    EXPECT_EQ(read(path), original);

    // A file where the folder should be.
    EXPECT_FALSE(file.Save(path + QStringLiteral("/below.ini")));

    // A folder without write permission (root may write anyway).
    const QString locked = pathOf(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString lockedFile = write(original, QStringLiteral("locked/s.ini"));
    // With only read and search rights for the owner, no new file can be made inside.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool saved = file.Save(lockedFile);
    // Write rights are restored before any check, so the temporary folder can still delete its
    // contents afterwards.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A save that went through anyway, as one by root may, leaves nothing to compare.
    if (!saved) {
        EXPECT_EQ(read(lockedFile), original);
    }
}
