/*
 * Checks the desklet window's geometry. It covers the window rectangle at a given resolution and
 * the region left visible when the calendar, weather or to-do parts are off. It also covers where
 * each control is placed for a set of shown parts, the start position read from a stored string
 * and kept on the work areas, and the snapping of a dragged window to screen edges. The default
 * window is 291 by 250 pixels. Regions are in window coordinates and are built from corner points,
 * so right and bottom are inclusive.
 */
#include <gtest/gtest.h>

#include "display/deskletlayout.h"

namespace {

using Control = DeskletLayout::Control;

TEST(DeskletLayout, TheVisibleRegionLosesTheColumnsAndTheListThatAreOff)
{
    const DeskletLayout layout;
    const QRect window = layout.WindowRect();
    EXPECT_EQ(window, QRect(0, 0, 291, 250));
    // Fields read calendar, weather, to-do. Turning the calendar off moves the left edge to 182,
    // turning the weather off moves the right edge to 191, and turning the list off moves the
    // bottom to 149.
    struct Case
    {
        DeskletParts parts;
        QRect region;
    } cases[] = {
        {{true, true, true}, window},
        {{false, true, false}, QRect(QPoint(182, 0), QPoint(290, 149))},
        {{true, false, true}, QRect(QPoint(0, 0), QPoint(191, 249))},
        {{true, true, false}, QRect(QPoint(0, 0), QPoint(290, 149))},
        {{true, false, false}, QRect(QPoint(0, 0), QPoint(191, 149))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.parts.calendar << c.parts.weather << c.parts.todo);
        EXPECT_EQ(layout.VisibleRegion(c.parts), c.region);
    }
}

TEST(DeskletLayout, EveryControlOfAShownPartLiesInTheVisibleRegion)
{
    const Control controls[] = {
        Control::Weekday,    Control::Temperature, Control::PrevButton,   Control::DatePicker,
        Control::NextButton, Control::EventText,   Control::NoteEditor,   Control::Picture,
        Control::Conditions, Control::Location,    Control::ReminderLine, Control::TodoList,
    };
    // Both resolutions are tried with all eight on/off combinations after normalising, so
    // placement is checked at a scaled size too.
    for (const double dpi : {96.0, 144.0}) {
        const DeskletLayout layout(dpi, dpi);
        for (int bits = 0; bits < 8; ++bits) {
            const DeskletParts parts =
                DeskletParts{bool(bits & 1), bool(bits & 2), bool(bits & 4)}.Normalised();
            const QRect region = layout.VisibleRegion(parts);
            for (const Control control : controls) {
                // Controls of a part that is off need not lie in the region.
                if (!DeskletLayout::IsShown(control, parts))
                    continue;
                SCOPED_TRACE(testing::Message()
                             << "dpi " << dpi << " parts " << bits << " control " << int(control));
                EXPECT_TRUE(region.contains(layout.PlacedRect(control, parts)));
            }
        }
    }
}

TEST(DeskletLayout, TheReminderLineAndTheListFollowTheParts)
{
    const DeskletLayout layout;
    // The reminder line starts at the note editor's left edge while the calendar is shown, and at
    // the temperature's left edge without it. The list ends at the conditions' right edge when the
    // weather is shown, and at the note editor's right edge when it is not.
    const QRect note = layout.ControlRect(Control::NoteEditor);
    const QRect temperature = layout.ControlRect(Control::Temperature);
    const QRect conditions = layout.ControlRect(Control::Conditions);
    EXPECT_EQ(layout.PlacedRect(Control::ReminderLine, {true, true, true}).left(), note.left());
    EXPECT_EQ(layout.PlacedRect(Control::ReminderLine, {false, true, false}).left(),
              temperature.left());
    EXPECT_EQ(layout.PlacedRect(Control::TodoList, {true, true, true}).right(), conditions.right());
    EXPECT_EQ(layout.PlacedRect(Control::TodoList, {true, false, true}).right(), note.right());
    // Twice the resolution, twice the size.
    EXPECT_EQ(DeskletLayout(192, 192).WindowRect().size(), QSize(582, 501));
    // The rows fit points × dpi / 72 rounded, with 96 dpi by default: 8 × 96 / 72 = 10.67 gives
    // 11, and 12 × 192 / 72 gives 32.
    EXPECT_EQ(DeskletLayout().FontPixels(8), 11);
    EXPECT_EQ(DeskletLayout(192, 192).FontPixels(12), 32);
}

TEST(DeskletLayout, TheStartPositionIsTheStoredOneKeptOnTheWorkArea)
{
    const DeskletLayout layout;
    const QRect region = layout.VisibleRegion({true, true, true});
    const QRect weatherOnly = layout.VisibleRegion({false, true, false});
    const QRect primary(0, 0, 1280, 876);
    const QRect second(1280, 0, 1024, 768);
    // A missing string, an unparsable one or one with a single number gives the top right of the
    // first work area, x 1280 − 291 = 989 and y 0. A position that lies partly on an area is
    // clamped into it: 1200,−40 becomes 989,0, and 2200,700 becomes 2304 − 291, 768 − 250 on the
    // second area. A position off every area falls back to the first area's top right. The
    // clamping uses the visible region, so a weather-only window may sit at x −182.
    struct Case
    {
        const char *label;
        QString stored;
        QRect region;
        QList<QRect> areas;
        QPoint expected;
    } cases[] = {
        {"missing: top right", QString(), region, {primary}, QPoint(1280 - 291, 0)},
        {"garbage: top right", QStringLiteral("left top"), region, {primary}, QPoint(989, 0)},
        {"one number: top right", QStringLiteral("100"), region, {primary}, QPoint(989, 0)},
        {"stored", QStringLiteral("100 200"), region, {primary}, QPoint(100, 200)},
        {"stored with blanks", QStringLiteral("  100   200 "), region, {primary}, QPoint(100, 200)},
        {"off every screen",
         QStringLiteral("5000 5000"),
         region,
         {primary, second},
         QPoint(989, 0)},
        {"partly off the right", QStringLiteral("1200 -40"), region, {primary}, QPoint(989, 0)},
        {"partly off the bottom left",
         QStringLiteral("-100 800"),
         region,
         {primary},
         QPoint(0, 876 - 250)},
        {"on the second screen",
         QStringLiteral("1500 100"),
         region,
         {primary, second},
         QPoint(1500, 100)},
        {"partly off the second screen",
         QStringLiteral("2200 700"),
         region,
         {primary, second},
         QPoint(2304 - 291, 768 - 250)},
        // The hidden calendar column may lie off the screen.
        {"weather only at the left edge",
         QStringLiteral("-182 10"),
         weatherOnly,
         {primary},
         QPoint(-182, 10)},
        {"weather only, missing", QString(), weatherOnly, {primary}, QPoint(1280 - 291, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DeskletLayout::StartPosition(c.stored, c.region, c.areas), c.expected);
    }
}

TEST(DeskletLayout, DraggingSnapsEachEdgeWithinFifteenPixels)
{
    const QRect screen(0, 0, 1280, 900);
    const QRect region(0, 0, 291, 250);
    const QRect weatherOnly(QPoint(182, 0), QPoint(290, 149));
    // An edge within 15 pixels of the screen edge, or past it, is moved onto it: x 15 snaps to 0,
    // but 16 stays. The right case starts at 977, 12 short of 989, and snaps to 989. The bottom
    // case starts at 664, 14 past 650, and is pulled back. Snapping uses the visible region, so
    // weather-only at −170 puts the region's left edge at 12 and moves the window to −182.
    struct Case
    {
        const char *label;
        QPoint position;
        QRect region;
        QPoint expected;
    } cases[] = {
        {"left within 15", QPoint(15, 300), region, QPoint(0, 300)},
        {"left 16 away stays", QPoint(16, 300), region, QPoint(16, 300)},
        {"left beyond the edge", QPoint(-10, 300), region, QPoint(0, 300)},
        {"right edge", QPoint(1280 - 291 - 12, 300), region, QPoint(989, 300)},
        {"top and right", QPoint(1000, 7), region, QPoint(989, 0)},
        {"bottom", QPoint(400, 900 - 250 + 14), region, QPoint(400, 650)},
        {"the visible region's edge, not the window's", QPoint(-170, 300), weatherOnly,
         QPoint(-182, 300)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DeskletLayout::Snapped(c.position, c.region, screen), c.expected);
    }
    // Position text is x and y separated by one blank, the form StartPosition parses.
    EXPECT_EQ(DeskletLayout::FormatPosition(QPoint(-5, 12)), QStringLiteral("-5 12"));
}

} // namespace
