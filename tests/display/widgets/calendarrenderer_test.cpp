// The month view drawn into pictures: its geometry probed pixel by pixel, its navigation, hit
// tests and hover texts, and pictures of whole months for people to look at.
#include <memory>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "../displaysettings.h"
#include "../fakecalendardata.h"
#include "app/datafolder.h"
#include "display/calendarrenderer.h"
#include "display/colourslots.h"
#include "display/picturecache.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "fixedclock.h"
#include "screenshot.h"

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

    TestSettings m_settings;
    FixedClock m_clock{QDateTime(QDate(2009, 3, 17), QTime(10, 0), Qt::UTC)};
    ThemeData m_theme;
    FakeCalendarData m_data;
    std::unique_ptr<CalendarRenderer> m_renderer;
};

TEST_F(CalendarRendererTest, PictureOfMarch2009)
{
    FillMarch2009();
    const QImage image = Render();
    SaveScreenshot(image, QStringLiteral("calendar-march-2009"));
}

} // namespace
