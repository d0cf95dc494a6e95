// The month view drawn into pictures: its geometry probed pixel by pixel, its navigation, hit
// tests and hover texts, and pictures of whole months for people to look at.
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../displaysettings.h"
#include "../fakecalendardata.h"
#include "app/appsettings.h"
#include "app/datafolder.h"
#include "display/calendarrenderer.h"
#include "display/colourslots.h"
#include "display/markuptext.h"
#include "display/picturecache.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "fixedclock.h"
#include "recordingshell.h"
#include "screenshot.h"
#include "scriptedprompt.h"

namespace {

const QString Data = QStringLiteral(TOVALO_FIXTURES_DIR "/../../data");

CalDate Day(int year, int month, int day)
{
    return CalDate{day, month, year};
}

class CalendarRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataFolder::setProgramFolderForTests(Data);
        PictureCache::instance().Clear();
        TextScale::instance().SetStep(3);
        ASSERT_TRUE(m_theme.LoadTheme(Data + QStringLiteral("/Themes/BlueSky.kzt")));
        m_renderer = std::make_unique<CalendarRenderer>(m_data);
        m_renderer->ReloadBackground(m_theme);
        m_renderer->ShowToday();
    }
    void TearDown() override { DataFolder::resetForTests(); }

    QImage Render(QSize size = QSize(1200, 800))
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        m_renderer->DrawCalendar(painter, image.rect(), m_theme, TextScale::instance());
        return image;
    }

    void FillMarch2009()
    {
        m_data.notes[FakeCalendarData::Key(Day(2009, 3, 5))] =
            QStringLiteral("Dentist 9:30\nPick up the parcel at the post office");
        m_data.notes[FakeCalendarData::Key(Day(2009, 3, 24))] =
            QStringLiteral("\\cFF0000Tax return due!");
        m_data.events[FakeCalendarData::Key(Day(2009, 3, 17))] = {
            {QStringLiteral("St. Patrick's Day"), QStringLiteral("Clover_02"), -1}};
        m_data.events[FakeCalendarData::Key(Day(2009, 3, 8))] = {
            {QStringLiteral("Anna's Birthday"), QStringLiteral("Heart_01"), 30},
            {QStringLiteral("International Women's Day"), QString(), -1}};
        m_data.events[FakeCalendarData::Key(Day(2009, 3, 20))] = {
            {QStringLiteral("Spring begins"), QStringLiteral("Flower_16"), -1},
            {QStringLiteral("Team lunch"), QString(), -1},
            {QStringLiteral("Book club"), QString(), -1}};
        m_data.reminders[FakeCalendarData::Key(Day(2009, 3, 17))] = {
            QStringLiteral("8:00 AM - Parade downtown"), QStringLiteral("6:30 PM - Dinner")};
        m_data.reminders[FakeCalendarData::Key(Day(2009, 3, 26))] = {
            QStringLiteral("10:00 AM - Call the garage")};
        const char *texts[] = {"Sunny", "Partly Cloudy", "Showers", "Mostly Sunny", "Rain"};
        const char *icons[] = {"01", "03", "12", "02", "18"};
        for (int i = 0; i < 5; ++i) {
            DayForecast f;
            f.title = QStringLiteral("Day %1").arg(i);
            f.icon = QLatin1String(icons[i]);
            f.text = QLatin1String(texts[i]);
            f.highLow = QStringLiteral("52/38\u00B0F");
            m_data.forecasts[FakeCalendarData::Key(Day(2009, 3, 17 + i))] = f;
        }
    }

    // A theme of plain colours without picture: a light theme, as no picture reads as white.
    void LoadSolidTheme(const QByteArray &extra = {})
    {
        const QString path = m_dir.filePath(QStringLiteral("Solid.kzt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[CALENDAR_HEADER]\r\nBmpStartY=-1\r\nBackColor=#102030\r\n"
                   "[CALENDAR_DOW]\r\nBackColor=#405060\r\n"
                   "[CALENDAR_BODY]\r\nBackColor=#336699\r\nGridColor=#E0E0E0\r\n"
                   "RemindTickColor=#00FF00\r\nHiliteTodayColor=#FF0000\r\n" +
                   extra);
        file.close();
        ASSERT_TRUE(m_theme.LoadTheme(path));
        m_renderer->ReloadBackground(m_theme);
    }

    QTemporaryDir m_dir;
    TestSettings m_settings;
    FixedClock m_clock{QDateTime(QDate(2009, 3, 17), QTime(10, 0), Qt::UTC)};
    ThemeData m_theme;
    FakeCalendarData m_data;
    std::unique_ptr<CalendarRenderer> m_renderer;

    const CalendarState &m_state() const { return m_renderer->state(); }
};

QRgb Over(QRgb below, QRgb argb)
{
    const int a = qAlpha(argb);
    auto mix = [a](int under, int over) { return (under * (255 - a) + over * a) / 255; };
    return qRgb(mix(qRed(below), qRed(argb)), mix(qGreen(below), qGreen(argb)),
                mix(qBlue(below), qBlue(argb)));
}

// Channels within two steps: translucent fills round differently on different paths.
::testing::AssertionResult Near(QRgb actual, QRgb expected)
{
    if (std::abs(qRed(actual) - qRed(expected)) <= 2 &&
        std::abs(qGreen(actual) - qGreen(expected)) <= 2 &&
        std::abs(qBlue(actual) - qBlue(expected)) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << QColor(actual).name().toStdString() << " is not "
                                         << QColor(expected).name().toStdString();
}

// 1200 by 800 at text step 3 (Bpx 16): header 0-82, weekday row 83-102, grid from 103, cells
// 170 by 114 from (5, 108). March 2009 starts on a Sunday, so cell i is the (i + 1)th.
constexpr QRgb Header = qRgb(0x10, 0x20, 0x30);
constexpr QRgb Weekdays = qRgb(0x40, 0x50, 0x60);
constexpr QRgb Body = qRgb(0x33, 0x66, 0x99);
constexpr QRgb GridLine = qRgb(0xE0, 0xE0, 0xE0);

QPoint CellPoint(int index, int dx, int dy)
{
    return QPoint(5 + 170 * (index % 7) + dx, 108 + 114 * (index / 7) + dy);
}

TEST_F(CalendarRendererTest, RegionsAndGridLines)
{
    LoadSolidTheme();
    m_renderer->SelectCell(-1);
    // Other months' days would shade the lines at their edges.
    AppSettings::instance().SetInt(QStringLiteral("Graphics"), QStringLiteral("ShadeNonMonth"), 0);
    const QImage image = Render();
    const struct
    {
        QPoint at;
        QRgb colour;
    } probes[] = {
        {{2, 82}, Header},
        {{2, 83}, Weekdays},
        {{2, 102}, Weekdays},
        {{2, 103}, Body},
        {{100, 220}, Body},
        {{100, 221}, GridLine},
        {{100, 222}, GridLine},
        {{100, 223}, Body},
        {{173, 150}, Body},
        {{174, 150}, GridLine},
        {{175, 150}, GridLine},
        {{176, 150}, Body},
        // Five horizontal lines, the last above the sixth row.
        {{100, 678}, GridLine},
        {{100, 792}, Body},
        // Two vertical lines run down beside the sixth row's cells; the others stop above the
        // details pane.
        {{175, 760}, GridLine},
        {{345, 760}, GridLine},
        {{515, 650}, GridLine},
        {{515, 760}, Body},
        {{1025, 760}, Body},
    };
    for (const auto &p : probes)
        EXPECT_EQ(image.pixel(p.at), p.colour) << p.at.x() << "," << p.at.y();
}

TEST_F(CalendarRendererTest, TodayNonMonthDaysAndReminderTicks)
{
    LoadSolidTheme();
    m_renderer->SelectCell(0);
    m_data.reminders[FakeCalendarData::Key(Day(2009, 3, 26))] = {QStringLiteral("9:00 - Call")};
    const QImage image = Render();

    // Today (cell 16): a frame of slot 13 and, inside it, the translucent yellow.
    EXPECT_EQ(image.pixel(CellPoint(16, 0, 60)), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(CellPoint(16, 100, 113)), qRgb(255, 0, 0));
    EXPECT_TRUE(Near(image.pixel(CellPoint(16, 100, 70)), Over(Body, m_theme.TodayShade())));
    // The first of April (cell 31) lies outside the month.
    EXPECT_TRUE(Near(image.pixel(CellPoint(31, 100, 40)), Over(Body, m_theme.NonMonthShade())));
    EXPECT_EQ(image.pixel(CellPoint(30, 100, 40)), Body);
    // The tick of the 26th in its corner, none on the 25th.
    EXPECT_EQ(image.pixel(CellPoint(25, 3, 3)), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(CellPoint(25, 9, 2)), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(CellPoint(25, 9, 9)), Body);
    EXPECT_EQ(image.pixel(CellPoint(24, 3, 3)), Body);
    // The selection: a dotted frame one pixel inside the cell's right and bottom edges.
    int yellow = 0;
    for (int x = 0; x < 169; ++x)
        yellow += image.pixel(CellPoint(0, x, 112)) == qRgb(255, 255, 0) ? 1 : 0;
    EXPECT_GT(yellow, 60);
    EXPECT_LT(yellow, 110);
}

TEST_F(CalendarRendererTest, ShadesFollowTheGraphicsSettings)
{
    LoadSolidTheme();
    m_renderer->SelectCell(-1);
    AppSettings::instance().SetInt(QStringLiteral("Graphics"), QStringLiteral("ShadeNonMonth"), 0);
    AppSettings::instance().SetInt(QStringLiteral("Graphics"), QStringLiteral("ShadeToday"), 0);
    AppSettings::instance().SetInt(QStringLiteral("Graphics"), QStringLiteral("StrikeoutPast"), 1);
    const QImage image = Render();
    SaveScreenshot(image, QStringLiteral("calendar-struck-out"));
    EXPECT_EQ(image.pixel(CellPoint(31, 100, 40)), Body);
    EXPECT_EQ(image.pixel(CellPoint(16, 100, 70)), Body);
    // Past days are struck out from bottom left to top right, today and later are not.
    auto reddest = [&image](int cell) {
        int red = -255;
        for (int y = 2; y < 112; ++y)
            red = std::max(red, qRed(image.pixel(CellPoint(cell, 85, y))) -
                                    qBlue(image.pixel(CellPoint(cell, 85, y))));
        return red;
    };
    EXPECT_GT(reddest(15), 100);
    EXPECT_LT(reddest(17), 0);
    EXPECT_LT(reddest(16), 0);
}

TEST_F(CalendarRendererTest, PrintModeColours)
{
    LoadSolidTheme();
    m_data.reminders[FakeCalendarData::Key(Day(2009, 3, 26))] = {QStringLiteral("9:00 - Call")};
    ThemeData paper;
    paper.SetPrintMode();
    TextScale scale;
    scale.SetStep(3);
    scale.BeginPrinting(0, 1200, 1200);
    QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    m_renderer->DrawCalendar(painter, image.rect(), paper, scale);
    painter.end();
    SaveScreenshot(image, QStringLiteral("calendar-print-mode"));

    const QRgb white = qRgb(255, 255, 255);
    const QRgb grid = qRgb(0xC0, 0xC0, 0xC0);
    const struct
    {
        QPoint at;
        QRgb colour;
    } probes[] = {
        {{2, 82}, white},
        {{2, 90}, white},
        {{2, 150}, white},
        // Lines 4 pixels wide.
        {{172, 150}, white},
        {{173, 150}, grid},
        {{176, 150}, grid},
        {{177, 150}, white},
        // No today frame or shading, no tick, no highlighted weekday.
        {CellPoint(16, 100, 70), white},
        {CellPoint(16, 3, 60), white},
        {CellPoint(25, 4, 4), white},
        {{430, 100}, white},
    };
    for (const auto &p : probes)
        EXPECT_EQ(image.pixel(p.at), p.colour) << p.at.x() << "," << p.at.y();
    // Other months' days lie under a light grey.
    EXPECT_TRUE(Near(image.pixel(CellPoint(31, 100, 40)), Over(white, qRgba(0, 0, 0, 0x20))));
}

TEST_F(CalendarRendererTest, BodyColourHidesThePicture)
{
    // The same picture theme with and without a body colour.
    const QString picture = Data + QStringLiteral("/Themes/BlueSky.jpg");
    LoadSolidTheme("[CALENDAR_BG]\r\nImagePath=" + picture.toUtf8() + "\r\n");
    ASSERT_FALSE(m_state().background.IsNull());
    QImage image = Render();
    for (QPoint p : {QPoint(2, 103), QPoint(600, 400), QPoint(1190, 790), CellPoint(30, 100, 60)})
        EXPECT_EQ(image.pixel(p), Body);

    const QString path = m_dir.filePath(QStringLiteral("Picture.kzt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[CALENDAR_BG]\r\nImagePath=" + picture.toUtf8() + "\r\n");
    file.close();
    ASSERT_TRUE(m_theme.LoadTheme(path));
    m_renderer->ReloadBackground(m_theme);
    image = Render();
    EXPECT_NE(image.pixel(CellPoint(30, 100, 20)), image.pixel(CellPoint(30, 100, 100)));
}

TEST_F(CalendarRendererTest, SelectionMovesAcrossMonths)
{
    const struct
    {
        int month, cell;
        void (CalendarRenderer::*move)();
        int newMonth, newYear;
        CalDate selected;
    } cases[] = {
        // Cell 36 of March 2009 is 6 April; the next day is 7 April in April's grid.
        {3, 36, &CalendarRenderer::SelectNextDay, 4, 2009, Day(2009, 4, 7)},
        {3, 0, &CalendarRenderer::SelectPrevDay, 2, 2009, Day(2009, 2, 28)},
        {3, 33, &CalendarRenderer::SelectWeekDown, 4, 2009, Day(2009, 4, 10)},
        {3, 3, &CalendarRenderer::SelectWeekUp, 2, 2009, Day(2009, 2, 25)},
        {1, 0, &CalendarRenderer::SelectPrevDay, 12, 2008, Day(2008, 12, 27)},
        // Within the grid the month stays, even on another month's day.
        {3, 30, &CalendarRenderer::SelectNextDay, 3, 2009, Day(2009, 4, 1)},
        {3, 10, &CalendarRenderer::SelectWeekUp, 3, 2009, Day(2009, 3, 4)},
    };
    QList<int> reasons;
    m_renderer->setMonthThemeHandler([&reasons](int reason) { reasons.append(reason); });
    for (const auto &c : cases) {
        m_renderer->ShowDate(2009, c.month, 15);
        m_renderer->SelectCell(c.cell);
        reasons.clear();
        m_data.months.clear();
        (m_renderer.get()->*c.move)();
        EXPECT_EQ(m_state().shownMonth, c.newMonth) << c.month << " " << c.cell;
        EXPECT_EQ(m_state().shownYear, c.newYear);
        EXPECT_EQ(m_renderer->SelectedDate(), c.selected) << c.month << " " << c.cell;
        // A new month asks for its theme and its notes.
        const bool turned = c.newMonth != c.month;
        EXPECT_EQ(reasons, turned ? QList<int>{2} : QList<int>{});
        EXPECT_EQ(m_data.months, turned ? QList<int>{c.newYear * 100 + c.newMonth} : QList<int>{});
    }
}

// A new selection is drawn over the kept month in place: what the old one covered is put back
// exactly, so each drawing equals that of a new renderer with the same selection.
TEST_F(CalendarRendererTest, NewSelectionLeavesNoTraceOfTheOld)
{
    FillMarch2009();
    auto render = [](CalendarRenderer &renderer, const ThemeData &theme) {
        QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        renderer.DrawCalendar(painter, image.rect(), theme, TextScale::instance());
        return image;
    };
    // Cells with notes, events, forecasts and reminders, none, and one again.
    const int cells[] = {4, 19, 25, 16, -1, 36, 0, 23, 23, 7};
    render(*m_renderer, m_theme);
    for (int cell : cells) {
        m_renderer->SelectCell(cell);
        const QImage kept = render(*m_renderer, m_theme);
        CalendarRenderer fresh(m_data);
        fresh.ReloadBackground(m_theme);
        fresh.ShowDate(2009, 3, 17);
        fresh.SelectCell(cell);
        EXPECT_TRUE(kept == render(fresh, m_theme)) << "cell " << cell;
        // The hover box over it goes again with the selection intact.
        ASSERT_TRUE(m_renderer->SetHoverText(QStringLiteral("Hello"), 300, 300, false));
        render(*m_renderer, m_theme);
        ASSERT_TRUE(m_renderer->HideHover());
        EXPECT_TRUE(render(*m_renderer, m_theme) == kept) << "cell " << cell;
    }
}

TEST_F(CalendarRendererTest, NavigationKeepsTheMonthOrTheYear)
{
    m_renderer->ShowDate(2009, 1, 31);
    m_renderer->ShowPrevMonth();
    EXPECT_EQ(std::make_pair(m_state().shownMonth, m_state().shownYear), std::make_pair(12, 2008));
    m_renderer->ShowNextYear();
    EXPECT_EQ(std::make_pair(m_state().shownMonth, m_state().shownYear), std::make_pair(12, 2009));
    m_renderer->ShowNextMonth();
    EXPECT_EQ(std::make_pair(m_state().shownMonth, m_state().shownYear), std::make_pair(1, 2010));
    m_renderer->ShowToday();
    EXPECT_EQ(m_renderer->SelectedDate(), Day(2009, 3, 17));
    m_renderer->ShowDate(9999, 12, 1);
    m_renderer->ShowNextYear();
    EXPECT_EQ(m_state().shownYear, 9999);
}

TEST_F(CalendarRendererTest, ClicksOnTheHeaderNavigate)
{
    Render(); // lays out the header's parts
    const CalendarState &s = m_state();
    ASSERT_FALSE(s.prevMiniRect.isEmpty());
    ASSERT_FALSE(s.yearTextRect.isEmpty());
    m_renderer->LeftClick(s.prevMiniRect.center());
    EXPECT_EQ(s.shownMonth, 2);
    m_renderer->LeftClick(s.nextMiniRect.center());
    m_renderer->LeftClick(s.nextMiniRect.center());
    EXPECT_EQ(s.shownMonth, 4);
    // The year's box widened by 20 pixels: its left half goes back, its right half on.
    m_renderer->LeftClick(QPoint(s.yearTextRect.left() - 15, s.yearTextRect.center().y()));
    EXPECT_EQ(s.shownYear, 2008);
    m_renderer->LeftClick(QPoint(s.yearTextRect.right() + 15, s.yearTextRect.center().y()));
    EXPECT_EQ(s.shownYear, 2009);
    m_renderer->LeftClick(s.monthTextRect.center());
    EXPECT_EQ(s.shownMonth, 3);
    EXPECT_EQ(m_renderer->SelectedDate(), Day(2009, 3, 17));
    m_renderer->LeftClick(CellPoint(8, 80, 80));
    EXPECT_EQ(m_renderer->SelectedDate(), Day(2009, 3, 9));
}

TEST_F(CalendarRendererTest, SmallCalendarsLeftOutTakeNoClicks)
{
    // Too narrow for the small calendars: the month name reaches where the left one would be.
    m_renderer->ShowDate(2009, 5, 1);
    Render(QSize(300, 600));
    const CalendarState &s = m_state();
    EXPECT_TRUE(s.prevMiniRect.isEmpty());
    EXPECT_TRUE(s.nextMiniRect.isEmpty());
    m_renderer->LeftClick(QPoint(s.monthTextRect.left() + 2, s.monthTextRect.center().y()));
    EXPECT_EQ(s.shownMonth, 3);
    EXPECT_EQ(m_renderer->SelectedDate(), Day(2009, 3, 17));
}

TEST_F(CalendarRendererTest, ClicksFollowANewTextSize)
{
    Render();
    // The largest text moves the grid down from 103 to 119 and makes the rows 111 high.
    TextScale::instance().SetStep(6);
    m_renderer->Invalidate();
    EXPECT_EQ(m_renderer->CellHitTest(QPoint(100, 110)).index, -1);
    EXPECT_EQ(m_renderer->CellHitTest(QPoint(100, 225)).index, 0);
    m_renderer->LeftClick(QPoint(100, 225));
    EXPECT_EQ(m_renderer->SelectedDate(), Day(2009, 3, 1));
}

TEST_F(CalendarRendererTest, CellHitTestKnowsWhatTheDayShows)
{
    m_data.forecasts[FakeCalendarData::Key(Day(2009, 3, 18))] = DayForecast();
    m_renderer->SetClientRect(QRect(0, 0, 1200, 800));
    const struct
    {
        QPoint point;
        int cell;
        CellPart part;
    } cases[] = {
        {CellPoint(17, 8, 8), 17, CellPart::DayNumber},
        {CellPoint(17, 100, 10), 17, CellPart::EventsStrip},
        {CellPoint(17, 160, 104), 17, CellPart::Moon},     // the last quarter's moon
        {CellPoint(17, 120, 100), 17, CellPart::Forecast}, // the icon left of the moon
        {CellPoint(17, 50, 100), 17, CellPart::Forecast},  // the forecast's text
        {CellPoint(17, 50, 50), 17, CellPart::NoteText},
        {CellPoint(18, 160, 104), 18, CellPart::NoteText}, // no moon, no forecast
        {QPoint(600, 750), -1, CellPart::None},
    };
    for (const auto &c : cases) {
        const CellHit hit = m_renderer->CellHitTest(c.point);
        EXPECT_EQ(hit.index, c.cell) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.part, c.part) << c.point.x() << "," << c.point.y();
    }
    // With the forecasts switched off their place belongs to the note.
    m_renderer->ToggleForecasts();
    EXPECT_EQ(m_renderer->CellHitTest(CellPoint(17, 50, 100)).part, CellPart::NoteText);
    EXPECT_EQ(
        AppSettings::instance().GetInt(QStringLiteral("Calendar"), QStringLiteral("Forecast"), 1),
        0);
}

TEST_F(CalendarRendererTest, DoubleClickOpensWhatThePartStandsFor)
{
    m_data.events[FakeCalendarData::Key(Day(2009, 3, 17))] = {
        {QStringLiteral("St. Patrick's Day"), QStringLiteral("Clover_02"), -1}};
    m_data.forecasts[FakeCalendarData::Key(Day(2009, 3, 18))] = DayForecast();
    m_data.forecasts[FakeCalendarData::Key(Day(2009, 3, 16))] = DayForecast();
    AppSettings::instance().SetString(QStringLiteral("Weather"), QStringLiteral("ProviderHost"),
                                      QStringLiteral("https://provider.example"));
    AppSettings::instance().SetString(QStringLiteral("Weather"), QStringLiteral("LocId"),
                                      QStringLiteral("10001"));
    m_renderer->SetClientRect(QRect(0, 0, 1200, 800));
    ScriptedPrompt prompt({PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel});
    RecordingShell shell;

    const struct
    {
        QPoint point;
        CalendarAction::Kind kind;
        CalDate day;
    } cases[] = {
        {CellPoint(4, 50, 50), CalendarAction::EditNote, Day(2009, 3, 5)},
        {CellPoint(4, 8, 8), CalendarAction::DayReminders, Day(2009, 3, 5)},
        {CellPoint(16, 100, 10), CalendarAction::EditEvents, Day(2009, 3, 17)},
        // No events: the question decides, cancel opens nothing.
        {CellPoint(4, 100, 10), CalendarAction::NewEvent, Day(2009, 3, 5)},
        {CellPoint(4, 100, 10), CalendarAction::EditEvents, Day(2009, 3, 5)},
        {CellPoint(4, 100, 10), CalendarAction::None, CalDate()},
        // The details pane stands for the selected day's note; the header for nothing.
        {QPoint(700, 750), CalendarAction::EditNote, Day(2009, 3, 5)},
        {QPoint(20, 20), CalendarAction::None, CalDate()},
        // A forecast opens the provider's page, only from today on.
        {CellPoint(17, 50, 100), CalendarAction::None, CalDate()},
        {CellPoint(15, 50, 100), CalendarAction::None, CalDate()},
    };
    for (const auto &c : cases) {
        const CalendarAction action = m_renderer->DoubleClick(c.point);
        EXPECT_EQ(action.kind, c.kind) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(action.day, c.day) << c.point.x() << "," << c.point.y();
    }
    ASSERT_EQ(prompt.asked().size(), 3);
    EXPECT_EQ(prompt.asked().first().caption, QStringLiteral("New Event?"));
    EXPECT_EQ(prompt.asked().first().buttons, PromptButtons::YesNoCancel);
    ASSERT_EQ(shell.calls().size(), 1);
    EXPECT_EQ(shell.calls().first().target,
              QStringLiteral("https://provider.example/forecast-details.asp?partner=tovalo&"
                             "traveler=0&metric=0&zipcode=10001&fday=2"));
}

TEST(CalendarRendererAddress, WorldLocationsUseTheirCode)
{
    TestSettings settings(
        "[Weather]\nProviderHost=http://127.0.0.1:8080\nLocId=EUR|DE|GM003|BERLIN\n"
        "Metric=1\n");
    EXPECT_EQ(CalendarRenderer::ForecastPageAddress(1),
              QStringLiteral("http://127.0.0.1:8080/world-forecast-details.asp?partner=tovalo&"
                             "traveler=0&metric=1&locCode=EUR%7CDE%7CGM003%7CBERLIN&fday=1"));
    TestSettings noHost("[Weather]\nLocId=10001\n");
    EXPECT_TRUE(CalendarRenderer::ForecastPageAddress(1).isEmpty());
}

TEST_F(CalendarRendererTest, KeptDrawingIsShownUntilInvalidated)
{
    LoadSolidTheme();
    const QImage first = Render();
    m_data.notes[FakeCalendarData::Key(Day(2009, 3, 12))] = QStringLiteral("A long note here");
    EXPECT_EQ(Render(), first);
    // The hover box is laid over the kept drawing without a new one.
    ASSERT_TRUE(m_renderer->SetHoverText(QStringLiteral("\\bHello"), 300, 300, false));
    const QImage hovered = Render();
    const QRect box = m_state().hoverRect;
    EXPECT_EQ(box.topLeft(), QPoint(316, 300));
    EXPECT_EQ(hovered.pixel(box.right() - 3, box.bottom() - 3), qRgb(255, 255, 255));
    ASSERT_TRUE(m_renderer->HideHover());
    EXPECT_EQ(Render(), first);
    m_renderer->Invalidate();
    EXPECT_NE(Render(), first);
}

TEST_F(CalendarRendererTest, HoverBoxStaysInsideTheWindow)
{
    LoadSolidTheme();
    m_data.reminders[FakeCalendarData::Key(Day(2009, 3, 21))] = {
        QStringLiteral("9:00 - Call the garage about the winter tyres")};
    m_renderer->SetClientRect(QRect(0, 0, 1200, 800));
    // Near the right edge the box moves left and 20 pixels down.
    ASSERT_TRUE(m_renderer->BuildHoverText(CellPoint(20, 8, 8)));
    QImage image = Render();
    SaveScreenshot(image, QStringLiteral("calendar-hover-day-number"));
    const QRect box = m_state().hoverRect;
    EXPECT_EQ(box.right(), 1199);
    EXPECT_EQ(box.top(), CellPoint(20, 8, 8).y() + 20);
    EXPECT_EQ(image.pixel(box.center().x(), box.bottom() - 3), qRgb(255, 255, 255));

    // A size of 0 shows no box at all.
    AppSettings::instance().SetInt(QStringLiteral("Calendar"), QStringLiteral("PopupFontSize"), 0);
    m_renderer->HideHover();
    ASSERT_TRUE(m_renderer->BuildHoverText(CellPoint(16, 8, 8)));
    image = Render();
    EXPECT_TRUE(m_state().hoverRect.isEmpty());
    EXPECT_NE(image.pixel(CellPoint(16, 60, 30)), qRgb(255, 255, 255));
}

TEST_F(CalendarRendererTest, HoverTextOfTheForecastNeedsData)
{
    m_renderer->SetClientRect(QRect(0, 0, 1200, 800));
    // The 18th has a forecast box only when it has a forecast; without one the point is note text
    // with nothing to show.
    EXPECT_FALSE(m_renderer->BuildHoverText(CellPoint(17, 50, 100)));
    EXPECT_TRUE(m_state().hoverText.isEmpty());
}

TEST_F(CalendarRendererTest, NoteColourCodesAndOneLineReminders)
{
    LoadSolidTheme("[CALENDAR_BODY]\r\nNotesColor=#00FFFF\r\n");
    m_data.notes[FakeCalendarData::Key(Day(2009, 3, 5))] = QStringLiteral("\\cFF0000Red alert");
    m_data.notes[FakeCalendarData::Key(Day(2009, 3, 6))] = QStringLiteral("Back\\slash");
    m_data.reminders[FakeCalendarData::Key(Day(2009, 3, 12))] = {
        QStringLiteral("9:00 AM - A reminder text much longer than the cell is wide, twice over")};
    AppSettings::instance().SetInt(QStringLiteral("Reminder"), QStringLiteral("OneLine"), 1);
    const QImage image = Render();
    SaveScreenshot(image, QStringLiteral("calendar-note-codes"));
    auto count = [&image](int cell, int fromY, int toY, auto test) {
        int n = 0;
        for (int y = fromY; y < toY; ++y)
            for (int x = 5; x < 165; ++x)
                n += test(image.pixel(CellPoint(cell, x, y))) ? 1 : 0;
        return n;
    };
    auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; };
    auto cyan = [](QRgb p) { return qRed(p) < 60 && qGreen(p) > 200 && qBlue(p) > 200; };
    // A note that starts with a colour code is drawn in that colour, not the notes colour.
    EXPECT_GT(count(4, 26, 80, red), 20);
    EXPECT_EQ(count(4, 26, 80, cyan), 0);
    // A backslash inside the text is text: the note keeps the notes colour.
    EXPECT_GT(count(5, 26, 80, cyan), 20);
    // The long reminder keeps to one line of the smallest size: nothing below it.
    const int lineBottom = 26 + 16;
    EXPECT_GT(count(11, 26, lineBottom, [](QRgb p) { return qBlue(p) < 60 && qGreen(p) > 150; }),
              5);
    EXPECT_EQ(count(11, lineBottom + 2, 105, [](QRgb p) { return p != Body; }), 0);
}

TEST_F(CalendarRendererTest, DetailsPaneFlowsInColumnsBesideTheWeather)
{
    LoadSolidTheme("[CALENDAR_NOTES]\r\nNotesSepColor=#FF00FF\r\n");
    const CalDate day = Day(2009, 3, 17);
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines.append(QStringLiteral("%1:00 PM - Reminder number %1").arg(i));
    m_data.reminders[FakeCalendarData::Key(day)] = lines;
    m_data.notes[FakeCalendarData::Key(day)] =
        QStringLiteral("First line of the note\nSecond line");
    DayForecast forecast;
    forecast.text = QStringLiteral("Sunny");
    forecast.highLow = QStringLiteral("52/38\u00B0F");
    m_data.forecasts[FakeCalendarData::Key(day)] = forecast;
    const QImage image = Render();
    SaveScreenshot(image, QStringLiteral("calendar-details-pane"));

    // The pane: (345, 678) to (1200, 800), its inner box 5 pixels in.
    const QRect inner(350, 683, 845, 112);
    auto magenta = [&image](int x, int y) { return image.pixel(x, y) == qRgb(255, 0, 255); };
    // The weather block's solid line 205 pixels left of the inner right edge, top to bottom.
    const int weatherLine = inner.left() + inner.width() - 205;
    int solid = 0;
    for (int y = inner.top(); y < inner.top() + inner.height(); ++y)
        solid += magenta(weatherLine, y) ? 1 : 0;
    EXPECT_EQ(solid, inner.height());
    // Fourteen lines do not fit under the date: a dotted line starts a second column.
    int dotted = 0;
    int columnLine = -1;
    for (int x = inner.left() + 20; x < weatherLine - 1; ++x) {
        int n = 0;
        for (int y = inner.top(); y < inner.top() + inner.height(); ++y)
            n += magenta(x, y) ? 1 : 0;
        if (n > dotted) {
            dotted = n;
            columnLine = x;
        }
    }
    EXPECT_GT(dotted, 20);
    EXPECT_LT(dotted, inner.height() - 20); // dotted, and short of the edges by 5 pixels
    EXPECT_GT(columnLine, inner.left() + 100);
}

TEST_F(CalendarRendererTest, PicturesOfTheShippedThemes)
{
    FillMarch2009();
    QStringList themes;
    for (const QString &name :
         QDir(Data + QStringLiteral("/Themes")).entryList({QStringLiteral("*.kzt")}))
        themes.append(Data + QStringLiteral("/Themes/") + name);
    for (const QString &name : QDir(Data + QStringLiteral("/Themes/Images")).entryList(QDir::Files))
        themes.append(Data + QStringLiteral("/Themes/Images/") + name);
    // The weather's themes are shipped themes too.
    for (const QString &name :
         QDir(Data + QStringLiteral("/Themes/Weather")).entryList({QStringLiteral("*.kzt")}))
        themes.append(Data + QStringLiteral("/Themes/Weather/") + name);
    ASSERT_FALSE(themes.isEmpty());
    for (const QString &path : themes) {
        ASSERT_TRUE(m_theme.LoadTheme(path)) << qPrintable(path);
        m_renderer->ReloadBackground(m_theme);
        const QImage image = Render(QSize(1280, 800));
        const QFileInfo info(path);
        const QString kind = info.suffix() != QLatin1String("kzt") ? QStringLiteral("-image")
                             : info.dir().dirName() == QLatin1String("Weather")
                                 ? QStringLiteral("-weather")
                                 : QString();
        SaveScreenshot(image, QStringLiteral("theme-month-") + info.completeBaseName() + kind);
        // Something of the month shows over any picture: the grid's day numbers differ from
        // the picture below them.
        EXPECT_NE(image.pixel(CellPoint(9, 7, 10)), image.pixel(CellPoint(9, 60, 60)))
            << qPrintable(path);
    }
}

TEST_F(CalendarRendererTest, PictureOfMarch2009)
{
    FillMarch2009();
    m_renderer->SetClientRect(QRect(0, 0, 1200, 800));
    m_renderer->BuildHoverText(CellPoint(19, 100, 10));
    const QImage image = Render();
    SaveScreenshot(image, QStringLiteral("calendar-march-2009"));
    for (const QPoint &at : {CellPoint(16, 50, 50), CellPoint(18, 100, 100),
                             CellPoint(10, 160, 104), CellPoint(4, 8, 8)}) {
        m_renderer->HideHover();
        m_renderer->BuildHoverText(at);
        SaveScreenshot(Render(),
                       QStringLiteral("calendar-hover-%1")
                           .arg(m_renderer->CellHitTest(at).part == CellPart::Moon
                                    ? QStringLiteral("moon")
                                    : QString::number(int(m_renderer->CellHitTest(at).part))));
    }
}

} // namespace

namespace {

// A window's renderer keeps a picture only as large as the screen; a printed page still gets
// every pixel of the file, and the window keeps its small picture afterwards.
TEST_F(CalendarRendererTest, ScreenBoundPictureIsPrintedAtFullSize)
{
    CalendarRenderer bounded(m_data);
    bounded.SetScreenBound(QSize(300, 200));
    bounded.ReloadBackground(m_theme);
    bounded.ShowToday();
    ASSERT_TRUE(bounded.state().background.IsReduced());
    ASSERT_FALSE(m_state().background.IsReduced());

    TextScale scale;
    scale.SetStep(3);
    scale.BeginPrinting(0, 1200, 1200);
    const auto print = [&](CalendarRenderer &renderer) {
        QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        renderer.DrawCalendar(painter, image.rect(), m_theme, scale);
        return image;
    };
    EXPECT_EQ(print(bounded), print(*m_renderer));
    EXPECT_TRUE(bounded.state().background.IsReduced());
}

} // namespace
