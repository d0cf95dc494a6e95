/*
 * Tests the options sheet, a modal dialog whose tree of ten entries, one of them with two
 * children, selects among twelve pages held in a stack. Each page loads its controls from the
 * application settings when the sheet is built and writes them back to the settings in memory on
 * accept; reject writes nothing and undoes any live preview. The fixture sends the autostart entry
 * to a temporary folder and reads the settings file afresh to see what reached disk. Further tests
 * cover how stored values the sheet cannot show are opened, hot-key fields, tray-tip format boxes,
 * colour buttons, the online status line and database compaction.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <xcb/xcb.h>

#include "app/appsettings.h"
#include "app/autostartentry.h"
#include "events/widgets/ctrlsoundpicker.h"
#include "fixedclock.h"
#include "screenshot.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"
#include "ui/ctrlcolourbutton.h"
#include "ui/ctrlhotkeyedit.h"
#include "ui/dlgoptions.h"
#include "ui/globalhotkeys.h"
#include "ui/pageoptionsdesklet.h"
#include "ui/pageoptionsgeneral.h"
#include "ui/pageoptionsgraphics.h"
#include "ui/pageoptionshotkeys.h"
#include "ui/pageoptionsreminder.h"
#include "ui/pageoptionssevere.h"
#include "ui/pageoptionsthemes.h"
#include "ui/pageoptionstrayicon.h"
#include "ui/pageoptionstrayinfo.h"
#include "ui/pageoptionstraytips.h"
#include "ui/pageoptionsweather.h"
#include "ui/pageoptionsweathericons.h"
#include "uitestdatabase.h"
#include "weather/connectionstate.h"

namespace {

// One expected setting: section, key and the text it should hold.
struct Stored
{
    const char *section;
    const char *key;
    QString value;
};

// A sheet over a settings file and an autostart folder of its own.
class OptionsSheetTest : public ::testing::Test
{
protected:
    // Sends the autostart entry into the temporary folder, so the tests read and write it only
    // there.
    void SetUp() override
    {
        AutostartEntry::setDefaultPathForTests(
            m_config.filePath(QStringLiteral("autostart/tovalo.desktop")));
    }
    // Both overrides are process-wide, so they are cleared for the tests that follow.
    void TearDown() override
    {
        AutostartEntry::setDefaultPathForTests({});
        CtrlColourButton::setColourDialogForTests({});
    }

    static AppSettings &Settings() { return AppSettings::instance(); }
    QString SettingsPath() const { return m_database.folder() + QStringLiteral("/settings.ini"); }

    // What the settings file on disk holds (an empty value and none read the same); a key
    // "list:Name" stands for the newest entry of the list Name.
    QString OnDisk(const char *section, const char *key) const
    {
        // A fresh settings object over the same file sees only what Save wrote, not unsaved
        // changes in the shared instance.
        const AppSettings fresh(SettingsPath());
        return Value(fresh, section, key);
    }
    static QString InMemory(const char *section, const char *key)
    {
        return Value(Settings(), section, key);
    }
    static QString Value(const AppSettings &settings, const char *section, const char *key)
    {
        const QString name = QString::fromLatin1(key);
        // The five characters of "list:" are cut off to get the list name; value(0) gives an empty
        // string for an empty list.
        if (name.startsWith(QLatin1String("list:")))
            return settings.GetList(QString::fromLatin1(section), name.mid(5)).value(0);
        return settings.GetString(QString::fromLatin1(section), name);
    }

    // Opens a sheet, changes it, and closes it with OK (the settings then written) or Cancel.
    void RunSheet(const std::function<void(DlgOptions &)> &change, bool ok)
    {
        // A new sheet each run, so it loads from the settings as they stand.
        DlgOptions sheet;
        change(sheet);
        if (ok) {
            sheet.accept();
            // accept updates the shared settings in memory; Save then writes them to the file that
            // OnDisk reads.
            Settings().Save();
        } else {
            sheet.reject();
        }
    }

    // 5 March 2009 at 10:00:30.
    FixedClock m_clock{FixedClock::local(2009, 3, 5, 10, 0, 30)};
    UiTestDatabase m_database;
    // No scripted answers; tests check it is never asked.
    ScriptedPrompt m_prompt;
    // Holds the autostart folder for the fixture's lifetime.
    QTemporaryDir m_config;
};

TEST_F(OptionsSheetTest, TheTreeHoldsTheTwelvePagesInTheirOrder)
{
    DlgOptions sheet;
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Options"));
    EXPECT_TRUE(sheet.isModal());
    QStringList topLevel;
    for (int i = 0; i < sheet.tree()->topLevelItemCount(); ++i)
        topLevel.append(sheet.tree()->topLevelItem(i)->text(0));
    EXPECT_EQ(topLevel,
              QStringList({"General", "Weather", "Weather Icons", "Severe Weather", "Graphics",
                           "Themes", "Reminder", "Hot Keys", "Desklet", "Tray Icon"}));
    // Index 9 is Tray Icon, the parent of the last two pages.
    QTreeWidgetItem *tray = sheet.tree()->topLevelItem(9);
    ASSERT_EQ(tray->childCount(), 2);
    EXPECT_EQ(tray->child(0)->text(0), QStringLiteral("Tray Info"));
    EXPECT_EQ(tray->child(1)->text(0), QStringLiteral("Tray Tips"));
    // Ten entries plus two children make twelve pages.
    ASSERT_EQ(sheet.pages().size(), DlgOptions::PageCount);
    // Only OK and Cancel.
    const auto buttons = sheet.findChildren<QPushButton *>(Qt::FindDirectChildrenOnly);
    const auto box = sheet.findChild<QDialogButtonBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->buttons().size(), 2);
    EXPECT_TRUE(buttons.isEmpty());

    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    // Screenshot names, in page order.
    const char *names[] = {"general",  "weather",  "weathericons", "severe",
                           "graphics", "themes",   "reminder",     "hotkeys",
                           "desklet",  "trayicon", "trayinfo",     "traytips"};
    for (int page = 0; page < DlgOptions::PageCount; ++page) {
        // Choosing the entry shows its page.
        sheet.tree()->setCurrentItem(sheet.item(page));
        EXPECT_EQ(sheet.stack()->currentWidget(), sheet.pages().at(page));
        SaveScreenshot(&sheet, QStringLiteral("options-") + QString::fromLatin1(names[page]));
    }
}

TEST_F(OptionsSheetTest, EveryPageStoresItsKeysOnOkAndNothingOnCancel)
{
    // The sound and theme pickers ask the file chooser.
    struct Case
    {
        const char *page;
        std::function<void(DlgOptions &)> change;
        QList<Stored> stored;
    };
    const QList<Case> cases = {
        {"General",
         [](DlgOptions &s) { s.general()->moonBox()->setChecked(true); },
         {{"General", "MoonLocal", "1"}}},
        {"Weather",
         [](DlgOptions &s) {
             PageOptionsWeather &p = *s.weather();
             // 45 minutes is chosen from the list by its text.
             p.updateTimeList()->setCurrentText(QStringLiteral("45"));
             p.metricBox()->setChecked(true);
             p.startUpdateBox()->setChecked(false);
             p.hourlyList()->setCurrentIndex(2);
             // A cleared title is stored as "-"; titles and addresses are numbered from 01, so
             // index 2 is stored under 03.
             p.linkTitle(0)->clear();
             p.linkTitle(2)->setText(QStringLiteral("Maps"));
             p.linkUrl(2)->setText(QStringLiteral("https://maps.example/%loc%"));
         },
         {{"Weather", "UpdateTime", "45"},
          {"Weather", "Metric", "1"},
          {"Weather", "StartUpdate", "0"},
          {"Weather", "HourlyAction", "2"},
          {"Weather", "CustTitle01", "-"},
          {"Weather", "CustTitle03", "Maps"},
          {"Weather", "CustUrl03", "https://maps.example/%loc%"}}},
        {"Weather manual",
         [](DlgOptions &s) { s.weather()->updateTimeList()->setCurrentIndex(0); },
         {{"Weather", "UpdateTime", "0"}}},
        {"Weather source",
         [](DlgOptions &s) { s.weather()->sourceList()->setCurrentIndex(1); },
         {{"Weather", "Source", "provider"}}},
        {"Weather Icons",
         [](DlgOptions &s) {
             QComboBox *sets = s.weatherIcons()->setList();
             sets->setCurrentIndex(sets->findText(QStringLiteral("Line_Art")));
         },
         {{"Theme", "WeatherIcons", "Line_Art"}}},
        {"Severe Weather",
         [](DlgOptions &s) {
             PageOptionsSevere &p = *s.severe();
             p.deskletBox()->setChecked(false);
             // Blue, 0,0,255, is stored as the integer 16711680: red in the low byte, blue in the
             // third, 255 << 16.
             p.colourButton()->choose(MakeColour(0, 0, 255));
             p.popupBox()->setChecked(true);
             p.soundBox()->setChecked(false);
             // A chosen sound path is stored both as the current file and at the head of the sound
             // list.
             p.soundPicker()->setPath(QStringLiteral("/sounds/storm.wav"));
         },
         {{"Severe", "Desklet", "0"},
          {"Severe", "rgbDesklet", "16711680"},
          {"Severe", "Popup", "1"},
          {"Severe", "Sound", "0"},
          {"Severe", "SoundFile", "/sounds/storm.wav"},
          {"Severe", "list:SoundFile", "/sounds/storm.wav"}}},
        {"Graphics",
         [](DlgOptions &s) {
             PageOptionsGraphics &p = *s.graphics();
             // The four boxes are stored as StrikeoutPast, ShadeToday, ShadeNonMonth and
             // HighlightDow, in that order.
             p.box(0)->setChecked(true);
             p.box(1)->setChecked(false);
             p.box(2)->setChecked(false);
             p.box(3)->setChecked(false);
             p.qualityList()->setCurrentIndex(0);
         },
         {{"Graphics", "StrikeoutPast", "1"},
          {"Graphics", "ShadeToday", "0"},
          {"Graphics", "ShadeNonMonth", "0"},
          {"Graphics", "HighlightDow", "0"},
          {"Graphics", "Quality", "0"}}},
        {"Themes random",
         [](DlgOptions &s) { s.themes()->choice(1)->setChecked(true); },
         {{"Theme", "Type", "1"}}},
        {"Themes indicated",
         [](DlgOptions &s) {
             // Choice 0 stores Type 0 and keeps the path under General, Theme; choice 1 stores
             // Type 1.
             s.themes()->choice(0)->setChecked(true);
             s.themes()->themePath()->setText(QStringLiteral("/themes/Dusk.kzt"));
         },
         {{"Theme", "Type", "0"}, {"General", "Theme", "/themes/Dusk.kzt"}}},
        {"Reminder",
         [](DlgOptions &s) {
             PageOptionsReminder &p = *s.reminder();
             // Toggled so the value changes whatever it starts as; the expected "0" means it
             // starts checked.
             p.popupBox()->setChecked(!p.popupBox()->isChecked());
             p.oneLineBox()->setChecked(true);
             p.soundPicker()->setPath(QStringLiteral("/sounds/bell.wav"));
         },
         {{"Reminder", "Popup", "0"},
          {"Reminder", "OneLine", "1"},
          {"Reminder", "DefaultSound", "/sounds/bell.wav"},
          {"Reminder", "list:Sound", "/sounds/bell.wav"}}},
        {"Hot Keys",
         [](DlgOptions &s) {
             // Control+Alt+R is stored as "ca 82", the modifier letters, then the key's code.
             QTest::keyClick(s.hotKeys()->field(0), Qt::Key_R,
                             Qt::ControlModifier | Qt::AltModifier);
             // A bare key is taken with Control and Shift.
             QTest::keyClick(s.hotKeys()->field(1), Qt::Key_F5);
             // The same combination again: only the first keeps it.
             QTest::keyClick(s.hotKeys()->field(3), Qt::Key_R,
                             Qt::ControlModifier | Qt::AltModifier);
         },
         {{"System_HotKeys", "Open", "ca 82"},
          {"System_HotKeys", "Reminder", "cs 116"},
          {"System_HotKeys", "LockDesklet", ""},
          {"System_HotKeys", "UpdateWeather", ""}}},
        {"Desklet",
         [](DlgOptions &s) {
             PageOptionsDesklet &p = *s.desklet();
             p.enabledBox()->setChecked(false);
             p.lockBox()->setChecked(true);
             // Unchecked, the colour type is stored as 0.
             p.themeColourBox()->setChecked(false);
             // Red, 255,0,0, is stored as 255, in the same low-red order as the severe colour.
             p.colourButton()->choose(MakeColour(255, 0, 0));
             p.opacitySlider()->setValue(40);
         },
         {{"Desklet", "Enabled", "0"},
          {"Desklet", "Lock", "1"},
          {"Desklet", "ColorType", "0"},
          {"Desklet", "rgbBack", "255"},
          {"Desklet", "Translucency", "40"}}},
        {"Tray Icon",
         [](DlgOptions &s) {
             s.trayIcon()->minimiseBox()->setChecked(false);
             s.trayIcon()->closeBox()->setChecked(false);
             s.trayIcon()->enabledBox()->setChecked(false);
         },
         {{"TrayIcon", "Enabled", "0"},
          {"TrayIcon", "MinToTray", "0"},
          {"TrayIcon", "CloseToTray", "0"}}},
        {"Tray Info",
         [](DlgOptions &s) {
             s.trayInfo()->lineList(0)->setCurrentIndex(3);
             s.trayInfo()->lineList(1)->setCurrentIndex(5);
             // Tray info colours are stored as six hex digits, red first: 10,20,30 becomes 0A141E.
             s.trayInfo()->colourButton(0)->choose(MakeColour(0, 255, 0));
             s.trayInfo()->colourButton(1)->choose(MakeColour(10, 20, 30));
         },
         {{"TrayIcon", "Info1", "3"},
          {"TrayIcon", "Info2", "5"},
          {"TrayIcon", "rgbInfo1", "00FF00"},
          {"TrayIcon", "rgbInfo2", "0A141E"}}},
        {"Tray Tips",
         [](DlgOptions &s) { s.trayTips()->formatEdit()->setPlainText(QStringLiteral("%T\\n%L")); },
         {{"TrayIcon", "TipFormat", "%T\\n%L"}}},
    };
    // Each case runs three sheets: Cancel, OK, then OK untouched.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        // Disk values before the run, to compare against after Cancel.
        QStringList before;
        for (const Stored &s : c.stored)
            before.append(OnDisk(s.section, s.key));
        RunSheet(c.change, false);
        // Cancel leaves the shared settings unmarked as changed.
        EXPECT_FALSE(Settings().changed());
        for (qsizetype i = 0; i < c.stored.size(); ++i) {
            const Stored &s = c.stored.at(i);
            SCOPED_TRACE(s.key);
            EXPECT_EQ(OnDisk(s.section, s.key), before.at(i));
            // Memory and disk both keep the values from before.
            EXPECT_EQ(InMemory(s.section, s.key), before.at(i));
        }
        RunSheet(c.change, true);
        for (const Stored &s : c.stored) {
            SCOPED_TRACE(s.key);
            EXPECT_EQ(OnDisk(s.section, s.key), s.value);
        }
        // Opened again, the sheet shows what was stored: OK without a touch changes nothing.
        RunSheet([](DlgOptions &) {}, true);
        for (const Stored &s : c.stored) {
            SCOPED_TRACE(s.key);
            EXPECT_EQ(OnDisk(s.section, s.key), s.value);
        }
    }
}

TEST_F(OptionsSheetTest, StoredQualityOneShowsHighAndOkStoresTwo)
{
    // Opens as High, and OK stores High's value, 2, so the page counts as changed.
    Settings().SetInt("Graphics", "Quality", 1);
    DlgOptions sheet;
    EXPECT_EQ(sheet.graphics()->qualityList()->currentText(), QStringLiteral("High"));
    sheet.accept();
    EXPECT_EQ(Settings().GetString("Graphics", "Quality"), QStringLiteral("2"));
    EXPECT_TRUE(sheet.graphics()->changed());
}

TEST_F(OptionsSheetTest, AnAutostartEntryForAnotherPathOpensClearedAndOkReplacesIt)
{
    // Inside the temporary folder set in SetUp.
    const QString path = AutostartEntry::DefaultPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // An entry that runs a program from another path.
        file.write("[Desktop Entry]\nType=Application\nExec=/elsewhere/tovalo -min\n");
    }
    {
        DlgOptions sheet;
        // An entry for another path opens the box unchecked.
        EXPECT_FALSE(sheet.general()->startupBox()->isChecked());
        sheet.general()->startupBox()->setChecked(true);
        sheet.accept();
    }
    // OK wrote an entry that now counts as installed.
    EXPECT_TRUE(AutostartEntry().isInstalled());
    {
        DlgOptions sheet;
        EXPECT_TRUE(sheet.general()->startupBox()->isChecked());
        sheet.general()->startupBox()->setChecked(false);
        sheet.accept();
    }
    // Unchecking and OK removes the file.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(OptionsSheetTest, AnUnwritableAutostartFolderChangesNothingAndSaysNothing)
{
    // A file where the folder belongs.
    const QString folder = QFileInfo(AutostartEntry::DefaultPath()).absolutePath();
    {
        // Opening for writing creates an empty file, so no folder can be made there.
        QFile file(folder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        DlgOptions sheet;
        sheet.general()->startupBox()->setChecked(true);
        sheet.accept();
    }
    // The failure raises no prompt.
    EXPECT_TRUE(m_prompt.asked().isEmpty());
    DlgOptions again;
    // A new sheet finds no entry, so the box stays clear.
    EXPECT_FALSE(again.general()->startupBox()->isChecked());
}

TEST_F(OptionsSheetTest, TheOpacityPreviewIsUndoneByCancelAndNeverStored)
{
    Settings().SetInt("Desklet", "Translucency", 60);
    QList<int> previewed;
    int restored = 0;
    DlgOptions sheet;
    PageOptionsDesklet &page = *sheet.desklet();
    // Preview callbacks receive colour, translucency and colour type; only translucency is kept
    // here.
    page.setPreview([&](Colour, int translucency, int) { previewed.append(translucency); });
    page.setRestore([&] { ++restored; });
    EXPECT_EQ(page.opacitySlider()->value(), 60);
    EXPECT_EQ(page.opacityText()->text(), QStringLiteral("60%"));
    // Moving the slider previews at once, updates the percentage text and marks the page changed.
    page.opacitySlider()->setValue(30);
    EXPECT_EQ(page.opacityText()->text(), QStringLiteral("30%"));
    EXPECT_EQ(previewed, QList<int>({30}));
    EXPECT_TRUE(page.changed());
    sheet.reject();
    // reject calls the restore callback once and stores nothing.
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(Settings().GetString("Desklet", "Translucency"), QStringLiteral("60"));
}

TEST_F(OptionsSheetTest, TheDeskletPagesControlsFollowTheirRules)
{
    DlgOptions sheet;
    PageOptionsDesklet &page = *sheet.desklet();
    EXPECT_EQ(page.opacitySlider()->minimum(), 10);
    EXPECT_EQ(page.opacitySlider()->maximum(), 100);
    // Ticks every 25 across 10 to 100.
    EXPECT_EQ(page.opacitySlider()->tickInterval(), 25);
    // Theme-based colour by default: the colour button waits.
    EXPECT_TRUE(page.themeColourBox()->isChecked());
    EXPECT_FALSE(page.colourButton()->isEnabled());
    EXPECT_EQ(page.colourButton()->colour(), PageOptionsDesklet::DefaultBack);
    QList<int> types;
    // Only the colour type is kept.
    page.setPreview([&](Colour, int, int type) { types.append(type); });
    page.themeColourBox()->setChecked(false);
    EXPECT_TRUE(page.colourButton()->isEnabled());
    // Unchecking previews once with type 0, the value ColorType is stored as.
    EXPECT_EQ(types, QList<int>({0}));
}

TEST_F(OptionsSheetTest, ValuesTheSheetCannotShowOpenAsDefaultsAndOkWritesValidOnes)
{
    // Values out of range, malformed, naming an icon set that is missing, or in a section no page
    // reads.
    const Stored bad[] = {
        {"Weather", "UpdateTime", "-7"},
        {"Weather", "HourlyAction", "9"},
        {"Desklet", "Translucency", "500"},
        {"Desklet", "rgbBack", "zzzzzzzz"},
        {"Severe", "rgbDesklet", "#12345"},
        {"TrayIcon", "Info1", "42"},
        {"TrayIcon", "Info2", "-3"},
        {"TrayIcon", "rgbInfo1", "-1"},
        {"Theme", "Type", "7"},
        {"Graphics", "Quality", "-2"},
        {"System_HotKeys", "Open", "x y z"},
        {"Theme", "WeatherIcons", "Gone"},
        {"Unknown", "Whatever", "1"},
    };
    for (const Stored &s : bad)
        Settings().SetString(QString::fromLatin1(s.section), QString::fromLatin1(s.key), s.value);
    // Built after the bad values are in memory, so the pages load them.
    DlgOptions sheet;
    // Each bad value opens as the control's default, such as 30 minutes for the update time and 90
    // for opacity.
    EXPECT_EQ(sheet.weather()->updateTimeList()->currentText(), QStringLiteral("30"));
    EXPECT_EQ(sheet.weather()->hourlyList()->currentIndex(), 0);
    EXPECT_EQ(sheet.desklet()->opacitySlider()->value(), 90);
    EXPECT_EQ(sheet.trayInfo()->lineList(0)->currentIndex(), 1);
    EXPECT_EQ(sheet.trayInfo()->lineList(1)->currentIndex(), 0);
    EXPECT_TRUE(sheet.themes()->choice(0)->isChecked());
    EXPECT_EQ(sheet.graphics()->qualityList()->currentText(), QStringLiteral("High"));
    // An unreadable hot key opens empty.
    EXPECT_TRUE(sheet.hotKeys()->field(0)->text().isEmpty());
    // A set that is gone selects nothing.
    EXPECT_EQ(sheet.weatherIcons()->setList()->currentIndex(), -1);
    // accept writes what the controls show, so each bad value the sheet shows is replaced by a
    // valid one.
    sheet.accept();
    // The missing icon set and the unknown section keep their text: no control writes them.
    const Stored good[] = {
        {"Weather", "UpdateTime", "30"},
        {"Weather", "HourlyAction", "0"},
        {"Desklet", "Translucency", "90"},
        {"Desklet", "rgbBack", "16769728"},
        {"Severe", "rgbDesklet", "2105599"},
        {"TrayIcon", "Info1", "1"},
        {"TrayIcon", "Info2", "0"},
        {"TrayIcon", "rgbInfo1", "C0C0C0"},
        {"Theme", "Type", "0"},
        {"Graphics", "Quality", "2"},
        {"System_HotKeys", "Open", ""},
        {"Theme", "WeatherIcons", "Gone"},
        {"Unknown", "Whatever", "1"},
    };
    for (const Stored &s : good) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(Settings().GetString(QString::fromLatin1(s.section), QString::fromLatin1(s.key)),
                  s.value);
    }
}

TEST_F(OptionsSheetTest, TrayTipBoxesWriteTheFormatLanguage)
{
    // The format names wind and location, which check boxes 8 and 10.
    Settings().SetString("TrayIcon", "TipFormat", QStringLiteral("%Ws %L"));
    DlgOptions sheet;
    PageOptionsTrayTips &page = *sheet.trayTips();
    // Wind and Location are found in the format; the rest are not.
    for (int i = 0; i < PageOptionsTrayTips::BoxCount; ++i)
        EXPECT_EQ(page.box(i)->isChecked(), i == 8 || i == 10) << i;
    EXPECT_EQ(page.counter()->text(), QStringLiteral("0 / 128")); // no weather yet
    // Each checked box is clicked off, emptying the format.
    for (int i = 0; i < PageOptionsTrayTips::BoxCount; ++i) {
        if (page.box(i)->isChecked())
            page.box(i)->click();
    }
    page.box(2)->click(); // Conditions alone
    EXPECT_EQ(page.format(), QStringLiteral("%C"));
    // The parts of boxes 0 and 1 land before that of box 2, in box order rather than click order.
    page.box(0)->click();
    page.box(1)->click();
    // The "\\n" in the source is a backslash and an n in the text, not a line break.
    EXPECT_EQ(page.format(), QString::fromUtf8("%T°%t  (%F°%t)\\n%C"));
    sheet.accept();
    EXPECT_EQ(Settings().GetString("TrayIcon", "TipFormat"),
              QString::fromUtf8("%T°%t  (%F°%t)\\n%C"));
}

TEST_F(OptionsSheetTest, ClearingTheTrayIconFoldsItsPagesAndDisablesItsBoxes)
{
    DlgOptions sheet;
    PageOptionsTrayIcon &page = *sheet.trayIcon();
    // Index 9 is the Tray Icon entry.
    QTreeWidgetItem *item = sheet.item(9);
    EXPECT_TRUE(item->isExpanded());
    // Clearing folds the entry over its two child pages and disables its other boxes.
    page.enabledBox()->click();
    EXPECT_FALSE(item->isExpanded());
    EXPECT_FALSE(page.minimiseBox()->isEnabled());
    EXPECT_FALSE(page.closeBox()->isEnabled());
    page.enabledBox()->click();
    EXPECT_TRUE(item->isExpanded());
    EXPECT_TRUE(page.closeBox()->isEnabled());
}

TEST_F(OptionsSheetTest, HotKeyResetAndClearWorkOnTheField)
{
    // "cs 82" is Control+Shift+R.
    Settings().SetString("System_HotKeys", "Reminder", QStringLiteral("cs 82"));
    DlgOptions sheet;
    PageOptionsHotKeys &page = *sheet.hotKeys();
    ASSERT_TRUE(page.field(1)->hotKey().has_value());
    // Clear empties both the key and the shown text.
    page.clearButton(1)->click();
    EXPECT_FALSE(page.field(1)->hotKey().has_value());
    EXPECT_TRUE(page.field(1)->text().isEmpty());
    // Reset gives Control+Shift+R.
    page.resetButton(1)->click();
    EXPECT_EQ(page.field(1)->hotKey(), (HotKey{HotKey::Control | HotKey::Shift, 'R'}));
    EXPECT_FALSE(page.field(1)->text().isEmpty());
    // A modifier alone is no key.
    QTest::keyClick(page.field(1), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(page.field(1)->hotKey(), (HotKey{HotKey::Control | HotKey::Shift, 'R'}));
}

TEST_F(OptionsSheetTest, ClearedHotKeysStoreEmptyTextsAndGrabNothing)
{
    const char *keys[] = {"Open", "Reminder", "LockDesklet", "UpdateWeather"};
    const char *texts[] = {"cs 79", "cs 82", "cs 76", "cs 87"};
    // Each command gets a key first, so clearing has something to remove.
    for (int i = 0; i < 4; ++i)
        Settings().SetString("System_HotKeys", keys[i], QString::fromLatin1(texts[i]));
    RunSheet(
        [](DlgOptions &s) {
            // One clear button per hot-key field.
            for (int i = 0; i < HotKeyText::Count; ++i)
                s.hotKeys()->clearButton(i)->click();
        },
        true);
    for (const char *key : keys)
        EXPECT_EQ(OnDisk("System_HotKeys", key), QString()) << key;

    // Under a real X server: the keys registered from these settings are none.
    if (!std::getenv("DISPLAY"))
        return;
    // xcb_connect returns a connection object even on failure; it is checked for an error and
    // freed with xcb_disconnect either way.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        GlobalHotKeys hotKeys(connection);
        // Registers from the settings just saved; none has a key, so none is registered.
        hotKeys.RegisterFromSettings();
        for (int i = 0; i < HotKeyText::Count; ++i)
            EXPECT_FALSE(hotKeys.isRegistered(GlobalHotKeys::CommandFor(i)));
    }
    xcb_disconnect(connection);
}

TEST_F(OptionsSheetTest, TheWeatherIconsPageShowsSamplesOfTheChosenSet)
{
    DlgOptions sheet;
    PageOptionsWeatherIcons &page = *sheet.weatherIcons();
    QComboBox *sets = page.setList();
    EXPECT_GE(sets->count(), 2);
    // The set the sheet opens on here.
    EXPECT_EQ(sets->currentText(), QStringLiteral("Option_04"));
    EXPECT_FALSE(page.sample(0).isNull());
    // Kept to show that switching sets changes the sample.
    const QImage first = page.sample(0);
    sets->setCurrentIndex(sets->findText(QStringLiteral("Line_Art")));
    EXPECT_FALSE(page.sample(0).isNull());
    EXPECT_NE(page.sample(0), first);
}

TEST_F(OptionsSheetTest, ThemeBrowseAndTheRadioRule)
{
    ScriptedFileChooser chooser({QStringLiteral("/themes/Night.kzt")});
    DlgOptions sheet;
    PageOptionsThemes &page = *sheet.themes();
    // Random themes disable the path and the browse button.
    page.choice(1)->click();
    EXPECT_FALSE(page.themePath()->isEnabled());
    EXPECT_FALSE(page.browseButton()->isEnabled());
    page.choice(0)->click();
    EXPECT_TRUE(page.browseButton()->isEnabled());
    // Browse takes the chooser's scripted answer.
    page.browseButton()->click();
    EXPECT_EQ(page.themePath()->text(), QStringLiteral("/themes/Night.kzt"));
    ASSERT_EQ(chooser.asked().size(), 1);
    EXPECT_EQ(chooser.asked().at(0).title, QStringLiteral("Open Theme"));
    EXPECT_EQ(chooser.asked().at(0).filters.size(), 5);
}

TEST_F(OptionsSheetTest, ColourButtonsOfferTwentyColoursAndOther)
{
    CtrlColourButton button;
    // The palette menu holds PaletteSize swatch buttons and an Other button.
    QMenu *palette = button.palette();
    const auto swatches = palette->findChildren<QToolButton *>();
    EXPECT_EQ(swatches.size(), CtrlColourButton::PaletteSize);
    QList<Colour> chosen;
    // Records each colourChosen emission.
    QObject::connect(&button, &CtrlColourButton::colourChosen, &button,
                     [&](Colour colour) { chosen.append(colour); });
    palette->findChild<QToolButton *>(QStringLiteral("paletteColour5"))->click();
    EXPECT_EQ(button.colour(), CtrlColourButton::Palette()[5]);
    // Replaces the colour dialog; TearDown clears the override.
    CtrlColourButton::setColourDialogForTests(
        [](const QColor &, QWidget *) { return QColor(1, 2, 3); });
    palette->findChild<QPushButton *>(QStringLiteral("paletteOther"))->click();
    EXPECT_EQ(button.colour(), MakeColour(1, 2, 3));
    // Cancel in the colour dialog keeps the colour.
    CtrlColourButton::setColourDialogForTests([](const QColor &, QWidget *) { return QColor(); });
    // An invalid colour from the dialog keeps the colour and emits nothing, so only two colours
    // are recorded.
    button.chooseOther();
    EXPECT_EQ(chosen, QList<Colour>({CtrlColourButton::Palette()[5], MakeColour(1, 2, 3)}));
    palette->show();
    SaveScreenshot(palette, QStringLiteral("options-colourpalette"));
}

TEST_F(OptionsSheetTest, TheOnlineStatusLineIsFilledAndRefreshed)
{
    // Forces the connection state on.
    ConnectionState::setOverrideForTests(true);
    DlgOptions sheet;
    PageOptionsGeneral &page = *sheet.general();
    EXPECT_TRUE(page.statusLine()->text().startsWith(QStringLiteral("Online Status: On")));
    EXPECT_TRUE(page.statusTimer().isActive());
    // The status is refreshed every five seconds.
    EXPECT_EQ(page.statusTimer().interval(), 5000);
    ConnectionState::setOverrideForTests(false);
    // Refreshed by hand rather than waiting for the timer.
    page.RefreshStatus();
    EXPECT_TRUE(page.statusLine()->text().startsWith(QStringLiteral("Online Status: Off")));
    // nullopt removes the override for later tests.
    ConnectionState::setOverrideForTests(std::nullopt);
}

TEST_F(OptionsSheetTest, CompactDatabaseRewritesTheDatabaseInUseAndReopensIt)
{
    // The database file sits in the test folder, where the temporary file is looked for below.
    const QString file = m_database.folder() + QStringLiteral("/calendar.kzd");
    Settings().SetString("General", "Database", file);
    UiTestDatabase::StoreNote(QDate(2009, 3, 5), QStringLiteral("Dentist"));
    DlgOptions sheet;
    // Compacting raises no prompt and leaves the same file open with its note intact.
    sheet.general()->compactButton()->click();
    EXPECT_TRUE(m_prompt.asked().isEmpty());
    EXPECT_TRUE(DbBase::IsOpen());
    EXPECT_EQ(DbBase::OpenPath(), file);
    EXPECT_FALSE(QFile::exists(m_database.folder() + QStringLiteral("/temp.xxx")));
    EXPECT_EQ(UiTestDatabase::StoredNote(QDate(2009, 3, 5)), QStringLiteral("Dentist"));
    // No busy cursor is left behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
