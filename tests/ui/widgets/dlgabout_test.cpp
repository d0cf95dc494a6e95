/*
 * Tests the About dialog alongside a clock member, a test database and a shell that records every
 * open request so the test can check it. The first test sets a provider in the Weather settings
 * and checks the titles, the version, the escaped provider link and the read-only settings folder
 * field. It then checks that the link and the folder button both go to the shell, in that order.
 * The other tests cover the dialog without those settings and the static ProviderText.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "fixedclock.h"
#include "recordingshell.h"
#include "screenshot.h"
#include "ui/dlgabout.h"
#include "uitestdatabase.h"

namespace {

class DlgAboutTest : public ::testing::Test
{
protected:
    // findChild returns null when no label has that object name; the tests use the result without
    // checking it.
    QLabel *Label(DlgAbout &dialog, const char *name)
    {
        return dialog.findChild<QLabel *>(QString::fromLatin1(name));
    }

    // The three fields are built anew for each test, before the dialog that the test body creates.
    FixedClock clock{FixedClock::local(2009, 3, 10, 12, 0)};
    UiTestDatabase database;
    RecordingShell shell;
};

TEST_F(DlgAboutTest, ShowsTitleVersionProviderAndTheSettingsFolder)
{
    // With Source set to "provider", the link label is built from ProviderName and ProviderUrl.
    AppSettings::instance().SetString(QStringLiteral("Weather"), QStringLiteral("Source"),
                                      QStringLiteral("provider"));
    AppSettings::instance().SetString(QStringLiteral("Weather"), QStringLiteral("ProviderName"),
                                      QStringLiteral("Skyline & Sons Weather"));
    AppSettings::instance().SetString(QStringLiteral("Weather"), QStringLiteral("ProviderUrl"),
                                      QStringLiteral("https://weather.example/home"));
    DlgAbout dialog;
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("about-box"));
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty())
        << MnemonicClashes(&dialog).join(u' ').toStdString();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Tovalo Calendar"));
    EXPECT_EQ(Label(dialog, "programTitle")->text(), QStringLiteral("Tovalo Calendar"));
    EXPECT_EQ(Label(dialog, "programVersion")->text(), QStringLiteral("Version 0.1.0"));
    // The '&' in the provider name is escaped as &amp; inside the link text.
    EXPECT_EQ(Label(dialog, "providerLink")->text(),
              QStringLiteral("<a href=\"https://weather.example/home\">Skyline &amp; Sons "
                             "Weather</a>"));
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
        return label->text() == QStringLiteral("Weather data provided by");
    }));
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
        return label->text() ==
               QStringLiteral("Settings and data are saved in the following folder:");
    }));

    auto *folder = dialog.findChild<QLineEdit *>(QStringLiteral("settingsFolder"));
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->isReadOnly());
    // canonicalPath resolves symbolic links, so two spellings of the same folder compare equal.
    EXPECT_EQ(QDir(folder->text()).canonicalPath(), QDir(database.folder()).canonicalPath());

    // Links open through the shell, not on their own.
    emit Label(dialog, "providerLink")
        ->linkActivated(QStringLiteral("https://weather.example/home"));
    dialog.findChild<QPushButton *>(QStringLiteral("openFolderButton"))->click();
    // Exactly two shell calls are expected, in click order: the provider link first, then the
    // folder.
    ASSERT_EQ(shell.calls().size(), 2);
    EXPECT_EQ(shell.calls().at(0).target, QStringLiteral("https://weather.example/home"));
    EXPECT_EQ(QDir(shell.calls().at(1).target).canonicalPath(),
              QDir(database.folder()).canonicalPath());
}

TEST_F(DlgAboutTest, WithTheLiveSourceItCreditsItsDataLinked)
{
    DlgAbout dialog;
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("about-box-live"));
    // With no Source setting written, the label credits Open-Meteo with a link.
    EXPECT_EQ(
        Label(dialog, "providerLink")->text(),
        QStringLiteral("Weather data by <a href=\"https://open-meteo.com/\">Open-Meteo.com</a>"));
}

TEST_F(DlgAboutTest, WithoutAProviderInTheSettingsItShowsANeutralText)
{
    AppSettings::instance().SetString(QStringLiteral("Weather"), QStringLiteral("Source"),
                                      QStringLiteral("provider"));
    DlgAbout dialog;
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("about-box-no-provider"));
    const QString text = Label(dialog, "providerLink")->text();
    // The text is present but contains no link, since no provider URL is set.
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QStringLiteral("<a")));
}

TEST(DlgAbout, ProviderText)
{
    // A name alone stays plain text; a URL alone becomes both the link target and the link text;
    // name and URL are both escaped.
    EXPECT_EQ(DlgAbout::ProviderText(QStringLiteral("Sky"), QString()), QStringLiteral("Sky"));
    EXPECT_EQ(DlgAbout::ProviderText(QString(), QStringLiteral("https://w.example")),
              QStringLiteral("<a href=\"https://w.example\">https://w.example</a>"));
    EXPECT_EQ(DlgAbout::ProviderText(QStringLiteral("<b>"), QStringLiteral("https://x/\"y")),
              QStringLiteral("<a href=\"https://x/&quot;y\">&lt;b&gt;</a>"));
}

} // namespace
