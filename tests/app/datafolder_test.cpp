/*
 * Moves DataFolder's program folder and per-user root into a temporary folder. It checks how
 * DataFolder finds the shipped data, reads the per-user root from the environment, chooses between
 * portable and per-user settings, and picks free database and cache names. Each test starts from a
 * fresh cached choice through resetForTests. Database and cache names are resolved beside the file
 * of the installed AppSettings instance, so tests that need them call useSettings first.
 */
#include <cstdlib>
#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "app/datafolder.h"

namespace {

// Makes the parent folders, then an empty file. A failed ASSERT ends only this helper early, not
// the calling test.
void Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class DataFolderTest : public ::testing::Test
{
protected:
    // The settings path ends with a slash because tests append file names to it directly. The
    // cached folder choice is dropped after the overrides, so each test's first call looks at the
    // temporary folders.
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_prog = m_temp.path() + QStringLiteral("/prog");
        m_user = m_temp.path() + QStringLiteral("/user");
        m_settings = m_temp.path() + QStringLiteral("/settings/");
        QDir().mkpath(m_prog);
        QDir().mkpath(m_settings);
        DataFolder::setProgramFolderForTests(m_prog);
        DataFolder::setPerUserRootForTests(m_user);
        DataFolder::resetForTests();
    }
    // Empty overrides and a null instance put DataFolder and AppSettings back for later tests.
    void TearDown() override
    {
        AppSettings::setInstanceForTests(nullptr);
        DataFolder::setProgramFolderForTests({});
        DataFolder::setPerUserRootForTests({});
        DataFolder::resetForTests();
    }

    // Writes the file only for non-empty contents, so a call with no contents keeps what is
    // already on disk. Each call installs a new AppSettings over that path.
    AppSettings &useSettings(const QByteArray &contents = {})
    {
        const QString path = m_settings + QStringLiteral("settings.ini");
        if (!contents.isEmpty()) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        AppSettings::setInstanceForTests(std::make_unique<AppSettings>(path));
        return AppSettings::instance();
    }

    QByteArray settingsText() const
    {
        QFile file(m_settings + QStringLiteral("settings.ini"));
        // Reads what reached disk, or returns empty if the file is missing, so tests can tell a
        // saved value from one only set in memory.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_temp;
    QString m_prog, m_user, m_settings;
};

const QString General = QStringLiteral("General");

// Sets an environment variable for the lifetime of the object, then puts back the old value.
class ScopedEnv
{
public:
    // A null value unsets the variable, while an empty string sets it empty. Only the name pointer
    // is kept, so the name must outlive the object.
    ScopedEnv(const char *name, const char *value)
        : m_name(name)
    {
        if (const char *old = getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

} // namespace

TEST_F(DataFolderTest, TheProgramFolderHoldsTheShippedData)
{
    // Without LICENSES.md the folder is taken as an installed executable's folder, so temp/prog
    // gives temp/share/tovalo. With that file present, the folder itself is returned, without its
    // trailing slash.
    EXPECT_EQ(DataFolder::ProgramFolderOf(m_prog), m_temp.path() + QStringLiteral("/share/tovalo"))
        << "installed: the data lies in share/tovalo beside the executable's folder";
    Touch(m_prog + QStringLiteral("/LICENSES.md"));
    EXPECT_EQ(DataFolder::ProgramFolderOf(m_prog + u'/'), m_prog) << "build tree or portable copy";
}

TEST_F(DataFolderTest, PerUserRootFollowsXdgThenHome)
{
    DataFolder::setPerUserRootForTests({});
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data/");
        // An absolute XDG_DATA_HOME is used with its trailing slash removed. An empty or relative
        // value falls back to HOME plus .local/share.
        EXPECT_EQ(DataFolder::PerUserRoot(), QStringLiteral("/xdg/data"));
        EXPECT_EQ(DataFolder::PerUserSettingsFolder(),
                  QStringLiteral("/xdg/data/Tovalo Calendar/Settings/"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(DataFolder::PerUserRoot(), QStringLiteral("/home/someone/.local/share"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/invalid");
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(DataFolder::PerUserRoot(), QStringLiteral("/home/someone/.local/share"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "");
        // With XDG_DATA_HOME unset and HOME empty, the root is still absolute and is not built on
        // the empty home, which would start with "/.".
        const QString root = DataFolder::PerUserRoot();
        EXPECT_TRUE(QDir::isAbsolutePath(root)) << root.toStdString();
        EXPECT_FALSE(root.startsWith(QStringLiteral("/."))) << root.toStdString();
    }
}

TEST_F(DataFolderTest, ThePortableMarkerWinsOverPerUserSettings)
{
    // The local.dat marker in the program folder makes the run portable even though per-user
    // settings already exist.
    Touch(m_user + QStringLiteral("/Tovalo Calendar/Settings/settings.ini"));
    EXPECT_TRUE(DataFolder::PerUserSettingsExist());
    Touch(m_prog + QStringLiteral("/local.dat"));
    EXPECT_TRUE(DataFolder::IsPortable());
    EXPECT_EQ(DataFolder::SettingsFolder(), m_prog + QStringLiteral("/Settings/"));
    EXPECT_EQ(DataFolder::SettingsFilePath(), m_prog + QStringLiteral("/Settings/settings.ini"));
}

TEST_F(DataFolderTest, TheSettingsFolderIsFixedAtFirstUse)
{
    EXPECT_FALSE(DataFolder::PerUserSettingsExist());
    const QString perUser = m_user + QStringLiteral("/Tovalo Calendar/Settings/");
    EXPECT_EQ(DataFolder::SettingsFolder(), perUser);
    // The folder is decided at the first SettingsFolder call and cached. Only resetForTests makes
    // it look at the marker again.
    Touch(m_prog + QStringLiteral("/local.dat"));
    EXPECT_EQ(DataFolder::SettingsFolder(), perUser) << "a marker made later does not move it";
    DataFolder::resetForTests();
    EXPECT_EQ(DataFolder::SettingsFolder(), m_prog + QStringLiteral("/Settings/"));
}

TEST_F(DataFolderTest, ProbingTheProgramFolderLeavesAnExistingMarker)
{
    // With true the probe deletes the marker it made; with false it leaves it. A probe with true
    // over a marker that was already there keeps it. A folder that does not exist is not writable.
    EXPECT_TRUE(DataFolder::IsProgramFolderWritable(true));
    EXPECT_FALSE(DataFolder::IsPortable()) << "the probe removes what it made";
    EXPECT_TRUE(DataFolder::IsProgramFolderWritable(false));
    EXPECT_TRUE(DataFolder::IsPortable());
    EXPECT_TRUE(DataFolder::IsProgramFolderWritable(true));
    EXPECT_TRUE(DataFolder::IsPortable()) << "the user's marker stays";

    DataFolder::setProgramFolderForTests(m_temp.path() + QStringLiteral("/missing"));
    EXPECT_FALSE(DataFolder::IsProgramFolderWritable(true));
}

TEST_F(DataFolderTest, FreeNamesSkipFilesThatExist)
{
    useSettings();
    // With no files present, datacomp.kzd and cache come first. Taken names are skipped: data001
    // exists, so data002 follows, and an existing cache folder gives cache001. With true the
    // result is the full path in the settings folder.
    EXPECT_EQ(DataFolder::FreeDatabaseName(false), QStringLiteral("datacomp.kzd"));
    EXPECT_EQ(DataFolder::FreeCacheName(false), QStringLiteral("cache"));
    Touch(m_settings + QStringLiteral("datacomp.kzd"));
    Touch(m_settings + QStringLiteral("data001.kzd"));
    QDir().mkpath(m_settings + QStringLiteral("cache"));
    EXPECT_EQ(DataFolder::FreeDatabaseName(false), QStringLiteral("data002.kzd"));
    EXPECT_EQ(DataFolder::FreeDatabaseName(true), m_settings + QStringLiteral("data002.kzd"));
    EXPECT_EQ(DataFolder::FreeCacheName(false), QStringLiteral("cache001"));
    EXPECT_EQ(DataFolder::FreeCacheName(true), m_settings + QStringLiteral("cache001"));

    // Names stop at data998. With datacomp.kzd and every name from data001 to data998 present, no
    // name is free.
    for (int i = 1; i <= 998; ++i)
        Touch(m_settings + QString::asprintf("data%03d.kzd", i));
    EXPECT_EQ(DataFolder::FreeDatabaseName(true), QString());
}

TEST_F(DataFolderTest, TheDatabaseNameIsChosenOnceAndKept)
{
    AppSettings &settings = useSettings();
    // The first call picks a free name and stores it bare under Database. Once stored, a file of
    // that name existing on disk does not cause a new choice.
    EXPECT_EQ(DataFolder::DatabasePath(true), m_settings + QStringLiteral("datacomp.kzd"));
    EXPECT_EQ(settings.GetString(General, QStringLiteral("Database")),
              QStringLiteral("datacomp.kzd"));
    // Stored at once, so that a run ending in a crash does not make the next choose again.
    EXPECT_FALSE(settings.changed());
    EXPECT_TRUE(settingsText().contains("\r\nDatabase = datacomp.kzd\r\n"))
        << settingsText().data();
    Touch(m_settings + QStringLiteral("datacomp.kzd"));
    EXPECT_EQ(DataFolder::DatabasePath(true), m_settings + QStringLiteral("datacomp.kzd"));

    QString folder;
    // With false the result is the name as stored, and the optional folder is filled with the
    // folder that name is relative to.
    EXPECT_EQ(DataFolder::DatabasePath(false, &folder), QStringLiteral("datacomp.kzd"));
    EXPECT_EQ(folder, m_settings);
}

TEST_F(DataFolderTest, AnExistingDefaultFileWithoutASettingGivesTheNextNumber)
{
    Touch(m_settings + QStringLiteral("datacomp.kzd"));
    useSettings();
    // A default file already present without a Database setting is not adopted, so the next number
    // is chosen.
    EXPECT_EQ(DataFolder::DatabasePath(true), m_settings + QStringLiteral("data001.kzd"));
}

TEST_F(DataFolderTest, StoredDatabaseNames)
{
    struct Case
    {
        const char *stored, *full, *bare, *folder; // "~" stands for the settings folder
    } cases[] = {
        {"/D/Cal/my.kzd", "/D/Cal/my.kzd", "my.kzd", "/D/Cal/"},
        {"mine.kzd", "~mine.kzd", "mine.kzd", "~"},
        {"\\mine.kzd", "~mine.kzd", "mine.kzd", "~"},
        {"sub\\mine.kzd", "~sub/mine.kzd", "sub/mine.kzd", "~"},
    };
    auto expand = [this](const char *text) {
        QString s = QString::fromUtf8(text);
        return s.startsWith(u'~') ? m_settings + s.mid(1) : s;
    };
    // Absolute names keep their own folder. Relative names lose a leading backslash, have
    // backslashes turned into slashes and resolve in the settings folder.
    for (const Case &c : cases) {
        AppSettings &settings = useSettings();
        settings.SetString(General, QStringLiteral("Database"), QString::fromUtf8(c.stored));
        EXPECT_EQ(DataFolder::DatabasePath(true), expand(c.full)) << c.stored;
        QString folder;
        EXPECT_EQ(DataFolder::DatabasePath(false, &folder), expand(c.bare)) << c.stored;
        EXPECT_EQ(folder, expand(c.folder)) << c.stored;
    }
}

TEST_F(DataFolderTest, NoFreeDatabaseNameGivesNoPath)
{
    Touch(m_settings + QStringLiteral("datacomp.kzd"));
    for (int i = 1; i <= 998; ++i)
        Touch(m_settings + QString::asprintf("data%03d.kzd", i));
    AppSettings &settings = useSettings();
    // When no name is free, the path is empty and Database is written empty rather than left
    // unset. An empty value is resolved again, so freeing data500 makes it the next choice.
    EXPECT_EQ(DataFolder::DatabasePath(true), QString());
    EXPECT_EQ(settings.GetString(General, QStringLiteral("Database"), QStringLiteral("unset")),
              QString());
    QFile::remove(m_settings + QStringLiteral("data500.kzd"));
    EXPECT_EQ(DataFolder::DatabasePath(true), m_settings + QStringLiteral("data500.kzd"))
        << "resolved again on the next use";
}

TEST_F(DataFolderTest, TheCacheFolder)
{
    AppSettings &settings = useSettings();
    QDir().mkpath(m_settings + QStringLiteral("cache"));
    // The cache name follows the same free-name rule and is stored under CacheDir and saved at
    // once, but the folder itself is not created. Each result here ends with a slash.
    EXPECT_EQ(DataFolder::CacheFolder(), m_settings + QStringLiteral("cache001/"));
    EXPECT_EQ(settings.GetString(General, QStringLiteral("CacheDir")), QStringLiteral("cache001"));
    EXPECT_TRUE(settingsText().contains("\r\nCacheDir = cache001\r\n")) << settingsText().data();
    EXPECT_FALSE(QFileInfo::exists(m_settings + QStringLiteral("cache001"))) << "not created here";

    // A stored absolute value is used as it is; a relative one with backslashes resolves in the
    // settings folder.
    settings.SetString(General, QStringLiteral("CacheDir"), QStringLiteral("/var/tmp/wx"));
    EXPECT_EQ(DataFolder::CacheFolder(), QStringLiteral("/var/tmp/wx/"));
    settings.SetString(General, QStringLiteral("CacheDir"), QStringLiteral("sub\\wx\\"));
    EXPECT_EQ(DataFolder::CacheFolder(), m_settings + QStringLiteral("sub/wx/"));
}

TEST_F(DataFolderTest, NamesAreFreeWhereTheSettingsFileIs)
{
    // An alternative settings file elsewhere: its database is looked for and made beside it.
    const QString other = m_temp.path() + QStringLiteral("/other/");
    Touch(other + QStringLiteral("datacomp.kzd"));
    AppSettings::setInstanceForTests(
        std::make_unique<AppSettings>(other + QStringLiteral("alt.ini")));
    // The datacomp.kzd beside alt.ini is skipped, so names are checked in the settings file's own
    // folder.
    EXPECT_EQ(DataFolder::DatabasePath(true), other + QStringLiteral("data001.kzd"));
}
