/*
 * Drive a Desklet, and a DeskletHolder that creates and places one, through button clicks,
 * commands, refresh calls and Qt events, then check its labels, visible controls, window mask and
 * flags, rendered pixels, the Desklet settings group and what it posts to Notifications. Each test
 * builds its desklet through Make, which constructs it with a callback answering whether window
 * opacity is supported and then runs Initialise. Tests that store a note or to-do item behind the
 * desklet's back call RefreshNote or RefreshTodo before checking what it shows. The reminder
 * schedule and the theme are shared instances that the fixture replaces or destroys around each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "../../ui/widgets/uitestdatabase.h"
#include "../../ui/widgets/weatherfixture.h"
#include "app/appconstants.h"
#include "app/appsettings.h"
#include "app/notifications.h"
#include "display/deskletcolours.h"
#include "display/deskletday.h"
#include "display/themedata.h"
#include "display/widgets/desklet.h"
#include "display/widgets/deskletholder.h"
#include "events/reminderschedule.h"
#include "fixedclock.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "weather/weatherdata.h"

namespace {

// Three letters stand for calendar, weather and to-do list, each a dash when off; {true, false,
// true} gives "C-T". The name serves both the checks and the screenshot names.
std::string Name(const DeskletParts &parts)
{
    return std::string(parts.calendar ? "C" : "-") + (parts.weather ? "W" : "-") +
           (parts.todo ? "T" : "-");
}

// A desklet over a fresh database, settings and the weather fixture (Lakeview, OR, with an
// active alert) on 1 June 2024, the fixture's first forecast day.
class DeskletTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The schedule reads m_events, which no test fills, through a lambda that captures this;
        // TearDown removes the schedule while the fixture still exists.
        ReminderSchedule::setInstanceForTests(std::make_unique<ReminderSchedule>(
            [this]() -> const QList<EventRecord> & { return m_events; }));
    }
    void TearDown() override
    {
        // The holder and the desklet go first, before the schedule is removed and the theme
        // destroyed, so neither outlives those shared instances.
        m_holder.reset();
        m_desklet.reset();
        ReminderSchedule::setInstanceForTests(nullptr);
        ThemeData::Destroy();
    }

    static AppSettings &Settings() { return AppSettings::instance(); }
    // The desklet keeps its state as strings in the Desklet group; ShowCalendar, for instance,
    // holds "1" or "0".
    static QString Setting(const char *key)
    {
        return Settings().GetString(QStringLiteral("Desklet"), QString::fromLatin1(key));
    }
    static void Set(const char *key, const QString &value)
    {
        Settings().SetString(QStringLiteral("Desklet"), QString::fromLatin1(key), value);
    }

    // Replacing m_desklet destroys the earlier desklet, so a reference from an earlier Make must
    // not be used after a later one. The callback answers whether the desktop supports window
    // opacity.
    Desklet &Make(bool opacitySupported = true)
    {
        m_desklet = std::make_unique<Desklet>([opacitySupported] { return opacitySupported; });
        m_desklet->Initialise();
        return *m_desklet;
    }

    // Completion is a percentage string, and "100%" shows as a checked item.
    static void AddTodo(const char *text, const char *completion = "0%")
    {
        TodoItem item;
        item.desc = QString::fromLatin1(text);
        item.completion = QString::fromLatin1(completion);
        // On failure the ASSERT leaves only this helper, and the test goes on.
        ASSERT_TRUE(TodoList::instance().Add(item));
    }

    static void Focus(QWidget *widget, QEvent::Type type)
    {
        // The event is sent straight to the widget, so the desklet sees the focus change without
        // any window becoming active.
        QFocusEvent event(type, Qt::OtherFocusReason);
        QApplication::sendEvent(widget, &event);
    }

    template <typename T> static T *Child(const Desklet &desklet, const char *name)
    {
        // A missing child records a failure and is returned as null.
        T *found = desklet.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static QImage Picture(Desklet &desklet)
    {
        // The transparent fill means anything the desklet does not paint reads as transparent.
        QImage image(desklet.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        desklet.render(&image);
        return image;
    }

    const QDate m_today{2024, 6, 1};
    // The clock is set to noon and thirty seconds on m_today, so Day() starts at m_today.
    FixedClock m_clock{FixedClock::local(2024, 6, 1, 12, 0, 30)};
    UiTestDatabase m_database;
    WeatherFixture m_weather;
    ScriptedPrompt m_prompt;
    QList<EventRecord> m_events;
    std::unique_ptr<Desklet> m_desklet;
    std::unique_ptr<DeskletHolder> m_holder;
};

TEST_F(DeskletTest, ShowsTodayWithItsWeatherNoteAndToDoItems)
{
    AddTodo("Buy stamps");
    AddTodo("Water the plants", "100%");
    Desklet &desklet = Make();
    EXPECT_EQ(desklet.Day(), m_today);
    EXPECT_EQ(Child<QLabel>(desklet, "weekday")->text(),
              QLocale::system().toString(m_today, QLocale::LongFormat));
    EXPECT_EQ(Child<QLabel>(desklet, "temperature")->text(),
              QStringLiteral(u"72\u00B0 (70\u00B0) F"));
    EXPECT_EQ(Child<QLabel>(desklet, "conditions")->text(), QStringLiteral("Partly Sunny"));
    EXPECT_EQ(Child<QLabel>(desklet, "location")->text(), QStringLiteral("Lakeview, OR"));
    // With no note stored, the editor shows the placeholder text.
    EXPECT_EQ(desklet.noteEditor()->toPlainText(), QStringLiteral("(Daily Notes)"));
    ASSERT_EQ(desklet.todoList()->topLevelItemCount(), 2);
    // Column 1 holds the description and column 0 the check box; the "100%" item is the checked
    // one.
    EXPECT_EQ(desklet.todoList()->topLevelItem(0)->text(1), QStringLiteral("Buy stamps"));
    EXPECT_EQ(desklet.todoList()->topLevelItem(1)->checkState(0), Qt::Checked);
    SaveScreenshot(&desklet, QStringLiteral("desklet-today"));

    // The arrows move the day; a day without a forecast says so.
    Child<QPushButton>(desklet, "nextButton")->click();
    EXPECT_EQ(desklet.Day(), m_today.addDays(1));
    EXPECT_EQ(Child<QDateEdit>(desklet, "datePicker")->date(), m_today.addDays(1));
    // This is the next day's forecast from the weather fixture.
    EXPECT_EQ(Child<QLabel>(desklet, "conditions")->text(), QStringLiteral("A shower"));
    // Two steps back from tomorrow reach the day before today, which has no forecast, so no
    // temperature and no picture show.
    Child<QPushButton>(desklet, "prevButton")->click();
    Child<QPushButton>(desklet, "prevButton")->click();
    EXPECT_EQ(Child<QLabel>(desklet, "temperature")->text(), QStringLiteral("Data n/a"));
    EXPECT_TRUE(Child<QLabel>(desklet, "picture")->pixmap().isNull());
    // Setting the date picker moves the desklet to that day as well.
    Child<QDateEdit>(desklet, "datePicker")->setDate(m_today.addDays(2));
    EXPECT_EQ(desklet.Day(), m_today.addDays(2));
}

TEST_F(DeskletTest, EachCombinationOfPartsShowsItsControlsInARoundedRegion)
{
    // With auto-hide off, what shows depends only on the parts asked for, not on their content.
    Set("AutoHide", QStringLiteral("0"));
    AddTodo("Buy stamps");
    // A note and a to-do item give the calendar and the list content whichever parts show.
    UiTestDatabase::StoreNote(m_today, QStringLiteral("Dentist at 10"));
    Desklet &desklet = Make();
    // From nothing (which shows everything) through every combination.
    for (int bits = 0; bits < 8; ++bits) {
        // Bit 4 asks for the calendar, bit 2 for the weather and bit 1 for the list; bits = 5 asks
        // for "C-T".
        const DeskletParts asked{bool(bits & 4), bool(bits & 2), bool(bits & 1)};
        // Every check below compares against the normalised parts, not the ones asked for.
        const DeskletParts shown = asked.Normalised();
        SCOPED_TRACE(Name(asked));
        desklet.SetParts(asked);
        EXPECT_EQ(Name(desklet.Parts()), Name(shown));
        // The stored settings follow the parts shown, not the parts asked for.
        EXPECT_EQ(Setting("ShowCalendar"), shown.calendar ? u"1" : u"0");
        EXPECT_EQ(Setting("ShowWeather"), shown.weather ? u"1" : u"0");
        EXPECT_EQ(Setting("ShowTodo"), shown.todo ? u"1" : u"0");
        EXPECT_EQ(desklet.noteEditor()->isVisibleTo(&desklet), shown.calendar);
        EXPECT_EQ(Child<QLabel>(desklet, "temperature")->isVisibleTo(&desklet), shown.weather);
        EXPECT_EQ(desklet.todoList()->isVisibleTo(&desklet), shown.todo);
        // VisibleRegion is in window coordinates, the same ones the mask uses.
        const QRect region = desklet.VisibleRegion();
        const QRegion mask = desklet.mask();
        EXPECT_TRUE(mask.contains(region.center()));
        // The corners are rounded off; outside the region nothing shows.
        EXPECT_FALSE(mask.contains(region.topLeft()));
        EXPECT_FALSE(mask.contains(region.bottomRight()));
        // The point five pixels to the left is checked only when the region leaves that room.
        if (region.left() > 0) {
            EXPECT_FALSE(mask.contains(QPoint(region.left() - 5, region.center().y())));
        }
        // The window takes the layout's window size for each combination.
        EXPECT_EQ(desklet.size(), desklet.Layout().WindowRect().size());
        SaveScreenshot(&desklet,
                       QStringLiteral("desklet-parts-") + QString::fromStdString(Name(asked)));
    }
}

TEST_F(DeskletTest, AutoHideKeepsTheWeatherAndShowsOnlyWhatHasContent)
{
    // Auto-hide is left at its default, which this test shows to be on.
    Desklet &desklet = Make();
    // Neither note nor to-do item: only the weather, once the desklet is not active.
    EXPECT_EQ(Name(desklet.Parts()), "-W-");
    // The note is stored behind the desklet's back, and RefreshNote makes it read the note again.
    UiTestDatabase::StoreNote(m_today, QStringLiteral("Dentist"));
    desklet.RefreshNote();
    EXPECT_EQ(Name(desklet.Parts()), "CW-");
    AddTodo("Buy stamps");
    desklet.RefreshTodo();
    EXPECT_EQ(Name(desklet.Parts()), "CWT");

    // Shown by hand, the calendar goes again when the desklet is left.
    ASSERT_TRUE(TodoList::instance().Delete({TodoList::instance().Items().front().id}));
    // With its only item deleted, the list has nothing to show.
    desklet.RefreshTodo();
    EXPECT_EQ(Name(desklet.Parts()), "CW-");
    // Storing an empty note leaves the day without one.
    UiTestDatabase::StoreNote(m_today, QString());
    desklet.RefreshNote();
    EXPECT_EQ(Name(desklet.Parts()), "-W-");
    desklet.RunCommand(Desklet::ShowCalendarCommand);
    EXPECT_EQ(Name(desklet.Parts()), "CW-");
    // An ActivationChange event stands for leaving the desklet here; with auto-hide on, the empty
    // calendar shown by hand goes.
    QEvent deactivated(QEvent::ActivationChange);
    QApplication::sendEvent(&desklet, &deactivated);
    EXPECT_EQ(Name(desklet.Parts()), "-W-");
    AddTodo("Buy stamps");
    desklet.RefreshTodo();

    // Off: the calendar and the list come back whatever they hold; on again applies at once.
    UiTestDatabase::StoreNote(m_today, QString());
    ASSERT_TRUE(TodoList::instance().Delete({TodoList::instance().Items().front().id}));
    desklet.RefreshTodo();
    desklet.RefreshNote();
    EXPECT_EQ(Name(desklet.Parts()), "-W-");
    // The command toggles auto-hide and writes the setting at once.
    desklet.RunCommand(Desklet::AutoHideCommand);
    EXPECT_FALSE(desklet.AutoHide());
    EXPECT_EQ(Setting("AutoHide"), u"0");
    EXPECT_EQ(Name(desklet.Parts()), "CWT");
    // Once auto-hide is switched on again, empty parts hide without waiting for a refresh.
    desklet.RunCommand(Desklet::AutoHideCommand);
    EXPECT_EQ(Name(desklet.Parts()), "-W-");
    SaveScreenshot(&desklet, QStringLiteral("desklet-auto-hidden"));
}

TEST_F(DeskletTest, TheNoteIsStoredOnFocusLossButNeverThePlaceholder)
{
    // Auto-hide is off so the note editor stays shown while it is empty.
    Set("AutoHide", QStringLiteral("0"));
    Desklet &desklet = Make();
    QPlainTextEdit *note = desklet.noteEditor();
    // The spy counts every notification posted while the test runs.
    QSignalSpy posted(&Notifications::instance(), &Notifications::notified);

    // In and out again without typing: nothing is written.
    Focus(note, QEvent::FocusIn);
    // Focusing the editor clears the placeholder, and leaving it untouched puts the placeholder
    // back.
    EXPECT_TRUE(note->toPlainText().isEmpty());
    Focus(note, QEvent::FocusOut);
    EXPECT_EQ(note->toPlainText(), QStringLiteral("(Daily Notes)"));
    // Events are processed before checking, so anything the focus loss queued has run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(UiTestDatabase::StoredNote(m_today).isEmpty());
    EXPECT_TRUE(posted.isEmpty());

    Focus(note, QEvent::FocusIn);
    note->setPlainText(QStringLiteral("Dentist at 10"));
    Focus(note, QEvent::FocusOut);
    QCoreApplication::processEvents();
    EXPECT_EQ(UiTestDatabase::StoredNote(m_today), QStringLiteral("Dentist at 10"));
    ASSERT_EQ(posted.size(), 1);
    // A stored note is announced once, as DataChanged.
    EXPECT_EQ(posted.at(0).at(0).toInt(), int(Notify::DataChanged));

    // A note from elsewhere shows; one typed in the desklet is not overwritten while typed.
    UiTestDatabase::StoreNote(m_today.addDays(1), QStringLiteral("Dinner"));
    // ShowDay loads the stored note of the day it moves to.
    desklet.ShowDay(m_today.addDays(1));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Dinner"));
    UiTestDatabase::StoreNote(m_today.addDays(1), QStringLiteral("Dinner at eight"));
    // RefreshNote reads the stored note again and shows the newer text.
    desklet.RefreshNote();
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Dinner at eight"));

    // A stored note that reads like the placeholder is left alone.
    UiTestDatabase::StoreNote(m_today.addDays(2), QStringLiteral("(Daily Notes)"));
    // This day's stored note reads like the placeholder; typing that same text must store nothing
    // and post nothing.
    desklet.ShowDay(m_today.addDays(2));
    posted.clear();
    Focus(note, QEvent::FocusIn);
    note->setPlainText(QStringLiteral("(Daily Notes)"));
    Focus(note, QEvent::FocusOut);
    QCoreApplication::processEvents();
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(DeskletTest, ANoteTheDatabaseRefusesStaysInTheEditorAndIsReportedOnce)
{
    Set("AutoHide", QStringLiteral("0"));
    Desklet &desklet = Make();
    QPlainTextEdit *note = desklet.noteEditor();
    // Closing the database makes every store of the note fail.
    DbBase::Close();
    // The note fails to store twice in a row: the typed text stays each time, but the prompt is
    // asked only once.
    for (int i = 0; i < 2; ++i) {
        Focus(note, QEvent::FocusIn);
        note->setPlainText(QStringLiteral("Dentist at 10"));
        Focus(note, QEvent::FocusOut);
        QCoreApplication::processEvents();
        EXPECT_EQ(note->toPlainText(), QStringLiteral("Dentist at 10"));
    }
    EXPECT_EQ(m_prompt.asked().size(), 1);
}

TEST_F(DeskletTest, CheckingAToDoItemStoresItAndTellsTheMainWindow)
{
    AddTodo("Buy stamps");
    Desklet &desklet = Make();
    QSignalSpy posted(&Notifications::instance(), &Notifications::notified);
    // Checking the box stores the item as complete at once, with no refresh needed.
    desklet.todoList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(TodoList::instance().Items().front().IsComplete());
    QCoreApplication::processEvents();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.at(0).at(0).toInt(), int(Notify::TodoItemChanged));
    desklet.RefreshTodo();
    desklet.todoList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // Unchecking stores the completion as "0%".
    EXPECT_EQ(TodoList::instance().Items().front().completion, QStringLiteral("0%"));
}

TEST_F(DeskletTest, ColoursFollowTheSettingsTheThemeAndTheAlert)
{
    Set("AutoHide", QStringLiteral("0"));
    // The severe colour is off for now, so the fixture's alert does not colour the desklet yet.
    Settings().SetString(QStringLiteral("Severe"), QStringLiteral("Desklet"), QStringLiteral("0"));
    // ColorType 0 takes the background from rgbBack, which is stored as the colour's number.
    Set("ColorType", QStringLiteral("0"));
    Set("rgbBack", QString::number(MakeColour(0, 0, 128)));
    Desklet &desklet = Make();
    EXPECT_EQ(desklet.BackColour(), MakeColour(0, 0, 128));
    const QImage dark = Picture(desklet);
    // The left margin beside the note editor shows the bare background.
    const QPoint margin(
        3, desklet.Layout().ControlRect(DeskletLayout::Control::NoteEditor).center().y());
    // x = 3 lies in the margin left of the note editor, at the editor's middle height.
    EXPECT_EQ(dark.pixelColor(margin), QColor(0, 0, 128));
    // On this dark background the text is white.
    EXPECT_EQ(desklet.palette().color(QPalette::WindowText), QColor(Qt::white));
    SaveScreenshot(dark, QStringLiteral("desklet-dark"));

    // Not a number: the default colour, with black text.
    Set("rgbBack", QStringLiteral("blue"));
    // A value that is not a number falls back to the default colour, with black text.
    desklet.LoadColours();
    EXPECT_EQ(desklet.BackColour(), DeskletColours::DefaultBack);
    EXPECT_EQ(desklet.palette().color(QPalette::WindowText), QColor(Qt::black));

    // The theme's base colour.
    Set("ColorType", QStringLiteral("1"));
    // ColorType 1 takes the theme's base colour instead.
    TheTheme().SetBaseColour(MakeColour(40, 120, 40));
    desklet.LoadColours();
    EXPECT_EQ(desklet.BackColour(), MakeColour(40, 120, 40));

    // The fixture's alert turns it red while the severe colour is on.
    Settings().SetString(QStringLiteral("Severe"), QStringLiteral("Desklet"), QStringLiteral("1"));
    // RefreshWeather reads the alert again; with the severe colour on, the background becomes the
    // default severe colour.
    desklet.RefreshWeather();
    EXPECT_EQ(desklet.BackColour(), DeskletColours::DefaultSevere);
    EXPECT_EQ(Picture(desklet).pixelColor(margin), QColor(255, 32, 32));
    SaveScreenshot(&desklet, QStringLiteral("desklet-severe"));
}

TEST_F(DeskletTest, OpacityAndLockNeedADesktopThatShowsThem)
{
    Set("AutoHide", QStringLiteral("0"));
    // The stored translucency is applied as window opacity because Make says the desktop supports
    // it.
    Set("Translucency", QStringLiteral("5"));
    {
        Desklet &desklet = Make(true);
        EXPECT_NEAR(desklet.windowOpacity(), 25 / 255.0, 0.01);
        // Applying colours with an opacity of 100 makes the window fully opaque.
        desklet.ApplyColours(DeskletColours::DefaultBack, 100, 0);
        EXPECT_DOUBLE_EQ(desklet.windowOpacity(), 1.0);

        QSignalSpy focus(&desklet, &Desklet::focusMainWindowRequested);
        // Locking asks once for the main window's focus, stores Lock as 1, lets input pass
        // through, keeps the window at the bottom and hides the list, the date picker and the
        // arrows.
        desklet.RunCommand(Desklet::LockCommand);
        EXPECT_TRUE(desklet.IsLocked());
        EXPECT_EQ(focus.size(), 1);
        EXPECT_EQ(Setting("Lock"), u"1");
        EXPECT_TRUE(desklet.windowFlags().testFlag(Qt::WindowTransparentForInput));
        EXPECT_TRUE(desklet.windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
        EXPECT_FALSE(desklet.todoList()->isVisibleTo(&desklet));
        EXPECT_FALSE(Child<QDateEdit>(desklet, "datePicker")->isVisibleTo(&desklet));
        EXPECT_FALSE(Child<QPushButton>(desklet, "prevButton")->isVisibleTo(&desklet));
        SaveScreenshot(&desklet, QStringLiteral("desklet-locked"));
        // The same command unlocks and brings the controls back.
        desklet.RunCommand(Desklet::LockCommand);
        EXPECT_FALSE(desklet.windowFlags().testFlag(Qt::WindowTransparentForInput));
        EXPECT_TRUE(Child<QDateEdit>(desklet, "datePicker")->isVisibleTo(&desklet));
    }
    // When opacity is not supported, the stored lock is ignored. The new desklet is neither
    // translucent nor locked, the command does nothing, and the menu's lock item is disabled.
    Set("Lock", QStringLiteral("1"));
    // Make destroys the first desklet; its reference went out of scope with the block above.
    Desklet &opaque = Make(false);
    EXPECT_DOUBLE_EQ(opaque.windowOpacity(), 1.0);
    EXPECT_FALSE(opaque.IsLocked());
    opaque.RunCommand(Desklet::LockCommand);
    EXPECT_FALSE(opaque.IsLocked());
    // The caller owns the menu, and the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(opaque.BuildMenu(nullptr));
    for (QAction *action : menu->actions()) {
        if (action->data().toInt() == Desklet::LockCommand) {
            EXPECT_FALSE(action->isEnabled());
        }
    }
}

TEST_F(DeskletTest, TheMenuHasEveryItemWithItsChecks)
{
    Set("AutoHide", QStringLiteral("0"));
    Desklet &desklet = Make();
    // Calendar and weather are on and the list is off, so exactly those two items are checked.
    desklet.SetParts({true, true, false});
    const std::unique_ptr<QMenu> menu(desklet.BuildMenu(nullptr));
    QStringList texts;
    QStringList checked;
    for (const QAction *action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (action->isChecked())
            checked << action->text();
    }
    // Separators read as "-", and the items keep their ampersand mnemonics in their text.
    EXPECT_EQ(texts, QStringList({"Auto-hide Calendar/Todo", "-", "Show Weather", "Show Calendar",
                                  "Show Todo", "-", "&Update Weather", "Hide &Desklet",
                                  "&Lock Desklet", "-", "E&xit Tovalo"}));
    EXPECT_EQ(checked, QStringList({"Show Weather", "Show Calendar"}));

    QSignalSpy commands(&Notifications::instance(), &Notifications::commandPosted);
    // Both commands are posted to Notifications for the main window and arrive once the events are
    // processed.
    desklet.RunCommand(Desklet::UpdateWeatherCommand);
    desklet.RunCommand(Desklet::ExitCommand);
    QCoreApplication::processEvents();
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands.at(0).at(0).toInt(), int(CommandId::NavUpdateWeather));
    EXPECT_EQ(commands.at(1).at(0).toInt(), int(CommandId::Exit));

    // The list command without the calendar brings both.
    desklet.RunCommand(Desklet::ShowCalendarCommand);
    // The calendar command turns the calendar off; the list command, with the calendar off, turns
    // both on.
    EXPECT_EQ(Name(desklet.Parts()), "-W-");
    desklet.RunCommand(Desklet::ShowTodoCommand);
    EXPECT_EQ(Name(desklet.Parts()), "CWT");
}

TEST_F(DeskletTest, TheHolderPlacesItTopRightAndDropsItWhenHidden)
{
    // The callback tells the holder that opacity is supported, as Make's callback does for a
    // desklet.
    m_holder = std::make_unique<DeskletHolder>([] { return true; });
    // Refresh creates the desklet and shows it.
    m_holder->Refresh();
    ASSERT_TRUE(m_holder->Exists());
    Desklet &desklet = *m_holder->desklet();
    EXPECT_TRUE(desklet.isVisible());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The region is moved by the window's position so it can be compared with the screen.
    const QRect shown = desklet.VisibleRegion().translated(desklet.pos());
    EXPECT_EQ(shown.right(), area.right());
    EXPECT_EQ(shown.top(), area.top());
    // Moves after the start are remembered.
    desklet.move(40, 60);
    // A move is stored at once as "x y" in the Position setting.
    EXPECT_EQ(Setting("Position"), u"40 60");

    // The window's flags: a frameless tool window.
    EXPECT_TRUE(desklet.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(desklet.windowType(), Qt::Tool);

    // The options page's preview, and back to the stored colours.
    Set("ColorType", QStringLiteral("0"));
    // The stored colours take the background from rgbBack, with no severe colour.
    Settings().SetString(QStringLiteral("Severe"), QStringLiteral("Desklet"), QStringLiteral("0"));
    m_holder->ApplyColours();
    // Preview shows colours without storing them; the ApplyColours that follows goes back to the
    // stored default colour and opacity.
    m_holder->Preview(MakeColour(0, 128, 0), 40, 0);
    EXPECT_EQ(desklet.BackColour(), MakeColour(0, 128, 0));
    EXPECT_NEAR(desklet.windowOpacity(), 102 / 255.0, 0.01);
    m_holder->ApplyColours();
    EXPECT_EQ(desklet.BackColour(), DeskletColours::DefaultBack);
    EXPECT_NEAR(desklet.windowOpacity(), 229 / 255.0, 0.01);

    // A new day moves a desklet that showed today on; another day stays.
    m_clock.advanceSecs(86400);
    // One day later, NewDay moves a desklet that showed today on to the new today.
    m_holder->NewDay();
    EXPECT_EQ(desklet.Day(), m_today.addDays(1));
    // A desklet moved to another day keeps that day across the next new day.
    desklet.ShowDay(m_today.addDays(5));
    m_clock.advanceSecs(86400);
    m_holder->NewDay();
    EXPECT_EQ(desklet.Day(), m_today.addDays(5));

    // Hiding stores Enabled as 0, and the holder drops the desklet once events are processed.
    desklet.RunCommand(Desklet::HideCommand);
    EXPECT_EQ(Setting("Enabled"), u"0");
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_holder->Exists());
    // ToggleShown makes a new desklet, stores Enabled as 1 and places it at the stored position.
    m_holder->ToggleShown();
    EXPECT_TRUE(m_holder->Exists());
    EXPECT_EQ(Setting("Enabled"), u"1");
    // Back where it was put.
    EXPECT_EQ(m_holder->desklet()->pos(), QPoint(40, 60));
}

TEST_F(DeskletTest, ADoubleClickAsksForTheMainWindow)
{
    m_holder = std::make_unique<DeskletHolder>([] { return true; });
    m_holder->Refresh();
    QSignalSpy asked(m_holder.get(), &DeskletHolder::showMainWindowRequested);
    // A left double click inside the desklet makes the holder, not the desklet, signal for the
    // main window.
    QTest::mouseDClick(m_holder->desklet(), Qt::LeftButton, {}, QPoint(5, 120));
    EXPECT_EQ(asked.size(), 1);
}

} // namespace

namespace {

TEST_F(DeskletTest, ALongPlaceNameKeepsItsBeginningAndShowsWholeInTheTooltip)
{
    Desklet &desklet = Make();
    QFile file(QStringLiteral(TOVALO_FIXTURES_DIR "/weather/current.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    // Only the city in the fixture's XML is changed; the region stays, as the tooltip shows.
    xml.replace("<city>Lakeview</city>", "<city>Llanfairpwllgwyngyll Isle of Anglesey</city>");
    // The edited feed is loaded into the shared weather data, and RefreshWeather then puts it in
    // the labels.
    ASSERT_TRUE(WeatherFeeds::instance().weatherData().loadText(xml));
    desklet.RefreshWeather();
    const QLabel *location = Child<QLabel>(desklet, "location");
    // The label keeps the start of the name and ends in an ellipsis, with the whole text fitting
    // the label's width.
    EXPECT_TRUE(location->text().startsWith(u"Llanfair")) << location->text().toStdString();
    EXPECT_TRUE(location->text().endsWith(QChar(0x2026))) << location->text().toStdString();
    EXPECT_LE(QFontMetrics(location->font()).horizontalAdvance(location->text()),
              location->width());
    // The tooltip gives the whole place, city and region.
    EXPECT_EQ(location->toolTip(), QStringLiteral("Llanfairpwllgwyngyll Isle of Anglesey, OR"));
}

} // namespace
