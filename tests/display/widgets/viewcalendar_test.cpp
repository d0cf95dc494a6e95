// The calendar view: mouse, keys, focus, the hover timer and the menus, headless.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../displaysettings.h"
#include "../fakecalendardata.h"
#include "app/datafolder.h"
#include "display/picturecache.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "display/widgets/viewcalendar.h"
#include "fixedclock.h"
#include "screenshot.h"

namespace {

// The program's data folder, used for the theme and the program folder.
const QString Data = QStringLiteral(TOVALO_FIXTURES_DIR "/../../data");

// March 2009 in a 1200 by 800 view: cells 170 by 114 from (5, 108), cell i the (i + 1)th.
QPoint CellPoint(int index, int dx, int dy)
{
    // For example, cell 16 is column 2, row 2, at (345 + dx, 336 + dy); March 2009 starts on a
    // Sunday, so that cell is the 17th.
    return QPoint(5 + 170 * (index % 7) + dx, 108 + 114 * (index / 7) + dy);
}

class ViewCalendarTest : public ::testing::Test
{
protected:
    // Clearing the picture cache and destroying the theme first keeps earlier tests' state out.
    // The theme must be loaded before the view is built, and the view is sized before Start.
    void SetUp() override
    {
        DataFolder::setProgramFolderForTests(Data);
        PictureCache::instance().Clear();
        TextScale::instance().SetStep(3);
        ThemeData::Destroy();
        ASSERT_TRUE(TheTheme().LoadTheme(Data + QStringLiteral("/Themes/BlueSky.kzt")));
        m_view = std::make_unique<ViewCalendar>(m_data);
        m_view->resize(1200, 800);
        m_view->Start();
    }
    void TearDown() override
    {
        // The view is destroyed before the theme it was built against, and the data folder is
        // reset last.
        m_view.reset();
        ThemeData::Destroy();
        DataFolder::resetForTests();
    }

    const CalendarState &state() const { return m_view->renderer().state(); }
    QDate Selected() const { return m_view->renderer().SelectedDate().ToQDate(); }

    TestSettings m_settings;
    // The view opens on this date, 17 March 2009.
    FixedClock m_clock{QDateTime(QDate(2009, 3, 17), QTime(10, 0), Qt::UTC)};
    FakeCalendarData m_data;
    std::unique_ptr<ViewCalendar> m_view;
};

TEST_F(ViewCalendarTest, OpensOnTodayAndPaintsTheMonth)
{
    EXPECT_EQ(Selected(), QDate(2009, 3, 17));
    // Only the shown month was asked for, given as year × 100 + month.
    EXPECT_EQ(m_data.months, QList<int>({200903}));
    m_view->show();
    SaveScreenshot(m_view.get(), QStringLiteral("view-calendar"));
    const QImage picture = m_view->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(1200, 800));
    EXPECT_FALSE(state().cache.IsEmpty());
}

// The steps run in order, each starting where the last one left the view. Arrows move the
// selection by a day or a week; Ctrl with left or right changes the month and Ctrl with up or down
// the year. The selection is not checked on Ctrl steps. Home goes back to today.
TEST_F(ViewCalendarTest, KeysMoveTheSelectionAndTheMonth)
{
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QDate selected;
        int month, year;
    } steps[] = {
        {Qt::Key_Right, Qt::NoModifier, QDate(2009, 3, 18), 3, 2009},
        {Qt::Key_Down, Qt::NoModifier, QDate(2009, 3, 25), 3, 2009},
        {Qt::Key_Left, Qt::NoModifier, QDate(2009, 3, 24), 3, 2009},
        {Qt::Key_Up, Qt::NoModifier, QDate(2009, 3, 17), 3, 2009},
        {Qt::Key_Right, Qt::ControlModifier, QDate(), 4, 2009},
        {Qt::Key_Up, Qt::ControlModifier, QDate(), 4, 2010},
        {Qt::Key_Down, Qt::ControlModifier, QDate(), 4, 2009},
        {Qt::Key_Left, Qt::ControlModifier, QDate(), 3, 2009},
        {Qt::Key_Home, Qt::NoModifier, QDate(2009, 3, 17), 3, 2009},
    };
    for (const auto &step : steps) {
        QTest::keyClick(m_view.get(), step.key, step.modifiers);
        if (step.selected.isValid()) {
            EXPECT_EQ(Selected(), step.selected) << step.key;
        }
        EXPECT_EQ(state().shownMonth, step.month) << step.key;
        EXPECT_EQ(state().shownYear, step.year) << step.key;
    }
    QSignalSpy commands(m_view.get(), &ViewCalendar::dayCommand);
    // Return asks for the note editor on the selected day.
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands.first().at(0).value<CommandId>(), CommandId::EditNote);
    EXPECT_EQ(commands.first().at(1).toDate(), QDate(2009, 3, 17));
}

TEST_F(ViewCalendarTest, HoverTextAfterTheMouseRests)
{
    m_view->show();
    // The timer is found by its object name.
    auto *timer = m_view->findChild<QTimer *>(QStringLiteral("hoverTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), ViewCalendar::HoverDelayMs);
    QTest::mouseMove(m_view.get(), CellPoint(16, 8, 8));
    // Moving the mouse starts the timer but shows no text yet.
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(state().hoverText.isEmpty());
    // Let the timer fire at once instead of waiting for it.
    timer->start(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(state().hoverText.contains(QStringLiteral("March 17, 2009")));

    // Losing the focus, or moving on, hides it.
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(m_view.get(), &focusOut);
    EXPECT_TRUE(state().hoverText.isEmpty());
    timer->start(0);
    QCoreApplication::processEvents();
    ASSERT_FALSE(state().hoverText.isEmpty());
    QTest::mouseMove(m_view.get(), CellPoint(16, 9, 8));
    EXPECT_TRUE(state().hoverText.isEmpty());
    EXPECT_TRUE(timer->isActive());
}

TEST_F(ViewCalendarTest, HidingTheViewDropsAWaitingHover)
{
    m_view->show();
    auto *timer = m_view->findChild<QTimer *>(QStringLiteral("hoverTimer"));
    ASSERT_NE(timer, nullptr);
    QTest::mouseMove(m_view.get(), CellPoint(16, 8, 8));
    ASSERT_TRUE(timer->isActive());
    // Hiding the view stops the timer and leaves no text behind.
    m_view->hide();
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(state().hoverText.isEmpty());
}

TEST_F(ViewCalendarTest, ClicksSelectAndDoubleClicksAskForTheEditor)
{
    m_view->show();
    QSignalSpy commands(m_view.get(), &ViewCalendar::dayCommand);
    // A single click on cell 2 selects 3 March and sends no command.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, CellPoint(2, 60, 60));
    EXPECT_EQ(Selected(), QDate(2009, 3, 3));
    EXPECT_TRUE(commands.isEmpty());
    QTest::mouseDClick(m_view.get(), Qt::LeftButton, {}, CellPoint(9, 60, 60));
    EXPECT_EQ(Selected(), QDate(2009, 3, 10));
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands.first().at(0).value<CommandId>(), CommandId::EditNote);
    EXPECT_EQ(commands.first().at(1).toDate(), QDate(2009, 3, 10));
    // A double-click near the cell's top-left corner asks for the day's reminders instead of the
    // note editor.
    QTest::mouseDClick(m_view.get(), Qt::LeftButton, {}, CellPoint(9, 8, 8));
    EXPECT_EQ(commands.last().at(0).value<CommandId>(), CommandId::DayReminders);
}

TEST_F(ViewCalendarTest, CellMenuActsOnTheRightClickedDay)
{
    // Only 5 March has a reminder, so the menu for 6 March shows DayReminders disabled and the
    // menu for 5 March shows it enabled.
    m_data.reminders[FakeCalendarData::Key(CalDate{5, 3, 2009})] = {QStringLiteral("9:00 - X")};
    // The view is never shown here, so the renderer is given the view's rectangle for its hit
    // tests.
    m_view->renderer().SetClientRect(m_view->rect());
    QSignalSpy commands(m_view.get(), &ViewCalendar::dayCommand);

    ASSERT_EQ(m_view->renderer().RightClick(CellPoint(5, 60, 60)), CalendarMenu::Cell);
    std::unique_ptr<QMenu> menu = m_view->BuildCellMenu();
    // Menu actions carry their CommandId as an int in data().
    auto action = [&menu](CommandId id) -> QAction * {
        for (QAction *a : menu->actions())
            if (a->data().toInt() == int(id))
                return a;
        return nullptr;
    };
    ASSERT_NE(action(CommandId::DayReminders), nullptr);
    EXPECT_FALSE(action(CommandId::DayReminders)->isEnabled());
    EXPECT_TRUE(action(CommandId::ToggleMoonPhases)->isChecked());
    m_view->RunMenuChoice(CommandId::AddReminder);
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands.first().at(0).value<CommandId>(), CommandId::AddReminder);
    EXPECT_EQ(commands.first().at(1).toDate(), QDate(2009, 3, 6));

    // "[Show Date]" selects the menu's cell; the switches flip and are stored.
    m_view->RunMenuChoice(CommandId::ShowDate);
    EXPECT_EQ(Selected(), QDate(2009, 3, 6));
    m_view->RunMenuChoice(CommandId::ToggleMoonPhases);
    EXPECT_FALSE(state().showMoonPhases);
    // The switch is written to settings; the default of 1 passed here would show if nothing had
    // been stored.
    EXPECT_EQ(
        AppSettings::instance().GetInt(QStringLiteral("Calendar"), QStringLiteral("MoonPhases"), 1),
        0);

    ASSERT_EQ(m_view->renderer().RightClick(CellPoint(4, 60, 60)), CalendarMenu::Cell);
    menu = m_view->BuildCellMenu();
    EXPECT_TRUE(action(CommandId::DayReminders)->isEnabled());
    EXPECT_FALSE(action(CommandId::ToggleMoonPhases)->isChecked());

    // The header's menu, and its "Select Date..." with the selected day.
    ASSERT_EQ(m_view->renderer().RightClick(QPoint(600, 40)), CalendarMenu::Header);
    menu = m_view->BuildHeaderMenu();
    EXPECT_EQ(menu->actions().size(), 7);
    QSignalSpy viewCommands(m_view.get(), &ViewCalendar::viewCommand);
    m_view->RunMenuChoice(CommandId::SelectDate);
    ASSERT_EQ(viewCommands.size(), 1);
    // Select Date carries the menu's day, 6 March, as its second argument.
    EXPECT_EQ(viewCommands.first().at(1).toDate(), QDate(2009, 3, 6));
    m_view->RunMenuChoice(CommandId::CalendarNextMonth);
    EXPECT_EQ(state().shownMonth, 4);
}

TEST_F(ViewCalendarTest, MenuKeyOpensTheSelectedDaysMenuOnIt)
{
    m_view->show();
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, CellPoint(4, 60, 60));
    ASSERT_EQ(Selected(), QDate(2009, 3, 5));
    // The menu key reports the view's middle, the 18th here, not the selected day.
    const QPoint middle = m_view->rect().center();
    // The keyboard event carries the view's centre, which falls in cell 17.
    ASSERT_EQ(m_view->renderer().CellHitTest(middle).index, 17);

    QRect shownAt;
    // The zero-delay shot runs inside the menu's own event loop: it records where the popup opened
    // and closes it, so sendEvent can return.
    QTimer::singleShot(0, [&shownAt] {
        QWidget *popup = QApplication::activePopupWidget();
        if (popup == nullptr)
            return;
        shownAt = popup->geometry();
        SaveScreenshot(popup, QStringLiteral("view-calendar-cell-menu"));
        popup->close();
    });
    QContextMenuEvent key(QContextMenuEvent::Keyboard, middle, m_view->mapToGlobal(middle));
    QCoreApplication::sendEvent(m_view.get(), &key);
    // The menu date is the selected day, 5 March, not the cell under the reported point.
    EXPECT_EQ(m_view->renderer().MenuDate(), (CalDate{5, 3, 2009}));
    ASSERT_FALSE(shownAt.isEmpty());
    // On the day's middle (the small test screen may push it to the left).
    EXPECT_EQ(shownAt.top(), m_view->mapToGlobal(CellPoint(4, 84, 56)).y());

    // With no day selected the key opens nothing.
    m_view->renderer().SelectCell(-1);
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    QCoreApplication::sendEvent(m_view.get(), &key);
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(m_view->renderer().MenuDate(), (CalDate{5, 3, 2009}));
}

} // namespace
