/*
 * Tests the sound and program pickers of the event dialogs through their browse, play and test
 * buttons. ScriptedFileChooser answers each file request with the next queued path and records the
 * request, so tests check the title, start folder and filters that were asked for. Tone writes
 * short real wave files into a temporary folder, so playback runs on an actual file and the play
 * button's checked state shows whether a sound is still playing. The program picker's test button
 * is checked against RecordingShell, which records each launch and can fail it with a given
 * reason, and ScriptedPrompt, which records the message shown.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "../wavfile.h"
#include "events/remindersettings.h"
#include "events/soundabort.h"
#include "events/widgets/ctrlprogrampicker.h"
#include "events/widgets/ctrlsoundpicker.h"
#include "recordingshell.h"
#include "reminderdialogtest.h"
#include "scriptedfilechooser.h"

namespace {

class CtrlSoundPickerTest : public ReminderDialogTest
{
protected:
    // Writes a tone of ms milliseconds into the fixture's temporary folder; a failed write fails
    // the test, yet the path is still returned.
    QString Tone(const char *name, int ms)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(WriteToneWav(path, ms));
        return path;
    }

    // Removed with its files when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(CtrlSoundPickerTest, BrowseAsksForASoundAndTakesTheChosenFile)
{
    // The second answer is an empty string, which the picker takes as a cancelled choice.
    ScriptedFileChooser chooser({QStringLiteral("/sounds/new.wav"), QString()});
    CtrlSoundPicker picker;
    picker.setPath(QStringLiteral("/sounds/old.wav"));
    picker.browseButton()->click();
    // Exactly one request so far, from the single click.
    ASSERT_EQ(chooser.asked().size(), 1);
    const FileRequest &asked = chooser.asked().first();
    EXPECT_EQ(asked.title, QStringLiteral("Find Sound"));
    EXPECT_EQ(asked.start, QStringLiteral("/sounds/old.wav"));
    // Four filters are offered; only the last three are checked here.
    ASSERT_EQ(asked.filters.size(), 4);
    EXPECT_EQ(asked.filters.at(1), (FileFilter{"Wav files (*.wav)", "*.wav"}));
    EXPECT_EQ(asked.filters.at(2), (FileFilter{"Mp3 files (*.mp3)", "*.mp3"}));
    EXPECT_EQ(asked.filters.at(3), (FileFilter{"All files (*.*)", "*"}));
    // The chosen file replaces the old text.
    EXPECT_EQ(picker.path(), QStringLiteral("/sounds/new.wav"));

    // Cancelled: the text stays. Without a text the search starts beside the default sound.
    picker.setPath(QString());
    picker.browseButton()->click();
    // With an empty text the start folder is the folder holding the default sound.
    EXPECT_EQ(chooser.asked().at(1).start,
              QFileInfo(ReminderSettings::DefaultSound()).absolutePath());
    EXPECT_TRUE(picker.path().isEmpty());

    // The options page offers wave files only.
    picker.setFilters(CtrlSoundPicker::OptionsFilters());
    picker.browseButton()->click();
    EXPECT_EQ(chooser.asked().at(2).filters,
              (QList<FileFilter>{{"Sound files (*.wav)", "*.wav"}, {"All files (*.*)", "*"}}));
}

TEST_F(CtrlSoundPickerTest, PlayStaysDownWhileTheSoundPlaysAndComesUpAtItsEnd)
{
    CtrlSoundPicker picker;
    // A 1.5 second tone, long enough that the button is still down after 700 ms.
    picker.setPath(Tone("tone.wav", 1500));
    QToolButton *play = picker.playButton();
    EXPECT_EQ(play->toolTip(), QStringLiteral("Play the selected sound file"));
    play->click();
    EXPECT_TRUE(play->isChecked());
    // Past the first look at the player, well before the end of the file.
    QTest::qWait(700);
    EXPECT_TRUE(play->isChecked());
    // The generous limit allows for the player starting up and noticing the end.
    EXPECT_TRUE(QTest::qWaitFor([play] { return !play->isChecked(); }, 8000));
}

TEST_F(CtrlSoundPickerTest, PlayWhilePlayingStopsThroughTheSharedAbort)
{
    CtrlSoundPicker picker;
    // A 20 second tone, still playing when the second click comes.
    picker.setPath(Tone("long.wav", 20000));
    QToolButton *play = picker.playButton();
    play->click();
    ASSERT_TRUE(play->isChecked());

    // Taken before the second click so the abort it sends can be detected.
    const quint64 mark = SoundAbort::instance().Mark();
    play->click();
    // The abort every player shares, so an alert sound playing on the sound queue stops too.
    EXPECT_TRUE(SoundAbort::instance().SignaledSince(mark));
    // The button stays down until the player notices the abort and ends, which the next line waits
    // for.
    EXPECT_TRUE(play->isChecked());
    EXPECT_TRUE(QTest::qWaitFor([play] { return !play->isChecked(); }, 2000));

    // Nothing to play: the button does not stay down.
    picker.setPath(QString());
    // With no path to play, the click leaves the button up.
    play->click();
    EXPECT_FALSE(play->isChecked());
}

TEST_F(CtrlSoundPickerTest, TheProgramPickerBrowsesFromTheProgramAndTestsIt)
{
    ScriptedFileChooser chooser({QStringLiteral("/opt/new tool/run")});
    CtrlProgramPicker picker;
    // The program is quoted and followed by arguments; browsing starts from the unquoted program
    // path alone.
    picker.setProgram(QStringLiteral("\"/opt/my tool/run\" -x \"a b\""));
    picker.browseButton()->click();
    ASSERT_EQ(chooser.asked().size(), 1);
    EXPECT_EQ(chooser.asked().first().start, QStringLiteral("/opt/my tool/run"));
    EXPECT_EQ(chooser.asked().first().filters.last(), (FileFilter{"All files (*.*)", "*"}));
    // The chosen file replaces the whole text, arguments included.
    EXPECT_EQ(picker.program(), QStringLiteral("/opt/new tool/run"));

    // A program that is there but does not start gives the system's reason.
    QTemporaryDir folder;
    const QString tool = folder.filePath(QStringLiteral("tool"));
    QFile file(tool);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A script with only a shell line, so the file exists and is executable.
    file.write("#!/bin/sh\n");
    file.close();
    // Owner and user execute bits are added so the file counts as a program.
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    RecordingShell shell;
    // Every launch through this shell fails with the given reason.
    shell.failWith(QStringLiteral("Exec format error"));
    ScriptedPrompt prompt({PromptAnswer::Ok});
    // Arguments follow the program; the launch target must be the program path alone.
    picker.setProgram(tool + QStringLiteral(" --now"));
    picker.testButton()->click();
    ASSERT_EQ(shell.calls().size(), 1);
    // The shell was asked to run the program path without its arguments.
    EXPECT_EQ(shell.calls().first().target, tool);
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("The program did not run for the following "
                                                "reason:\n\nExec format error"));
    EXPECT_EQ(prompt.asked().first().caption, QStringLiteral("Error"));
    EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Stop);
}

} // namespace
