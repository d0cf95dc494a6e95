/*
 * Tests the reminder settings, stored under the "Reminder" group of an AppSettings file placed in
 * a temporary folder that also holds a program folder. It covers the defaults before anything is
 * set, the string values that the setters write, and how sound paths inside the program folder are
 * stored relative but read back as full paths.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QTemporaryDir>

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "events/remindersettings.h"

namespace {

class ReminderSettingsTest : public ::testing::Test
{
protected:
    // Creates prog/Sounds so that sound paths below the program folder point into an existing
    // folder, then points both DataFolder and AppSettings into the temporary folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("prog/Sounds"));
        DataFolder::setProgramFolderForTests(m_dir.filePath(QStringLiteral("prog")));
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(m_dir.filePath(QStringLiteral("settings.ini"))));
    }
    // Clears both test overrides so that later tests do not inherit this folder or settings file.
    void TearDown() override
    {
        AppSettings::setInstanceForTests(nullptr);
        DataFolder::setProgramFolderForTests(QString());
    }

    QTemporaryDir m_dir;
};

// Before any value is set, Balloon returns its argument and Popup returns its opposite. Once set,
// the stored values win whatever the argument, and are written as "0" and "1".
TEST_F(ReminderSettingsTest, BalloonAndPopupDefaultsFollowTheDesktop)
{
    EXPECT_TRUE(ReminderSettings::Balloon(true));
    EXPECT_FALSE(ReminderSettings::Popup(true));
    EXPECT_FALSE(ReminderSettings::Balloon(false));
    EXPECT_TRUE(ReminderSettings::Popup(false));

    ReminderSettings::SetBalloon(false);
    ReminderSettings::SetPopup(true);
    EXPECT_FALSE(ReminderSettings::Balloon(true));
    EXPECT_TRUE(ReminderSettings::Popup(true));
    EXPECT_EQ(
        AppSettings::instance().GetString(QStringLiteral("Reminder"), QStringLiteral("Balloon")),
        QStringLiteral("0"));
    EXPECT_EQ(
        AppSettings::instance().GetString(QStringLiteral("Reminder"), QStringLiteral("Popup")),
        QStringLiteral("1"));
}

TEST_F(ReminderSettingsTest, OtherDefaults)
{
    EXPECT_EQ(ReminderSettings::Delay(), QStringLiteral("5"));
    EXPECT_TRUE(ReminderSettings::Window().isEmpty());
    EXPECT_FALSE(ReminderSettings::OneLine());
    EXPECT_EQ(ReminderSettings::DefaultSound(), AppSettings::instance().DefaultSoundPath());
    EXPECT_TRUE(ReminderSettings::Sounds().isEmpty());
}

// The list shows the later addition first. The path inside the program folder is written relative
// but is returned in full.
TEST_F(ReminderSettingsTest, SoundsBelowTheProgramFolderAreStoredRelativeAndReadFull)
{
    const QString inside = m_dir.filePath(QStringLiteral("prog/Sounds/bell.wav"));
    ReminderSettings::AddSound(QStringLiteral("/elsewhere/ring.wav"));
    ReminderSettings::AddSound(inside);
    ReminderSettings::SetDefaultSound(inside);

    EXPECT_EQ(ReminderSettings::Sounds(),
              (QStringList{inside, QStringLiteral("/elsewhere/ring.wav")}));
    EXPECT_EQ(ReminderSettings::DefaultSound(), inside);
    const QString stored = AppSettings::instance().GetString(QStringLiteral("Reminder"),
                                                             QStringLiteral("DefaultSound"));
    EXPECT_FALSE(QDir::isAbsolutePath(stored)) << stored.toStdString();
}

} // namespace
