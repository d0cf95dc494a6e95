// Day cells drawn through kept pictures: after any change a renderer that kept the pictures of
// earlier drawings must draw exactly what a new renderer draws, and the change must show.
#include <functional>
#include <memory>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../displaysettings.h"
#include "../fakecalendardata.h"
#include "app/appsettings.h"
#include "app/datafolder.h"
#include "display/calendarday.h"
#include "display/calendardrawing.h"
#include "display/calendarrenderer.h"
#include "display/cellgeometry.h"
#include "display/cellpictures.h"
#include "display/daycellpainter.h"
#include "display/drawquality.h"
#include "display/moontable.h"
#include "display/picturecache.h"
#include "display/textfitting.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "fixedclock.h"
#include "screenshot.h"

namespace {

const QString Data = QStringLiteral(TOVALO_FIXTURES_DIR "/../../data");

int Key(int day)
{
    // Every key falls in March 2009, the month of the fixed clock's date, so each keyed day has a
    // cell in the drawn month.
    return FakeCalendarData::Key(CalDate{day, 3, 2009});
}

// The first pixel where two drawings differ, for the failure message.
std::string FirstDifference(const QImage &a, const QImage &b)
{
    // This is checked first because the scan below walks a's size and would read past b's edge if
    // b were smaller.
    if (a.size() != b.size())
        return "sizes differ";
    // Rows are outer and columns inner, so the reported pixel is the topmost difference and the
    // leftmost one in its row.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(a.pixel(x, y)).name(), QColor(b.pixel(x, y)).name())
                    .toStdString();
        }
    }
    return "none";
}

// Each test starts with the test data folder, an empty picture cache, text step 3, the BlueSky
// theme, the filled data and m_kept, a renderer whose first drawing is already done.
class CellPicturesTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The program folder is set before anything reads pictures, so the cache fills from the
        // test data.
        DataFolder::setProgramFolderForTests(Data);
        // The cache is one instance for the whole process, so pictures loaded by an earlier test
        // are dropped here.
        PictureCache::instance().Clear();
        // Step 3 is the size that the "text size" case moves away from; TearDown puts the shared
        // scale back to it.
        TextScale::instance().SetStep(3);
        ASSERT_TRUE(m_theme.LoadTheme(Data + QStringLiteral("/Themes/BlueSky.kzt")));
        // The data is filled before m_kept is made, so the kept renderer's pictures already hold
        // what the cases change.
        Fill();
        m_kept = MakeRenderer();
    }
    void TearDown() override
    {
        // TextScale, DataFolder and PictureCache are shared, so each is put back for the next
        // test.
        TextScale::instance().SetStep(3);
        DataFolder::resetForTests();
        PictureCache::instance().Clear();
    }

    // It builds from m_data, m_theme and m_selected as they stand, so when called after a change
    // it gives the reference drawing for that change.
    std::unique_ptr<CalendarRenderer> MakeRenderer()
    {
        auto renderer = std::make_unique<CalendarRenderer>(m_data);
        renderer->ReloadBackground(m_theme);
        renderer->ShowToday();
        // Without a selection no details pane: only the cells show the days.
        renderer->SelectCell(m_selected);
        // The first drawing keeps no pictures; the next ones do.
        Render(*renderer);
        // Every later Render in this fixture is preceded by Invalidate, so each drawing draws the
        // calendar again and its cells go through the pictures kept so far.
        renderer->Invalidate();
        return renderer;
    }

    QImage Render(CalendarRenderer &renderer)
    {
        // A fixed size and a black fill make two drawings of the same state comparable pixel for
        // pixel.
        QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        // The shared TextScale is passed, so a step set on it reaches the next drawing.
        renderer.DrawCalendar(painter, image.rect(), m_theme, TextScale::instance());
        return image;
    }

    void Fill()
    {
        // Days 5, 8, 18, 20, 24 and 26 carry content for the cases to change; day 11 stays empty
        // for the note-added case.
        m_data.notes[Key(5)] = QStringLiteral("Dentist 9:30\nPick up the parcel");
        m_data.notes[Key(24)] = QStringLiteral("\\cFF0000Tax return due!");
        m_data.events[Key(8)] = {
            {QStringLiteral("Anna's Birthday"), QStringLiteral("Heart_01"), 30},
            {QStringLiteral("Women's Day"), QString(), -1}};
        m_data.events[Key(20)] = {
            {QStringLiteral("Spring begins"), QStringLiteral("Flower_16"), -1}};
        m_data.reminders[Key(26)] = {QStringLiteral("10:00 AM - Call the garage")};
        DayForecast forecast;
        forecast.icon = QStringLiteral("01");
        forecast.text = QStringLiteral("Sunny");
        m_data.forecasts[Key(18)] = forecast;
    }

    // Draws with the kept renderer before and after the change, then with a new one.
    void ExpectChangeShown(const std::function<void()> &change, const char *name)
    {
        // The kept renderer draws once before the change, so its pictures hold the cells as they
        // were.
        m_kept->Invalidate();
        const QImage before = Render(*m_kept);
        // Most cases change the data or settings directly without telling the renderer, so after
        // matches only if the kept pictures notice the change themselves.
        change();
        m_kept->Invalidate();
        const QImage after = Render(*m_kept);
        // The fresh renderer is made after the change and has already had its picture-less first
        // drawing, so expected is a second drawing like after and lacks only pictures kept from
        // before the change.
        const std::unique_ptr<CalendarRenderer> fresh = MakeRenderer();
        const QImage expected = Render(*fresh);
        // This guards against a case that changes nothing visible, where the equality below would
        // pass without testing anything.
        EXPECT_NE(before, expected) << name << ": the change shows nothing";
        // The first differing pixel is worked out only when the check fails.
        EXPECT_EQ(after, expected)
            << name << ": first difference at " << FirstDifference(after, expected);
    }

    TestSettings m_settings;
    // 17 March 2009 at 10:00 UTC is the day ShowToday brings up and sets the month that every Key
    // falls in.
    FixedClock m_clock{QDateTime(QDate(2009, 3, 17), QTime(10, 0), Qt::UTC)};
    ThemeData m_theme;
    FakeCalendarData m_data;
    std::unique_ptr<CalendarRenderer> m_kept;
    // -1 selects no cell; MakeRenderer reads this field so a fresh renderer selects the same cell
    // as the kept one.
    int m_selected = -1;
};

// The cases run in order on the same data and scale, each starting from the state the previous one
// left. So "text size" keeps step 5 for every later case, and "theme" comes last.
TEST_F(CellPicturesTest, EveryChangeOfWhatACellShowsIsDrawn)
{
    struct Case
    {
        const char *name;
        std::function<void(CellPicturesTest &)> change;
    };
    const Case cases[] = {
        {"note changed",
         [](CellPicturesTest &t) {
             t.m_data.notes[Key(5)] = QStringLiteral("Dentist 10:30\nPick up the parcel");
         }},
        {"note removed", [](CellPicturesTest &t) { t.m_data.notes.erase(Key(24)); }},
        {"note added on an empty day",
         [](CellPicturesTest &t) { t.m_data.notes[Key(11)] = QStringLiteral("Haircut"); }},
        {"reminder added",
         [](CellPicturesTest &t) {
             t.m_data.reminders[Key(26)].append(QStringLiteral("6:30 PM - Dinner"));
         }},
        {"event renamed",
         [](CellPicturesTest &t) { t.m_data.events[Key(20)][0].name = QStringLiteral("Spring"); }},
        {"anniversary year", [](CellPicturesTest &t) { t.m_data.events[Key(8)][0].years = 31; }},
        {"event icon",
         [](CellPicturesTest &t) {
             t.m_data.events[Key(20)][0].icon = QStringLiteral("Heart_01");
         }},
        {"forecast text",
         [](CellPicturesTest &t) { t.m_data.forecasts[Key(18)].text = QStringLiteral("Rain"); }},
        {"forecast icon",
         [](CellPicturesTest &t) { t.m_data.forecasts[Key(18)].icon = QStringLiteral("18"); }},
        {"text size",
         [](CellPicturesTest &t) {
             (void)t;
             // The step is not reset until TearDown, so every case after this one draws at step 5.
             TextScale::instance().SetStep(5);
         }},
        {"one-line reminders",
         [](CellPicturesTest &t) {
             // The long reminder is drawn and kept first, so the pictures hold its form before the
             // setting, and only the setting written below is left to show in after.
             t.m_data.reminders[Key(26)] = {QStringLiteral(
                 "10:00 AM - Call the garage about the winter tyres and the brakes")};
             t.m_kept->Invalidate();
             t.Render(*t.m_kept);
             AppSettings::instance().SetInt(QStringLiteral("Reminder"), QStringLiteral("OneLine"),
                                            1);
         }},
        {"theme",
         [](CellPicturesTest &t) {
             // On failure the ASSERT leaves only this lambda, not the test; the failure is still
             // recorded.
             ASSERT_TRUE(t.m_theme.LoadTheme(Data + QStringLiteral("/Themes/Autumn.kzt")));
             // MakeRenderer does the same for a fresh renderer, so both take their background from
             // the new theme.
             t.m_kept->ReloadBackground(t.m_theme);
         }},
    };
    // c is captured by reference, which holds because ExpectChangeShown runs the change before it
    // returns.
    for (const Case &c : cases)
        ExpectChangeShown([this, &c] { c.change(*this); }, c.name);
    SaveScreenshot(Render(*m_kept), QStringLiteral("cellpictures_after_changes"));
}

// The selected day's pane is kept as a picture as well: a change of what it shows is drawn.
TEST_F(CellPicturesTest, DetailsPaneShowsEveryChangeOfTheSelectedDay)
{
    // Each cell number is one less than the day its change touches, so the selected pane shows the
    // changed day.
    struct Case
    {
        const char *name;
        int cell;
        std::function<void(CellPicturesTest &)> change;
    };
    const Case cases[] = {
        {"note", 4,
         [](CellPicturesTest &t) {
             t.m_data.notes[Key(5)] = QStringLiteral("Dentist 9:30\nPick up the parcel\nBank");
         }},
        {"reminder", 25,
         [](CellPicturesTest &t) {
             t.m_data.reminders[Key(26)].append(QStringLiteral("6:30 PM - Dinner"));
         }},
        {"event", 7,
         [](CellPicturesTest &t) { t.m_data.events[Key(8)][1].name = QStringLiteral("Pi Day"); }},
        {"forecast text", 17,
         [](CellPicturesTest &t) { t.m_data.forecasts[Key(18)].text = QStringLiteral("Rain"); }},
        {"forecast temperatures", 17,
         [](CellPicturesTest &t) {
             t.m_data.forecasts[Key(18)].highLow = QStringLiteral("52/38\u00B0F");
         }},
        {"forecast icon", 17,
         [](CellPicturesTest &t) { t.m_data.forecasts[Key(18)].icon = QStringLiteral("18"); }},
    };
    for (const Case &c : cases) {
        // m_selected is set first so that the fresh renderer built by MakeRenderer selects the
        // same cell.
        m_selected = c.cell;
        // Selections carry over, so each case starts from the data left by the one before.
        m_kept->SelectCell(c.cell);
        ExpectChangeShown([this, &c] { c.change(*this); }, c.name);
    }
    SaveScreenshot(Render(*m_kept), QStringLiteral("cellpictures_details_pane"));
}

// An event icon replaced on disk shows once the picture cache is told to read files again.
TEST_F(CellPicturesTest, IconReadAgainIsDrawn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Images/Events")));
    const QString icon = folder.filePath(QStringLiteral("Images/Events/Own.png"));
    // A solid 16 by 16 red picture is written first; the change writes a green one to the same
    // path.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(icon));
    // From here on, every picture is read from this folder.
    DataFolder::setProgramFolderForTests(folder.path());
    // This drops the pictures that SetUp's renderer read from the test data folder.
    PictureCache::instance().Clear();
    // The moon's pictures come from the program folder too.
    m_kept = MakeRenderer();
    // The event is added after m_kept is made, so the red icon first enters the kept pictures in
    // the before drawing.
    m_data.events[Key(12)] = {{QStringLiteral("Own"), QStringLiteral("Own"), -1}};

    ExpectChangeShown(
        [&] {
            QImage green(16, 16, QImage::Format_ARGB32);
            green.fill(Qt::green);
            ASSERT_TRUE(green.save(icon));
            // Without this the cache keeps the red picture it already read; clearing it is what
            // makes the new file get read.
            PictureCache::instance().Clear();
        },
        "icon file");
}

// Kept or not, a cell's pixels are the same: the picture is laid over the month as the
// contents would be drawn onto it.
TEST_F(CellPicturesTest, KeptPictureMatchesDirectDrawing)
{
    const MoonTable moon;
    const CalendarOptions options = CalendarOptions::Read(false, true, true, true);
    const TextScale &scale = TextScale::instance();
    // The cell sits inside the 200 by 150 image with a margin, so the pixels around it are
    // compared too.
    const QRect cell(10, 10, 170, 114);
    const CellGeometry geometry(cell, {scale.BaseSize(), scale.BasePixels(), 1.0, false}, false,
                                true);
    // The day is gathered for 18 March, then its note, events and reminders are replaced, so the
    // cell holds text of each kind.
    CalendarDay day = CalendarDay::Gather(CalDate{18, 3, 2009}, true, m_data, options, moon);
    day.note = QStringLiteral("Dentist 9:30\nPick up the parcel at the post office");
    day.events = m_data.events[Key(8)];
    day.reminderLines = {QStringLiteral("10:00 AM - Call the garage")};

    // With ratio 2 the image is 400 by 300 pixels but still 200 by 150 logical units, so the cell
    // lands in the same place with twice the pixels. The RGB32 solid fill gives an opaque
    // background, as the month has.
    auto draw = [&](bool kept, CellPictures &pictures, int ratio) {
        QImage image(200 * ratio, 150 * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(qRgb(0x33, 0x66, 0x99));
        QPainter painter(&image);
        CalendarDrawing drawing{painter,
                                m_theme,
                                scale,
                                CalendarLayout(QRect(0, 0, 1200, 800), scale.BasePixels()),
                                options,
                                scale.BaseSize(),
                                scale.BasePixels(),
                                1.0,
                                TextFitting::BaseFont(scale.BaseSize()),
                                CalDate{17, 3, 2009}};
        // As the month is drawn.
        DrawQuality::Apply(painter, options.highQuality);
        painter.setFont(drawing.baseFont);
        if (kept)
            pictures.Draw(drawing, geometry, day, moon);
        else
            DayCellPainter::Draw(drawing, geometry, day, moon);
        return image;
    };
    // On a fine screen too, where the picture has pixels of its own.
    for (int ratio : {1, 2}) {
        // A new CellPictures is made for each ratio, so ratio 2 cannot reuse a picture made at
        // ratio 1.
        CellPictures pictures;
        const QImage direct = draw(false, pictures, ratio);
        // The first drawing draws straight and keeps nothing.
        EXPECT_EQ(draw(true, pictures, ratio), direct);
        EXPECT_EQ(pictures.Count(), 0);
        // DrawingDone ends a drawing; only after it does the next Draw keep a picture.
        pictures.DrawingDone();
        const QImage first = draw(true, pictures, ratio);
        EXPECT_EQ(pictures.Count(), 1);
        pictures.DrawingDone();
        const QImage again = draw(true, pictures, ratio);
        // The count stays at one because the second kept drawing reuses the picture instead of
        // adding another.
        EXPECT_EQ(pictures.Count(), 1);
        EXPECT_EQ(again, first);
        // Blending twice rounds differently from blending once: a step or two at the edges of
        // letters, never more.
        int worst = 0;
        for (int y = 0; y < direct.height(); ++y) {
            for (int x = 0; x < direct.width(); ++x) {
                const QRgb a = direct.pixel(x, y);
                const QRgb b = first.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        }
        EXPECT_LE(worst, 2) << "ratio " << ratio;
    }
}

} // namespace
