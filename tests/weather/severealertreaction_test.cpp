/*
 * Tests how SevereAlertReaction answers an alert title: playing a sound through the player it is
 * given, showing a balloon through the BalloonNotifier singleton, and asking an OK/Cancel prompt.
 * The Severe settings and whether balloons are supported decide which of these happen.
 * RecordingHost and the sound lambda write into one log, so the expected lists also fix the order
 * of these effects. The fixture hands its host to the notifier in SetUp and takes it back in
 * TearDown, before the host is destroyed. The last test reads the header of the siren sound that
 * ships with the program.
 */
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "scriptedprompt.h"
#include "weather/balloonhost.h"
#include "weather/balloonnotifier.h"
#include "weather/severealertreaction.h"
#include "weathertestsupport.h"

namespace {

class RecordingHost : public BalloonHost
{
public:
    // Returning true reports the balloon as shown.
    bool ShowBalloon(const QString &title, const QString &text) override
    {
        log << "balloon " + title + " | " + text;
        return true;
    }
    void ShowCurrentConditions() override { log << "current conditions"; }

    QStringList log;
};

class SevereAlertReactionTest : public TemporarySettingsTest
{
protected:
    void SetUp() override
    {
        TemporarySettingsTest::SetUp();
        BalloonNotifier::instance().setHost(&m_host);
    }
    void TearDown() override
    {
        BalloonNotifier::instance().setHost(nullptr);
        TemporarySettingsTest::TearDown();
    }

    // The sound player is a lambda that appends to the host's log, so sound entries sit between
    // balloon entries in call order.
    SevereAlertReaction reaction(bool balloonsSupported)
    {
        return SevereAlertReaction([this](const QString &path) { m_host.log << "sound " + path; },
                                   balloonsSupported);
    }

    RecordingHost m_host;
};

// Unset keys play the siren. Without balloon support the prompt is asked instead, and OK shows the
// current conditions. A stored but empty SoundFile plays nothing even with Sound on, and a
// cancelled prompt shows nothing.
TEST_F(SevereAlertReactionTest, SettingsChooseSoundBalloonAndPopup)
{
    struct Case
    {
        const char *name;
        bool balloonsSupported;
        const char *sound, *soundFile, *balloon, *popup; // nullptr: not set
        PromptAnswer answer;
        QStringList expected;
        bool asked;
    } cases[] = {
        {"defaults with notifications",
         true,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         PromptAnswer::Ok,
         {"sound " + AppSettings::instance().SirenSoundPath(),
          "balloon Severe Weather Alert | Tornado Warning"},
         false},
        {"defaults without notifications, OK",
         false,
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         PromptAnswer::Ok,
         {"sound " + AppSettings::instance().SirenSoundPath(), "current conditions"},
         true},
        {"popup cancelled", false, "0", nullptr, "0", "1", PromptAnswer::Cancel, {}, true},
        {"no sound file", true, "1", "", "0", "0", PromptAnswer::Ok, {}, false},
        {"own sound, everything on",
         true,
         "1",
         "/sounds/horn.wav",
         "1",
         "1",
         PromptAnswer::Ok,
         {"sound /sounds/horn.wav", "balloon Severe Weather Alert | Tornado Warning",
          "current conditions"},
         true},
    };
    for (const Case &c : cases) {
        // A new settings file named after each case keeps one case's keys from leaking into the
        // next.
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(m_temp.filePath(QString("%1.ini").arg(c.name))));
        AppSettings &settings = AppSettings::instance();
        // Only non-null values are written, so a null field leaves the key at its default.
        const auto set = [&](const char *key, const char *value) {
            if (value)
                settings.SetString("Severe", key, value);
        };
        set("Sound", c.sound);
        set("SoundFile", c.soundFile);
        set("Balloon", c.balloon);
        set("Popup", c.popup);
        // The host outlives the loop, so its log is emptied before each case.
        m_host.log.clear();
        // The scripted prompt gives c.answer to the first question and records every prompt it is
        // shown.
        ScriptedPrompt prompt({c.answer});

        reaction(c.balloonsSupported).react("Tornado Warning");

        EXPECT_EQ(m_host.log, c.expected) << c.name;
        // An assert rather than an expect, so at(0) below is never read when no prompt was
        // recorded.
        ASSERT_EQ(prompt.asked().size(), c.asked ? 1 : 0) << c.name;
        if (c.asked) {
            EXPECT_EQ(prompt.asked().at(0).caption, "Severe Weather Alert");
            EXPECT_EQ(prompt.asked().at(0).text, "Tornado Warning");
            EXPECT_EQ(prompt.asked().at(0).buttons, PromptButtons::OkCancel);
        }
    }
}

TEST_F(SevereAlertReactionTest, AnAlertThatEndedDoesNothing)
{
    AppSettings::instance().SetString("Severe", "Popup", "1");
    ScriptedPrompt prompt({PromptAnswer::Ok});
    // An empty title stands for an alert that has ended, and it must neither sound, show a balloon
    // nor ask.
    reaction(true).react(QString());
    EXPECT_TRUE(m_host.log.isEmpty());
    EXPECT_TRUE(prompt.asked().isEmpty());
}

TEST_F(SevereAlertReactionTest, ABalloonClickShowsTheCurrentConditions)
{
    reaction(true).react("Tornado Warning");
    m_host.log.clear();
    // The click goes through the notifier singleton to the host set in SetUp, which opens the
    // current conditions.
    BalloonNotifier::instance().BalloonClicked();
    EXPECT_EQ(m_host.log, QStringList{"current conditions"});
}

TEST(SevereAlertSound, TheSirenShipsAsAWaveFile)
{
    QFile siren(QStringLiteral(TOVALO_RUNTIME_DIR "/Sounds/siren.wav"));
    ASSERT_TRUE(siren.open(QIODevice::ReadOnly));
    // A canonical WAV header is 44 bytes: "RIFF" at offset 0, then "WAVE" and the "fmt " chunk id
    // at offsets 8 to 15.
    const QByteArray head = siren.read(44);
    EXPECT_TRUE(head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ");
    EXPECT_GT(siren.size(), 44 + 22050); // at least half a second of sound
}

} // namespace
