// The "Print Calendar" dialog: what it shows, what each button stores and how it ends.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "../displaysettings.h"
#include "dialogtesting.h"
#include "display/printsettings.h"
#include "display/widgets/dlgprintcalsetup.h"
#include "screenshot.h"

namespace {

// Object names of the seven switch boxes. The second test toggles each one, so afterwards every
// stored switch should be the opposite of its default.
const char *const Boxes[] = {"weather", "moon",      "events", "eventIcons",
                             "notes",   "reminders", "center"};

// Returns null when the dialog has no QCheckBox child with that object name, which is why the
// first test asserts on the result before dereferencing it.
QCheckBox *Box(QDialog &dialog, const char *name)
{
    return dialog.findChild<QCheckBox *>(QLatin1String(name));
}

TEST(DlgPrintCalSetup, OpensWithTheStoredSwitches)
{
    TestSettings settings;
    // The constructor takes a callable that the Printer... button runs (see the second test); an
    // empty one is enough here because no button is clicked.
    DlgPrintCalSetup dialog({});
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("dlg-print-calendar"));
    EXPECT_EQ(dialog.windowTitle(), "Print Calendar");
    EXPECT_EQ(dialog.findChild<QLabel *>("text")->text(), "Print the following calendar items:");
    // With fresh settings, weather forecasts and centring start unchecked and the other five boxes
    // start checked; the second test uses these same defaults as its "untouched" pattern.
    const struct
    {
        const char *name;
        const char *text;
        bool checked;
    } boxes[] = {
        {"weather", "Weather Forecasts", false},
        {"moon", "Moon Phases", true},
        {"events", "Events", true},
        {"eventIcons", "Event Icons", true},
        {"notes", "Notes", true},
        {"reminders", "Reminders", true},
        {"center", "Center calendar on page", false},
    };
    for (const auto &b : boxes) {
        ASSERT_TRUE(Box(dialog, b.name)) << b.name;
        EXPECT_EQ(Box(dialog, b.name)->text(), QLatin1String(b.text));
        EXPECT_EQ(Box(dialog, b.name)->isChecked(), b.checked) << b.name;
    }
    // Captions are matched as a set, so this checks that each named button carries one of the four
    // captions, not which button carries which.
    const QStringList buttons = {"Print...", "Preview...", "Printer...", "Close"};
    for (const char *name : {"print", "preview", "printer", "close"})
        EXPECT_TRUE(buttons.contains(dialog.findChild<QPushButton *>(name)->text())) << name;
    EXPECT_TRUE(dialog.findChild<QPushButton *>("print")->isDefault());

    // Stored switches open as stored.
    PrintSettings stored;
    stored.weather = true;
    stored.notes = false;
    stored.center = true;
    stored.Store();
    // A dialog built after Store shows the stored switches without being shown, so it reads the
    // settings when it is constructed.
    DlgPrintCalSetup again({});
    EXPECT_TRUE(Box(again, "weather")->isChecked());
    EXPECT_FALSE(Box(again, "notes")->isChecked());
    EXPECT_TRUE(Box(again, "center")->isChecked());
    EXPECT_TRUE(MnemonicClashes(&again).isEmpty());
}

TEST(DlgPrintCalSetup, EachButtonStoresOrNotAndEndsItsWay)
{
    // stores says whether the switches reach the settings, staysOpen whether the dialog is still
    // visible, result the expected dialog result once it closes, and setups how often the callback
    // runs.
    const struct
    {
        const char *button;
        bool stores;
        bool staysOpen;
        int result;
        int setups;
    } cases[] = {
        {"print", true, false, DlgPrintCalSetup::PrintChosen, 0},
        {"preview", true, false, DlgPrintCalSetup::PreviewChosen, 0},
        {"printer", true, true, 0, 1},
        {"close", false, false, DlgPrintCalSetup::Closed, 0},
    };
    for (const auto &c : cases) {
        // Settings are created anew for each case, because the close case expects every switch to
        // still be at its default after three earlier cases have stored flipped values.
        TestSettings settings;
        int setups = 0;
        bool storedAtSetup = false;
        // Besides counting calls, the callback reads the stored weather switch at the moment it
        // runs. For Printer... that read must already see true, so the switches are stored before
        // the callback is called.
        DlgPrintCalSetup dialog([&] {
            ++setups;
            storedAtSetup = PrintSettings::Read().weather;
        });
        dialog.show();
        // Every switch turned over.
        for (const char *name : Boxes)
            Box(dialog, name)->toggle();
        dialog.findChild<QPushButton *>(c.button)->click();
        EXPECT_EQ(dialog.isVisible(), c.staysOpen) << c.button;
        // The printer case leaves the dialog open, so its result is not checked.
        if (!c.staysOpen) {
            EXPECT_EQ(dialog.result(), c.result) << c.button;
        }
        EXPECT_EQ(setups, c.setups) << c.button;
        EXPECT_EQ(storedAtSetup, c.setups > 0) << c.button;
        const PrintSettings read = PrintSettings::Read();
        const PrintSettings defaults;
        // flipped needs every field to differ from a default-constructed PrintSettings. untouched
        // needs the default pattern from the first test (weather and center off, the rest on).
        // Each case expects exactly one of the two to hold.
        const bool flipped = read.weather != defaults.weather && read.moon != defaults.moon &&
                             read.events != defaults.events &&
                             read.eventIcons != defaults.eventIcons &&
                             read.notes != defaults.notes && read.reminders != defaults.reminders &&
                             read.center != defaults.center;
        const bool untouched = !read.weather && read.moon && read.events && read.eventIcons &&
                               read.notes && read.reminders && !read.center;
        EXPECT_EQ(flipped, c.stores) << c.button;
        EXPECT_EQ(untouched, !c.stores) << c.button;
        // Moon is on by default and toggled off, so a store writes 0 under Print/Moon. The
        // fallback -1 comes back only when the key is missing, which proves that Close wrote
        // nothing.
        EXPECT_EQ(
            AppSettings::instance().GetInt(QStringLiteral("Print"), QStringLiteral("Moon"), -1),
            c.stores ? 0 : -1)
            << c.button;
    }
}

} // namespace
