/*
 * Benchmarks the month view's drawing and its hover text over one shared CalendarFixture, which is
 * made on first use and kept for the whole process. The fixture sets up an offscreen Qt
 * application, settings and a database in a temporary directory. It then fills events, notes and
 * reminders, loads the theme and starts the renderer, and every benchmark draws into the same 1600
 * by 1000 image. Order matters: the first-paint benchmark must run before the others, and the
 * later ones call Invalidate or draw once beforehand to set up the state they measure.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "app/appsettings.h"
#include "app/caldate.h"
#include "app/datafolder.h"
#include "db/dbbase.h"
#include "db/dbnotes.h"
#include "db/dbreminders.h"
#include "db/notescache.h"
#include "db/sqlconnection.h"
#include "display/calendarrenderer.h"
#include "display/programcalendardata.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "events/eventlist.h"
#include "events/reminderrules.h"
#include "events/reminderschedule.h"

namespace {

// The month view of today's month at 1600 by 1000 over the program's own objects: 1,000 yearly
// events (about three a day), 200 notes on the days around the month and 300 reminders (one-time
// ones in the month, weekly and monthly ones), with the default theme.
class CalendarFixture
{
public:
    static CalendarFixture &instance()
    {
        // A function-local static, so the costly setup runs once, in whichever benchmark asks
        // first, and outside its timed loop.
        static CalendarFixture fixture;
        return fixture;
    }

    CalendarRenderer &renderer() { return *m_renderer; }
    QImage &target() { return m_target; }
    void Draw()
    {
        QPainter painter(&m_target);
        // Draws into the whole image each time. The painter ends when Draw returns, before the
        // caller reads the image bits.
        m_renderer->DrawCalendar(painter, m_target.rect(), TheTheme(), TextScale::instance());
    }

private:
    CalendarFixture()
    {
        // Set before any Qt application exists, so the GUI application needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QGuiApplication keeps references to argc and argv beyond its constructor.
        static int argc = 1;
        static char name[] = "tovalo_bench";
        static char *argv[] = {name, nullptr};
        // An existing application is reused and m_app then stays empty, so the fixture only
        // destroys an application it made itself.
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QGuiApplication>(argc, argv);
        DataFolder::setProgramFolderForTests(QStringLiteral(TOVALO_DATA_DIR));
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(m_dir.filePath(QStringLiteral("settings.ini"))));
        OpenDatabase();
        FillData();
        TheTheme().LoadTheme(QStringLiteral(TOVALO_DATA_DIR "/Themes/BlueSky.kzt"));
        TextScale::instance().SetStep(3);
        // Made after the data are filled, over m_data, and started with the theme loaded just
        // before.
        m_renderer = std::make_unique<CalendarRenderer>(m_data);
        m_renderer->Start(TheTheme());
        m_target = QImage(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    }

    void OpenDatabase()
    {
        const QString file = m_dir.filePath(QStringLiteral("bench.kzd"));
        {
            SqlConnection db;
            // A placeholder table is written first, since an empty file is no database to open.
            // The notes and reminders tables are then created through their own stores.
            db.open(file, SqlConnection::OpenMode::Create);
            db.executeScript(QStringLiteral("CREATE TABLE Placeholder (x INTEGER)"));
        }
        DbBase::Open(file);
        DbNotes().CreateTable();
        DbReminders().CreateTable();
    }

    void FillData()
    {
        const CalDate today = CalDate::Today();
        QList<EventRecord> &events = EventList::instance().Events();
        for (int i = 0; i < 1000; ++i) {
            // i * 365 / 1000 spreads the 1,000 events over the days of 2001, two or three to a
            // day. For example, i = 0 to 2 fall on 1 January, and i = 3 gives 1095 / 1000 = 1,
            // which is 2 January.
            const CalDate day = CalDate{1, 1, 2001}.AddDays(i * 365 / 1000);
            EventRecord event;
            event.id = i + 1;
            event.name = QStringLiteral("Event number %1").arg(i + 1);
            event.icon = i % 3 == 0 ? QStringLiteral("Heart_01") : QString();
            EventDateRecord rule;
            rule.eventId = event.id;
            rule.code = QString::asprintf("%02d%02d0000", day.month, day.day);
            rule.startDate = i % 4 == 0 ? QStringLiteral("1970") : QString();
            event.dates.append(rule);
            events.append(event);
        }
        NotesCache &notes = NotesCache::instance();
        // Starts 100 days before the first of this month and runs for 200 days, so the notes cover
        // this month and reach well before and after it.
        const CalDate first = CalDate{1, today.month, today.year}.AddDays(-100);
        for (int i = 0; i < 200; ++i) {
            const CalDate day = first.AddDays(i);
            notes.SetNote(
                day.year, day.month, day.day,
                QStringLiteral("Note %1: pick up the parcel\nand call about Saturday").arg(i));
        }
        ReminderSchedule &schedule = ReminderSchedule::instance();
        for (int i = 0; i < 300; ++i) {
            ReminderRecord r;
            r.id = -1;
            r.enabled = 1;
            r.flags = 1;
            const int kinds[] = {ReminderRules::Once, ReminderRules::Weekly,
                                 ReminderRules::Monthly};
            r.recur = kinds[i % 3];
            r.hour = quint8(8 + i % 10);
            r.minute = quint8(i % 60);
            r.text = QStringLiteral("Reminder %1").arg(i);
            // i % 28 keeps each date within days 1 to 28 of this month, so no date spills into the
            // next month.
            const CalDate day = CalDate{1, today.month, today.year}.AddDays(i % 28);
            r.year = quint16(day.year);
            r.month = quint8(day.month);
            r.day = quint8(day.day);
            // One weekday bit per reminder, cycling through the seven bits with i.
            r.weekdays = quint8(1 << (i % 7));
            schedule.Add(r);
        }
    }

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so the image, renderer, data and application all go
    // before the temporary directory.
    std::unique_ptr<QGuiApplication> m_app;
    ProgramCalendarData m_data;
    std::unique_ptr<CalendarRenderer> m_renderer;
    QImage m_target;
};

// The first drawing in a fresh process, where fonts, faces and pictures are loaded for the first
// time. Registered first so that it runs before the others; the data are made outside the timing.
void BM_CalendarFirstPaint(benchmark::State &state)
{
    CalendarFixture &fixture = CalendarFixture::instance();
    for (auto _ : state) {
        fixture.Draw();
        benchmark::DoNotOptimize(fixture.target().constBits());
    }
}
// One iteration and one repetition, because only the first drawing in the process is cold.
BENCHMARK(BM_CalendarFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

void BM_CalendarFullRepaint(benchmark::State &state)
{
    CalendarFixture &fixture = CalendarFixture::instance();
    for (auto _ : state) {
        // Invalidate before each draw, so every round redraws everything and reuses nothing the
        // last draw kept.
        fixture.renderer().Invalidate();
        fixture.Draw();
        benchmark::DoNotOptimize(fixture.target().constBits());
    }
}
BENCHMARK(BM_CalendarFullRepaint)->Unit(benchmark::kMillisecond);

void BM_CalendarCachedRepaint(benchmark::State &state)
{
    CalendarFixture &fixture = CalendarFixture::instance();
    // One drawing after Invalidate, outside the timing, fills whatever the renderer keeps, so the
    // loop measures repeated draws of an unchanged view.
    fixture.renderer().Invalidate();
    fixture.Draw();
    for (auto _ : state) {
        fixture.Draw();
        benchmark::DoNotOptimize(fixture.target().constBits());
    }
}
BENCHMARK(BM_CalendarCachedRepaint)->Unit(benchmark::kMicrosecond);

// An arrow key: the month is kept, the selection's frame and the details pane are drawn anew.
void BM_CalendarSelectionMove(benchmark::State &state)
{
    CalendarFixture &fixture = CalendarFixture::instance();
    fixture.renderer().Invalidate();
    fixture.Draw();
    int n = 0;
    for (auto _ : state) {
        // Alternates between cells 10 and 11, so each round moves the selection.
        fixture.renderer().SelectCell(10 + n++ % 2);
        fixture.Draw();
        benchmark::DoNotOptimize(fixture.target().constBits());
    }
}
BENCHMARK(BM_CalendarSelectionMove)->Unit(benchmark::kMillisecond);

// The hover text of a day's number (with its reminders) and of its note, in turn.
void BM_BuildHoverText(benchmark::State &state)
{
    CalendarFixture &fixture = CalendarFixture::instance();
    CalendarRenderer &renderer = fixture.renderer();
    fixture.Draw();
    const CalDate today = CalDate::Today();
    // Day 15 exists in every month. Its cell index gives the column (cell % 7) and the row (cell /
    // 7).
    const int cell = renderer.CellOf(CalDate{15, today.month, today.year});
    // 1600 by 1000: cells 227 by 145 from (5, 125).
    const QPoint corner(5 + 227 * (cell % 7), 125 + 145 * (cell / 7));
    const QPoint points[] = {corner + QPoint(8, 8), corner + QPoint(60, 70)};
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.BuildHoverText(points[n++ % 2]));
    }
}
BENCHMARK(BM_BuildHoverText)->Unit(benchmark::kMicrosecond);

} // namespace
