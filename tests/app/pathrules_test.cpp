/*
 * Checks the path helpers that turn stored settings paths into full paths and back, and the helper
 * that makes a chain of folders. The fixture pins the program folder to /opt/Prog before each case
 * and clears it afterwards, so CombinePath and the round trip see a known folder. The folder tests
 * use plain TEST with real temporary folders instead. Each table-driven case streams its inputs on
 * failure, so a failing row can be found.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/datafolder.h"
#include "app/pathrules.h"

namespace {

class PathRulesTest : public ::testing::Test
{
protected:
    void SetUp() override { DataFolder::setProgramFolderForTests(QStringLiteral("/opt/Prog")); }
    // Clearing the pinned folder keeps the override from reaching tests that do not use this
    // fixture.
    void TearDown() override { DataFolder::setProgramFolderForTests({}); }
};

} // namespace

TEST_F(PathRulesTest, CombinePath)
{
    struct Case
    {
        const char *name, *folder, *expected;
    } cases[] = {
        {"\\x.kzd", "/S", "/S/x.kzd"},    // a Windows-style leading backslash is dropped
        {"x.kzd", "", "/opt/Prog/x.kzd"}, // no folder: the program folder
        {"x.kzd", "/S/", "/S/x.kzd"},
        {"sub\\x.kzd", "/S", "/S/sub/x.kzd"},     // stored backslashes are separators
        {"/D/Cal/my.kzd", "/S", "/D/Cal/my.kzd"}, // a full path is used as is
        {"\\\\x.kzd", "/S", "/S//x.kzd"},         // only one leading backslash goes
        {"", "/S", "/S/"},
    };
    // Each row maps a name and a folder to one expected string. For example, "sub\\x.kzd" in "/S"
    // shows that a stored backslash becomes "/", and that a folder without a trailing separator
    // still gets one.
    for (const Case &c : cases)
        EXPECT_EQ(PathRules::CombinePath(QString::fromUtf8(c.name), QString::fromUtf8(c.folder)),
                  QString::fromUtf8(c.expected))
            << c.name << " in " << c.folder;
}

TEST_F(PathRulesTest, AbsolutePath)
{
    struct Case
    {
        const char *base, *path;
        // When true, an empty path yields an empty result; when false, it yields the base folder
        // itself, as the last two rows show.
        bool emptyGivesEmpty;
        const char *expected;
    } cases[] = {
        {"/Prog", "\\Sounds\\a.wav", true, "/Sounds/a.wav"}, // root of base's "drive"
        {"/Prog", "Sounds\\a.wav", true, "/Prog/Sounds/a.wav"},
        {"/Prog/", "Sounds/a.wav", true, "/Prog/Sounds/a.wav"},
        {"/Prog", "/usr/share/x.oga", true, "/usr/share/x.oga"},
        {"/Prog", "", true, ""},
        {"/Prog", "", false, "/Prog"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PathRules::AbsolutePath(QString::fromUtf8(c.base), QString::fromUtf8(c.path),
                                          c.emptyGivesEmpty),
                  QString::fromUtf8(c.expected))
            << c.base << " + " << c.path;
}

TEST_F(PathRulesTest, RelativePath)
{
    struct Case
    {
        const char *base, *path, *expected;
    } cases[] = {
        {"/Prog", "/PROG/Themes/x.kzt", "Themes/x.kzt"}, // case is ignored
        {"/Prog/", "/Prog/Themes/x.kzt", "Themes/x.kzt"},
        {"/Prog", "/Other/x.kzt", "/Other/x.kzt"},     // elsewhere: unchanged
        {"/Prog", "/Program/x.kzt", "/Program/x.kzt"}, // a longer folder name is not inside
        {"/Prog", "/Prog", "/Prog"},
        {"/Prog", "Themes/x.kzt", "Themes/x.kzt"},
    };
    // The base must match whole folder names, ignoring case. So "/PROG/Themes/x.kzt" under "/Prog"
    // loses its prefix, while "/Program/x.kzt" and a path equal to the base come back untouched.
    for (const Case &c : cases)
        EXPECT_EQ(PathRules::RelativePath(QString::fromUtf8(c.base), QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.expected))
            << c.base << " / " << c.path;
}

TEST_F(PathRulesTest, StoredPathRoundTripsThroughRelativeAndAbsolute)
{
    const QString prog = DataFolder::ProgramFolder();
    for (const QString &full :
         {prog + QStringLiteral("/Themes/Images/a b.kzt"), QStringLiteral("/elsewhere/c.wav")}) {
        // A path inside the program folder is stored relative and one elsewhere stays full. Either
        // way AbsolutePath must rebuild the same full path, blank in the name included.
        const QString stored = PathRules::RelativePath(prog, full);
        EXPECT_EQ(PathRules::AbsolutePath(prog, stored, true), full);
    }
}

TEST_F(PathRulesTest, AddBackslashAppendsTheSeparatorOnce)
{
    // An empty folder becomes just the separator.
    EXPECT_EQ(PathRules::AddBackslash({}), QStringLiteral("/"));
    EXPECT_EQ(PathRules::AddBackslash(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(PathRules::AddBackslash(QStringLiteral("/a/")), QStringLiteral("/a/"));
}

TEST_F(PathRulesTest, IsAbsoluteMeansRootedHere)
{
    EXPECT_TRUE(PathRules::IsAbsolute(QStringLiteral("/x")));
    // Only a leading forward slash counts; a leading backslash or a colon does not.
    EXPECT_FALSE(PathRules::IsAbsolute(QStringLiteral("\\x")));
    EXPECT_FALSE(PathRules::IsAbsolute(QStringLiteral("x:y")));
    EXPECT_FALSE(PathRules::IsAbsolute(QString()));
}

TEST(PathRulesFolders, CreateFolderPathCreatesEveryMissingFolder)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The doubled and trailing separators must not stop the folders a, b and c from being made.
    const QString deep = temp.path() + QStringLiteral("/a/b//c/");
    EXPECT_TRUE(PathRules::CreateFolderPath(deep));
    EXPECT_TRUE(QFileInfo(temp.path() + QStringLiteral("/a/b/c")).isDir());
    EXPECT_TRUE(PathRules::CreateFolderPath(deep)); // already there
    EXPECT_FALSE(PathRules::CreateFolderPath(QString()));
}

TEST(PathRulesFolders, CreateFolderPathReportsAFolderThatCannotBeMade)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir().mkpath(temp.path() + QStringLiteral("/made")));
    QFile blocker(temp.path() + QStringLiteral("/made/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // A file where a folder should be.
    EXPECT_FALSE(PathRules::CreateFolderPath(temp.path() + QStringLiteral("/made/file/x/y")));
    // Nothing below the blocking file may be made once the path fails.
    EXPECT_FALSE(QFileInfo::exists(temp.path() + QStringLiteral("/made/file/x")));

    // A name no file system takes, below two missing folders: those two stay.
    const QString tooLong(300, u'n');
    EXPECT_FALSE(PathRules::CreateFolderPath(temp.path() + QStringLiteral("/p/q/") + tooLong));
    EXPECT_TRUE(QFileInfo(temp.path() + QStringLiteral("/p/q")).isDir());
}
