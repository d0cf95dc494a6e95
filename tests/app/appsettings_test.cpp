/*
 * Tests the settings object over an INI file in a temporary folder, with a "prog" subfolder
 * registered as the program folder so that path values can be stored relative to it. Reads go
 * through typed getters whose rules on empty and non-numeric text differ from the raw file reader.
 * Paths inside the program folder are written relative and read back absolute. Saving happens only
 * after a real change, either explicitly, at destruction or after a delay armed by
 * SaveSoonAfterChanges, and it also works from other threads. TearDown clears the injected
 * instance and the program folder, so each test starts from the defaults.
 */
#include <atomic>
#include <memory>
#include <thread>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "app/datafolder.h"

namespace {

class AppSettingsTest : public ::testing::Test
{
protected:
    // Every test gets a fresh temporary root; the program folder registered here is the base that
    // GetPath and SetPath resolve against.
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_prog = m_temp.path() + QStringLiteral("/prog");
        ASSERT_TRUE(QDir().mkpath(m_prog));
        DataFolder::setProgramFolderForTests(m_prog);
    }
    void TearDown() override
    {
        AppSettings::setInstanceForTests(nullptr);
        DataFolder::setProgramFolderForTests({});
    }

    // Creates any missing parent folders, so nested names such as main/settings.ini work; the
    // QFile closes when it leaves scope, before the caller reads the file.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_temp.path() + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // A missing or unreadable file reads as the text <missing>, so a test can tell it apart from a
    // file that exists but is empty.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_temp;
    QString m_prog;
};

// Section name used by the tests that need only one section.
const QString S = QStringLiteral("S");

} // namespace

// file() exposes the raw reader: for a stored empty value it returns the default 5, while the
// settings object returns 0; non-numeric text reads as 0 in both, and only a missing key falls
// back to the default in both.
TEST_F(AppSettingsTest, GetIntDiffersFromTheFileReader)
{
    AppSettings settings(write(QStringLiteral("s.ini"), "[S]\r\nWord=abc\r\nN=12\r\n"));
    // Stores the key with no text, which is what separates the Empty case from the Missing one.
    settings.SetString(S, QStringLiteral("Empty"), QString());
    struct Case
    {
        const char *key;
        int fileResult, settingsResult;
    } cases[] = {
        {"Word", 0, 0},
        {"N", 12, 12},
        {"Empty", 5, 0}, // the file reader falls back to the default, the settings object not
        {"Missing", 5, 5},
    };
    for (const Case &c : cases) {
        const QString key = QString::fromUtf8(c.key);
        EXPECT_EQ(settings.file().GetInt(S, key, 5), c.fileResult) << c.key;
        EXPECT_EQ(settings.GetInt(S, key, 5), c.settingsResult) << c.key;
    }
    // SetInt returns true only when the stored text changes, so writing -3 a second time reports
    // no change.
    EXPECT_TRUE(settings.SetInt(S, QStringLiteral("N"), -3));
    EXPECT_EQ(settings.GetString(S, QStringLiteral("N")), QStringLiteral("-3"));
    EXPECT_FALSE(settings.SetInt(S, QStringLiteral("N"), -3));
}

// A stored relative path with backslashes comes back absolute under the program folder with
// forward slashes; a path outside that folder is stored as given; a missing key gives an empty
// string unless a relative default is passed, which is resolved the same way.
TEST_F(AppSettingsTest, PathsInsideTheProgramFolderAreStoredRelative)
{
    AppSettings settings(write(QStringLiteral("s.ini"), "[S]\r\nOld=Themes\\BlueSky.kzt\r\n"));
    EXPECT_EQ(settings.GetPath(S, QStringLiteral("Old")),
              m_prog + QStringLiteral("/Themes/BlueSky.kzt"));

    settings.SetPath(S, QStringLiteral("In"), m_prog + QStringLiteral("/Sounds/a.wav"));
    EXPECT_EQ(settings.GetString(S, QStringLiteral("In")), QStringLiteral("Sounds/a.wav"));
    EXPECT_EQ(settings.GetPath(S, QStringLiteral("In")), m_prog + QStringLiteral("/Sounds/a.wav"));

    settings.SetPath(S, QStringLiteral("Out"), QStringLiteral("/music/b.mp3"));
    EXPECT_EQ(settings.GetString(S, QStringLiteral("Out")), QStringLiteral("/music/b.mp3"));
    EXPECT_EQ(settings.GetPath(S, QStringLiteral("Missing")), QString());
    EXPECT_EQ(settings.GetPath(S, QStringLiteral("Missing"), QStringLiteral("Images\\x.png")),
              m_prog + QStringLiteral("/Images/x.png"));
}

// In path mode each entry is stored relative to the program folder when it lies inside it, the
// newest entry goes first, and a name that differs only in letter case replaces the earlier entry
// with the new spelling instead of adding a second one; removing by the text else leaves only the
// themes entry.
TEST_F(AppSettingsTest, AddToListInPathModeStoresRelativeNames)
{
    AppSettings settings(m_temp.path() + QStringLiteral("/s.ini"));
    settings.AddToList(S, QStringLiteral("T"), m_prog + QStringLiteral("/Themes/a.kzt"), true);
    settings.AddToList(S, QStringLiteral("T"), QStringLiteral("/else/b.kzt"), true);
    settings.AddToList(S, QStringLiteral("T"), m_prog + QStringLiteral("/themes/A.kzt"), true);
    EXPECT_EQ(settings.GetList(S, QStringLiteral("T")),
              (QStringList{QStringLiteral("themes/A.kzt"), QStringLiteral("/else/b.kzt")}));
    settings.RemoveFromList(S, QStringLiteral("T"), QStringLiteral("else"));
    EXPECT_EQ(settings.GetList(S, QStringLiteral("T")),
              QStringList{QStringLiteral("themes/A.kzt")});
}

// An unchanged value leaves the file byte for byte, comment included; after a real change Save
// rewrites the whole file in its own layout, which drops the comment, puts a blank line before the
// section and writes key = value. SettingsFolder is the file's folder with a trailing slash.
TEST_F(AppSettingsTest, SaveWritesOnlyWhenChanged)
{
    const QByteArray original = "# mine\r\n[S]\r\nA=1\r\n";
    const QString path = write(QStringLiteral("s.ini"), original);
    AppSettings settings(path);
    EXPECT_FALSE(settings.SetString(S, QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(read(path), original);
    settings.SetString(S, QStringLiteral("A"), QStringLiteral("2"));
    EXPECT_TRUE(settings.changed());
    EXPECT_TRUE(settings.Save());
    EXPECT_FALSE(settings.changed());
    EXPECT_EQ(read(path), QByteArray("\r\n[S]\r\nA = 2\r\n"));
    EXPECT_EQ(settings.SettingsFolder(), m_temp.path() + u'/');
}

// A relative alternate name is resolved against the folder of the current settings file, every
// value read before is dropped, and the freshly loaded object does not count as changed, so
// nothing is written back.
TEST_F(AppSettingsTest, LoadAlternateReplacesEverythingAndResolvesAgainstTheSettingsFolder)
{
    const QString main = write(QStringLiteral("main/settings.ini"), "[S]\r\nOnlyMain=1\r\n");
    write(QStringLiteral("main/other.ini"), "[S]\r\nOnlyOther=1\r\n");
    AppSettings settings(main);
    EXPECT_TRUE(settings.LoadAlternate(QStringLiteral("other.ini")));
    EXPECT_EQ(settings.GetString(S, QStringLiteral("OnlyMain")), QString());
    EXPECT_EQ(settings.GetString(S, QStringLiteral("OnlyOther")), QStringLiteral("1"));
    EXPECT_FALSE(settings.changed());
    EXPECT_EQ(settings.file().path(), m_temp.path() + QStringLiteral("/main/other.ini"));
}

// When the alternate file cannot be read, LoadAlternate returns false but still switches to it:
// values are cleared, the object counts as changed, and its destruction writes an empty file at
// the new path while the main file keeps its bytes.
TEST_F(AppSettingsTest, AnUnreadableAlternateStartsEmptyAndIsWrittenAtTheEnd)
{
    const QString main = write(QStringLiteral("settings.ini"), "[S]\r\nA=1\r\n");
    const QString alternate = m_temp.path() + QStringLiteral("/alt/fresh.ini");
    {
        AppSettings settings(main);
        EXPECT_FALSE(settings.LoadAlternate(alternate));
        EXPECT_EQ(settings.GetString(S, QStringLiteral("A")), QString());
        EXPECT_TRUE(settings.changed());
        EXPECT_EQ(settings.SettingsFolder(), m_temp.path() + QStringLiteral("/alt/"));
    }
    EXPECT_EQ(read(alternate), QByteArray()) << "written, empty, at destruction";
    EXPECT_EQ(read(main), QByteArray("[S]\r\nA=1\r\n"));
}

// The siren is always the shipped file; the default sound is the desktop's theme sound where that
// file exists, otherwise the shipped chimes, until a value under Reminder/DefaultSound overrides
// both.
TEST_F(AppSettingsTest, SoundPaths)
{
    AppSettings settings(m_temp.path() + QStringLiteral("/s.ini"));
    EXPECT_EQ(settings.SirenSoundPath(), m_prog + QStringLiteral("/Sounds/siren.wav"));
    const QString freedesktop = QStringLiteral("/usr/share/sounds/freedesktop/stereo/complete.oga");
    EXPECT_EQ(settings.DefaultSoundPath(), QFileInfo::exists(freedesktop)
                                               ? freedesktop
                                               : m_prog + QStringLiteral("/Sounds/chimes.wav"));
    settings.SetPath(QStringLiteral("Reminder"), QStringLiteral("DefaultSound"),
                     m_prog + QStringLiteral("/Sounds/bell.wav"));
    EXPECT_EQ(settings.DefaultSoundPath(), m_prog + QStringLiteral("/Sounds/bell.wav"));
}

// With a 100 ms delay armed, changes from the main thread and from a worker thread reach the file
// together in one write after the delay, and the object is no longer marked changed afterwards.
TEST_F(AppSettingsTest, ChangesReachTheFileSoonAfterTheyAreMade)
{
    const QString path = m_temp.path() + QStringLiteral("/s.ini");
    AppSettings settings(path);
    settings.SaveSoonAfterChanges(100);
    QElapsedTimer clock;
    clock.start();
    settings.SetString(S, QStringLiteral("A"), QStringLiteral("1"));
    // A change from the weather worker is written the same way.
    std::thread([&] { settings.SetString(S, QStringLiteral("B"), QStringLiteral("2")); }).join();
    // Checked at once after both changes, before the delayed save could have run.
    EXPECT_EQ(read(path), QByteArray("<missing>")) << "written before the wait";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return read(path) == "\r\n[S]\r\nA = 1\r\nB = 2\r\n"; }, 3000))
        << read(path).constData();
    // The bound is 90 rather than 100 to leave room for timer rounding.
    EXPECT_GE(clock.elapsed(), 90);
    EXPECT_FALSE(settings.changed());

    // A value set again as it was is no change and writes nothing.
    QFile::remove(path);
    settings.SetString(S, QStringLiteral("A"), QStringLiteral("1"));
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(path));

    // A list entry is a change too; a read-only run never writes.
    settings.AddToList(S, QStringLiteral("L"), QStringLiteral("x"), false);
    // A list entry is saved under the list key with an _MRU_ index suffix.
    EXPECT_TRUE(QTest::qWaitFor([&] { return read(path).contains("L_MRU_0 = x"); }, 3000));
    // After SetReadOnly a change arms no write: waiting three times the delay still finds the old
    // contents.
    settings.SetReadOnly();
    settings.SetString(S, QStringLiteral("A"), QStringLiteral("changed"));
    QTest::qWait(300);
    EXPECT_FALSE(read(path).contains("changed"));
}

// Points the program folder at the data folder of the source tree and checks that every sound path
// opens and starts with a RIFF or Ogg header.
TEST_F(AppSettingsTest, EveryDefaultSoundIsAShippedFile)
{
    // The program folder as it ships; the desktop's theme sound is only used where it exists.
    DataFolder::setProgramFolderForTests(QStringLiteral(TOVALO_FIXTURES_DIR "/../../data"));
    AppSettings settings(m_temp.path() + QStringLiteral("/s.ini"));
    for (const QString &path : {settings.SirenSoundPath(), settings.ShippedDefaultSoundPath(),
                                settings.DefaultSoundPath()}) {
        SCOPED_TRACE(path.toStdString());
        QFile sound(path);
        ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
        const QByteArray head = sound.read(12);
        // Only the first 12 bytes are read, because the leading magic is enough to tell the
        // format.
        EXPECT_TRUE(head.startsWith("RIFF") || head.startsWith("OggS"));
    }
    EXPECT_TRUE(settings.ShippedDefaultSoundPath().endsWith(u"/Sounds/chimes.wav"));
}

// instance() creates the settings on first use in a Settings folder under the per-user root,
// Destroy saves the object and drops it, and setInstanceForTests puts a given object in its place.
// DataFolder is reset after its root changes so that the new root is used.
TEST_F(AppSettingsTest, TheInstanceIsMadeOnFirstUseAndSavedWhenDestroyed)
{
    const QString user = m_temp.path() + QStringLiteral("/user");
    DataFolder::setPerUserRootForTests(user);
    DataFolder::resetForTests();
    AppSettings::setInstanceForTests(nullptr);
    EXPECT_FALSE(AppSettings::exists());

    AppSettings::instance().SetString(S, QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_TRUE(AppSettings::exists());
    EXPECT_EQ(AppSettings::instance().SettingsFolder(),
              user + QStringLiteral("/Tovalo Calendar/Settings/"));
    AppSettings::Destroy();
    EXPECT_FALSE(AppSettings::exists());
    EXPECT_EQ(read(user + QStringLiteral("/Tovalo Calendar/Settings/settings.ini")),
              QByteArray("\r\n[S]\r\nA = 1\r\n"));

    AppSettings::setInstanceForTests(
        std::make_unique<AppSettings>(m_temp.path() + QStringLiteral("/test.ini")));
    EXPECT_EQ(AppSettings::instance().SettingsFolder(), m_temp.path() + u'/');

    // Restores the real per-user root for the tests that follow.
    DataFolder::setPerUserRootForTests({});
    DataFolder::resetForTests();
}

// A worker reads a value and a list in a loop while the main thread writes 2000 times and keeps
// adding new keys and list entries; each read must give either nothing or a whole value that
// starts with L.
TEST_F(AppSettingsTest, ReadsFromAWorkerDoNotRaceWrites)
{
    AppSettings settings(m_temp.path() + QStringLiteral("/s.ini"));
    std::atomic<bool> stop = false;
    std::thread worker([&] {
        while (!stop) {
            const QString value =
                settings.GetString(QStringLiteral("Weather"), QStringLiteral("LocId"));
            EXPECT_TRUE(value.isEmpty() || value.startsWith(u'L'));
            settings.GetList(QStringLiteral("Weather"), QStringLiteral("Loc"));
        }
    });
    for (int i = 0; i < 2000; ++i) {
        settings.SetString(QStringLiteral("Weather"), QStringLiteral("LocId"),
                           QStringLiteral("L%1").arg(i));
        settings.SetString(QStringLiteral("Weather"), QStringLiteral("K%1").arg(i),
                           QStringLiteral("x"));
        settings.AddToList(QStringLiteral("Weather"), QStringLiteral("Loc"), QString::number(i),
                           false);
    }
    stop = true;
    worker.join();
    EXPECT_EQ(settings.GetString(QStringLiteral("Weather"), QStringLiteral("LocId")),
              QStringLiteral("L1999"));
}
