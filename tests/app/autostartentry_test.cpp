/*
 * Tests the desktop entry that starts the program at login. ExecLine quotes the program path for
 * the Exec key, SplitExec parses it back, and install, remove, apply and isInstalled act on one
 * entry file inside a temporary folder. An entry counts as ours only when its main group runs
 * exactly this program with the single -min switch and is not switched off.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/autostartentry.h"

namespace {

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first; a failed open ends only this helper, so the calling test carries
// on.
void Write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class AutostartEntryTest : public ::testing::Test
{
protected:
    QString EntryPath() const
    {
        return m_home.filePath(QStringLiteral("autostart/tovalo.desktop"));
    }
    // Entries made by one test share the same file; the program path has a fixed default so that
    // other paths can be compared with it.
    AutostartEntry Entry(const QString &program = QStringLiteral("/opt/tovalo/bin/tovalo")) const
    {
        return AutostartEntry(EntryPath(), program);
    }

    QTemporaryDir m_home;
};

// Every path must come back unchanged as the first argument, followed by -min, after going through
// the quoting and the splitting.
TEST(AutostartExec, ProgramPathsSurviveTheDesktopEntryQuoting)
{
    // Paths as people have them: blanks, quotes, dollar signs, percent signs, backslashes.
    for (const QString &program :
         {QStringLiteral("/usr/bin/tovalo"), QStringLiteral("/home/ann/My Programs/tovalo"),
          QStringLiteral("/home/ann/\"quoted\"/tovalo"), QStringLiteral("/home/$USER/tovalo"),
          QStringLiteral("/home/ann/100%/tovalo"), QStringLiteral("/home/ann/back\\slash/tovalo"),
          QStringLiteral("/home/ann/it's/tovalo")}) {
        SCOPED_TRACE(program.toStdString());
        EXPECT_EQ(AutostartEntry::SplitExec(AutostartEntry::ExecLine(program)),
                  QStringList({program, QStringLiteral("-min")}));
    }
    // A path that needs no quoting is written bare.
    EXPECT_EQ(AutostartEntry::ExecLine(QStringLiteral("/usr/bin/tovalo")),
              QStringLiteral("/usr/bin/tovalo -min"));
    // An unclosed quote makes SplitExec return an empty list, so such an entry matches no program.
    EXPECT_TRUE(AutostartEntry::SplitExec(QStringLiteral("\"/open/quote -min")).isEmpty());
}

// A path containing a blank is written in double quotes; the file starts with the main group
// header and declares an application.
TEST_F(AutostartEntryTest, InstallWritesAnEntryThatRunsTheProgramMinimised)
{
    const QString program = QStringLiteral("/home/ann/My Programs/tovalo");
    const AutostartEntry entry = Entry(program);
    EXPECT_FALSE(entry.isInstalled());
    ASSERT_TRUE(entry.install());
    EXPECT_TRUE(entry.isInstalled());
    const QByteArray text = Read(EntryPath());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=\"/home/ann/My Programs/tovalo\" -min\n"));
    // Another copy of the program does not take the entry for its own.
    EXPECT_FALSE(Entry(QStringLiteral("/usr/bin/tovalo")).isInstalled());
    ASSERT_TRUE(entry.remove());
    EXPECT_FALSE(QFile::exists(EntryPath()));
    EXPECT_TRUE(entry.remove()); // nothing to remove is no failure
}

TEST_F(AutostartEntryTest, OnlyAnEntryForThisProgramWithTheSwitchCountsAsOurs)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        bool installed;
    };
    const Case cases[] = {
        {"ours", "[Desktop Entry]\nType=Application\nExec=/opt/tovalo/bin/tovalo -min\n", true},
        {"quoted", "[Desktop Entry]\nExec=\"/opt/tovalo/bin/tovalo\" \"-min\"\n", true},
        {"another path", "[Desktop Entry]\nExec=/usr/bin/tovalo -min\n", false},
        {"without the switch", "[Desktop Entry]\nExec=/opt/tovalo/bin/tovalo\n", false},
        {"other arguments", "[Desktop Entry]\nExec=/opt/tovalo/bin/tovalo -min -x\n", false},
        {"switched off", "[Desktop Entry]\nExec=/opt/tovalo/bin/tovalo -min\nHidden=true\n", false},
        {"switched off by the desktop",
         "[Desktop Entry]\nExec=/opt/tovalo/bin/tovalo -min\nX-GNOME-Autostart-enabled=false\n",
         false},
        {"other group", "[Desktop Action x]\nExec=/opt/tovalo/bin/tovalo -min\n", false},
        {"empty", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Write(EntryPath(), c.text);
        EXPECT_EQ(Entry().isInstalled(), c.installed);
    }
}

// apply(false) removes only an entry that is ours, so the entry for another path survives, whereas
// apply(true) overwrites it with one for this program.
TEST_F(AutostartEntryTest, ApplyReplacesAnEntryForAnotherPathAndLeavesOthersAlone)
{
    const QByteArray other = "[Desktop Entry]\nExec=/usr/bin/tovalo -min\n";
    Write(EntryPath(), other);
    // Unticked and not ours: the other program's entry stays.
    EXPECT_TRUE(Entry().apply(false));
    EXPECT_EQ(Read(EntryPath()), other);
    EXPECT_TRUE(Entry().apply(true));
    EXPECT_TRUE(Entry().isInstalled());
    EXPECT_TRUE(Entry().apply(false));
    EXPECT_FALSE(QFile::exists(EntryPath()));
}

// Both install and apply(true) must report false, and the plain file in the folder's place keeps
// its bytes.
TEST_F(AutostartEntryTest, AFolderThatCannotBeWrittenLeavesEverythingAsItWas)
{
    // A file where the autostart folder belongs: nothing can be made below it, even by root.
    Write(m_home.filePath(QStringLiteral("autostart")), "not a folder");
    EXPECT_FALSE(Entry().install());
    EXPECT_FALSE(Entry().apply(true));
    EXPECT_FALSE(Entry().isInstalled());
    EXPECT_EQ(Read(m_home.filePath(QStringLiteral("autostart"))), QByteArray("not a folder"));
}

} // namespace
