// Printing a month: through the view's print commands onto a PDF printer, read back as a
// picture with poppler's pdftoppm; the dialogs answered by a script, the preview shown for real.
#include <memory>

#include <QApplication>
#include <QHash>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include "../displaysettings.h"
#include "../fakecalendardata.h"
#include "app/datafolder.h"
#include "dialogtesting.h"
#include "display/calendarlayout.h"
#include "display/calendarprint.h"
#include "display/picturecache.h"
#include "display/printsettings.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "display/widgets/calendarprintcommands.h"
#include "display/widgets/printdialogs.h"
#include "display/widgets/viewcalendar.h"
#include "fixedclock.h"
#include "pdfpages.h"
#include "screenshot.h"
#include "scriptedprompt.h"

namespace {

// The folder DataFolder is pointed at for the tests; the theme in SetUp is loaded from its Themes
// folder.
const QString Data = QStringLiteral(TOVALO_FIXTURES_DIR "/../../data");
// The page is printed at 150 dpi and rendered back at 75, so every printer pixel position is
// halved on the image read back; for example, 300 printer pixels land at 150.
constexpr int PrinterDpi = 150;
constexpr int ReadDpi = 75;

// Takes the arguments as year, month, day and hands them to CalDate in the order day, month, year.
CalDate Day(int year, int month, int day)
{
    return CalDate{day, month, year};
}

// Answers the print dialogs from a script and counts them; the preview can be the real one.
class ScriptedPrintDialogs : public QtPrintDialogs
{
public:
    // Registers itself as the PrintDialogs instance for as long as it lives, and the destructor
    // clears it, so every dialog the view opens in a test comes here instead.
    ScriptedPrintDialogs() { PrintDialogs::setInstance(this); }
    ~ScriptedPrintDialogs() override { PrintDialogs::setInstance(nullptr); }

    // Counts each time the "Print Calendar" dialog is asked and answers with the script's choices,
    // front first; once the script runs out it answers Close.
    Choice AskPrintCalendar(QWidget *, const std::function<void()> &) override
    {
        ++calendarAsked;
        return choices.isEmpty() ? Choice::Close : choices.takeFirst();
    }
    // Records the orientation the printer has when the print dialog opens, which is how the
    // landscape tests see what the commands did to the page before asking.
    bool AskPrint(QPrinter &printer, QWidget *) override
    {
        orientations.append(printer.pageLayout().orientation());
        return print;
    }
    // Records the orientation like AskPrint; page setup has no answer to script.
    void PageSetup(QPrinter &printer, QWidget *) override
    {
        orientations.append(printer.pageLayout().orientation());
    }
    // Counts every preview; only with realPreview set does the base class show the real dialog,
    // otherwise the scripted end is returned without painting.
    PreviewEnd Preview(QPrinter &printer, QWidget *parent,
                       const std::function<void(QPrinter &)> &paint) override
    {
        ++previews;
        if (realPreview)
            return QtPrintDialogs::Preview(printer, parent, paint);
        return previewEnd;
    }

    // Consumed one per AskPrintCalendar call; a script of Preview then Close makes the dialog come
    // back once after the preview.
    QList<Choice> choices;
    bool print = true;
    bool realPreview = false;
    PreviewEnd previewEnd = PreviewEnd::Closed;
    int calendarAsked = 0;
    int previews = 0;
    // One entry per AskPrint or PageSetup call, in call order.
    QList<QPageLayout::Orientation> orientations;
};

// Runs `action` on the print preview once its window is up (its making processes events, so a
// single queued call could come too early), then closes it as its close box would.
void WhenPreviewShown(std::function<void(QPrintPreviewDialog *)> action)
{
    // Parented to the application so it outlives this call; it polls every 20 ms because the
    // preview's construction processes events before the dialog is modal.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, action, tries = 0]() mutable {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        // Gives up after 500 ticks, about ten seconds at 20 ms, and then reports a failure instead
        // of waiting forever.
        if (!preview && ++tries < 500)
            return;
        // The timer stops and is deleted later, since it is still inside its own timeout slot.
        timer->stop();
        timer->deleteLater();
        if (!preview) {
            ADD_FAILURE() << "no preview was shown";
            return;
        }
        action(preview);
        // Rejecting a preview the action left open ends the dialog's exec, so the command that
        // showed it can go on.
        if (preview->isVisible())
            preview->reject();
    });
    timer->start();
}

class CalendarPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program folder must be set before the theme is loaded from it; clearing the picture
        // cache and fixing the text scale at step 3 give each test the same start.
        DataFolder::setProgramFolderForTests(Data);
        PictureCache::instance().Clear();
        TextScale::instance().SetStep(3);
        // Destroyed first so the theme is loaded anew for this test.
        ThemeData::Destroy();
        ASSERT_TRUE(TheTheme().LoadTheme(Data + QStringLiteral("/Themes/BlueSky.kzt")));
        // The data is filled before the view is built over it.
        FillMarch2009();
        m_view = std::make_unique<ViewCalendar>(m_data);
        m_view->resize(1200, 800);
        m_view->Start();
        // The printer belongs to the view's print commands, so these settings are the ones the
        // commands print with: PDF at 150 dpi, A4, written into the temporary folder.
        QPrinter &printer = Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(PrinterDpi);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(PdfPath());
    }
    void TearDown() override
    {
        // The view goes first, while the theme and the data folder it was built with still exist.
        m_view.reset();
        ThemeData::Destroy();
        DataFolder::resetForTests();
    }

    void FillMarch2009()
    {
        // Cell index is day minus one, so the 5th is cell 4 and the forecasts of the 17th to the
        // 21st fill cells 16 to 20.
        const auto key = [](int day) { return FakeCalendarData::Key(Day(2009, 3, day)); };
        m_data.notes[key(5)] = QStringLiteral("Dentist 9:30\nPick up the parcel");
        m_data.notes[key(24)] = QStringLiteral("Tax return due!");
        m_data.events[key(17)] = {
            {QStringLiteral("St. Patrick's Day"), QStringLiteral("Clover_02"), -1}};
        m_data.events[key(8)] = {
            {QStringLiteral("Anna's Birthday"), QStringLiteral("Heart_01"), 30}};
        m_data.events[key(20)] = {
            {QStringLiteral("Spring begins"), QStringLiteral("Flower_16"), -1}};
        m_data.reminders[key(17)] = {QStringLiteral("8:00 AM - Parade downtown")};
        m_data.reminders[key(26)] = {QStringLiteral("10:00 AM - Call the garage")};
        for (int day = 17; day <= 21; ++day) {
            DayForecast f;
            f.title = QStringLiteral("Day");
            f.icon = QStringLiteral("01");
            f.text = QStringLiteral("Sunny");
            f.highLow = QStringLiteral("52/38\u00B0F");
            m_data.forecasts[key(day)] = f;
        }
    }

    QPrinter &Printer() { return m_view->printCommands().printer(); }
    QString PdfPath() const { return m_dir.filePath(QStringLiteral("march.pdf")); }

    // Delivers the commands the print commands posted to themselves, and what they post next.
    static void Settle()
    {
        // Each round delivers what was posted before it, and a delivered command may post another,
        // so one round is not enough.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }

    // "Print..." in the "Print Calendar" dialog, then the print dialog's OK; the page read back.
    QImage PrintThroughTheView()
    {
        // Removed first so a file left by an earlier print cannot pass the page count.
        QFile::remove(PdfPath());
        // One Print answer; AskPrint then returns print, which is true unless a test changes it.
        m_dialogs.choices = {PrintDialogs::Choice::Print};
        EXPECT_TRUE(m_view->RunCommand(CommandId::PrintCalendar));
        Settle();
        EXPECT_EQ(PdfPages::Count(PdfPath()), 1);
        return PdfPages::Render(PdfPath(), ReadDpi);
    }

    // Where a rectangle of the month's picture lands on the page read back.
    QRect OnPage(const QRect &inPicture, bool center = false)
    {
        // Scales a picture pixel onto the target rectangle, adds the page's offset on the paper,
        // then converts printer pixels to read-back pixels; with a target 1600 wide and a picture
        // 1200 wide, pixel 600 goes to 800 plus the offsets, then is halved. Integer division
        // truncates at each step.
        const PrintGeometry::Page page = CalendarPrint::PageOf(Printer());
        const QSize picture = Picture();
        const QRect target = PrintGeometry::Target(page, center);
        const auto x = [&](int px) {
            return (page.offset.x() + target.left() + px * target.width() / picture.width()) *
                   ReadDpi / PrinterDpi;
        };
        const auto y = [&](int py) {
            return (page.offset.y() + target.top() + py * target.height() / picture.height()) *
                   ReadDpi / PrinterDpi;
        };
        // right() and bottom() are mapped as inclusive corners, matching how the counting loops
        // walk an area.
        return QRect(QPoint(x(inPicture.left()), y(inPicture.top())),
                     QPoint(x(inPicture.right()), y(inPicture.bottom())));
    }
    QSize Picture()
    {
        // The month picture's size for this page's drawing area, worked out from the screen size
        // the calendar has on screen.
        return PrintGeometry::PictureSize(CalendarPrint::PageOf(Printer()).drawing.size(),
                                          CalendarPrint::ScreenSize(),
                                          &PrintGeometry::CanMakePicture);
    }
    CalendarLayout PictureLayout()
    {
        // A separate TextScale at the same step as the shared one, set up for printing at the
        // picture's width, so the layout matches the printed one without touching
        // TextScale::instance().
        TextScale scale;
        scale.SetStep(3);
        scale.BeginPrinting(0, Picture().width(), CalendarPrint::ScreenSize().width());
        return CalendarLayout(QRect(QPoint(0, 0), Picture()), scale.BasePixels());
    }
    // A cell on the page read back, without its grid lines.
    QRect CellOnPage(int index)
    {
        // Three read-back pixels in on each side keeps the grid lines out of the counts.
        return OnPage(PictureLayout().CellRect(index)).adjusted(3, 3, -3, -3);
    }

    // Both bounds are inclusive, so an area of width w and height h tests w times h pixels.
    static int Count(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &is)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += is(image.pixel(x, y)) ? 1 : 0;
        return n;
    }
    // Dark pixels only, a gray level below 160, so light theme fills do not count as text.
    static bool Ink(QRgb c) { return qGray(c) < 160; }
    // The pixels that stand out from the area's most common colour (its background).
    static int Marked(const QImage &image, const QRect &area)
    {
        QHash<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[image.pixel(x, y)];
        // The most frequent colour is taken as the background; on a tie the colour the hash yields
        // first wins.
        QRgb back = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                back = it.key();
            }
        }
        // A pixel is marked when its red, green and blue differences from the background add up to
        // more than 48.
        return Count(image, area, [back](QRgb c) {
            return std::abs(qRed(c) - qRed(back)) + std::abs(qGreen(c) - qGreen(back)) +
                       std::abs(qBlue(c) - qBlue(back)) >
                   48;
        });
    }

    // Members are built in this order and destroyed in reverse: the dialogs are registered before
    // the view exists and unregistered after it is gone, and the folder outlives everything that
    // writes into it.
    QTemporaryDir m_dir;
    TestSettings m_settings;
    // Fixes today at 17 March 2009, which puts today in cell 16.
    FixedClock m_clock{QDateTime(QDate(2009, 3, 17), QTime(10, 0), Qt::UTC)};
    ScriptedPrintDialogs m_dialogs;
    ScriptedPrompt m_prompt;
    FakeCalendarData m_data;
    std::unique_ptr<ViewCalendar> m_view;
};

TEST_F(CalendarPrintTest, PrintsTheMonthOnOneLandscapePageInPrintColours)
{
    const QImage page = PrintThroughTheView();
    ASSERT_FALSE(page.isNull());
    SaveScreenshot(page, QStringLiteral("calendar-printed-page"));
    EXPECT_TRUE(m_prompt.asked().isEmpty()) << qPrintable(m_prompt.lastText());
    const QSizeF points = PdfPages::PageSize(PdfPath());
    // 842 by 595 points is A4 on its side.
    EXPECT_NEAR(points.width(), 842, 1);
    EXPECT_NEAR(points.height(), 595, 1);
    EXPECT_GT(page.width(), page.height());
    EXPECT_EQ(Printer().pageLayout().orientation(), QPageLayout::Landscape);

    const auto white = [](QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; };
    // White paper: the margins, and the days with nothing but their number (30th and 31st).
    EXPECT_TRUE(white(page.pixel(2, 2)));
    EXPECT_TRUE(white(page.pixel(page.width() - 3, page.height() - 3)));
    // Cells 29 and 30 are the 30th and 31st, which have only their numbers, so at least 95% of
    // each must be white.
    for (int cell : {29, 30}) {
        const QRect area = CellOnPage(cell);
        EXPECT_GT(Count(page, area, white), area.width() * area.height() * 95 / 100) << cell;
    }
    // No today shading on the 17th.
    const QRect today = CellOnPage(16);
    // Yellowish pixels must stay under 2% of the cell for today to count as unshaded.
    const int yellow = Count(page, today, [](QRgb c) {
        return qRed(c) > 180 && qGreen(c) > 180 && qBlue(c) < qRed(c) - 40;
    });
    EXPECT_LT(yellow, today.width() * today.height() / 50);

    // The header in one line ("March 2009"): one band of ink across its middle, as high as a
    // large part of the header, where the screen puts the year below the month.
    const QRect header = OnPage(PictureLayout().header());
    // The middle third of the header, where the title's text sits.
    const QRect middle(header.left() + header.width() / 3, header.top(), header.width() / 3,
                       header.height());
    QList<int> rows;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        if (Count(page, QRect(middle.left(), y, middle.width(), 1), &Ink) > 0)
            rows.append(y);
    ASSERT_FALSE(rows.isEmpty());
    // Rows of ink at most two pixels apart form one band; a bigger gap means a second line.
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i] - rows[i - 1], 2) << "a second line of text at " << rows[i];
    // The band must cover more than two fifths of the header's height.
    EXPECT_GT(rows.size(), header.height() * 2 / 5);
}

TEST_F(CalendarPrintTest, EachSwitchOffTakesItsItemsOffThePaper)
{
    PrintSettings all;
    // Weather is switched on and the other items keep their stored defaults, giving the full page
    // each case is compared with.
    all.weather = true;
    all.Store();
    const QImage full = PrintThroughTheView();
    ASSERT_FALSE(full.isNull());

    // The names take the icons' room when these go, so icons are counted by their colours
    // (red, green, pink; the reminders' blue aside).
    const auto icons = [](const QImage &image, const QRect &area) {
        // Saturated colours whose strongest channel is not blue, so the reminders' blue is left
        // out of the icon count.
        return Count(image, area, [](QRgb c) {
            const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
            const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
            return high - low > 80 && qBlue(c) != high;
        });
    };
    // Cell i is the (i + 1)th of March 2009.
    const struct
    {
        // Pointer to the switch this case turns off.
        bool PrintSettings::*item;
        const char *name;
        QList<int> cells;
        std::function<int(const QImage &, const QRect &)> measure;
    } cases[] = {
        {&PrintSettings::weather, "Weather", {16, 17, 18, 19, 20}, &Marked},
        {&PrintSettings::moon, "Moon", {3, 10, 17, 25, 32}, &Marked},
        {&PrintSettings::events, "Events", {7, 16, 19}, &Marked},
        {&PrintSettings::eventIcons, "EventIcons", {7, 16, 19}, icons},
        {&PrintSettings::notes, "Notes", {4, 23}, &Marked},
        {&PrintSettings::reminders, "Reminders", {16, 25}, &Marked},
    };
    for (const auto &c : cases) {
        // A copy of the full settings with only this case's item off, so any change comes from
        // that one item.
        PrintSettings without = all;
        without.*c.item = false;
        without.Store();
        const QImage page = PrintThroughTheView();
        ASSERT_EQ(page.size(), full.size()) << c.name;
        // All 35 cells: the listed ones must lose more than 10 marked pixels, and every other cell
        // must stay within 2 of the full page.
        for (int cell = 0; cell < 35; ++cell) {
            const QRect area = CellOnPage(cell);
            const int before = c.measure(full, area);
            const int after = c.measure(page, area);
            if (c.cells.contains(cell))
                EXPECT_LT(after, before - 10) << c.name << " stays in cell " << cell;
            else
                EXPECT_NEAR(after, before, 2) << c.name << " changes cell " << cell;
        }
    }
}

TEST_F(CalendarPrintTest, CentringEvensAWiderRightMargin)
{
    // Margins of 10 mm, but 30 mm on the right.
    Printer().setPageMargins(QMarginsF(10, 10, 30, 10), QPageLayout::Millimeter);
    // Scans the middle half of the page's height from the left and returns -1 if no column has
    // ink.
    const auto leftmostInk = [](const QImage &page) {
        for (int x = 0; x < page.width(); ++x)
            if (Count(page, QRect(x, page.height() / 4, 1, page.height() / 2), &Ink) > 0)
                return x;
        return -1;
    };
    const QImage plain = PrintThroughTheView();
    PrintSettings centred;
    centred.center = true;
    centred.Store();
    const QImage moved = PrintThroughTheView();
    SaveScreenshot(moved, QStringLiteral("calendar-printed-centred"));
    ASSERT_EQ(plain.size(), moved.size());
    // 20 mm further right at the left edge: 59 pixels at 75 per inch.
    const int shift = leftmostInk(moved) - leftmostInk(plain);
    EXPECT_GE(shift, 52);
    EXPECT_LE(shift, 60);
    const PrintGeometry::Page geometry = CalendarPrint::PageOf(Printer());
    const QRect target = PrintGeometry::Target(geometry, true);
    // When centred, the target still ends at the drawing area's right edge, and its left edge on
    // the paper equals the right margin, the paper width minus the offset minus the drawing width.
    EXPECT_EQ(target.right(), geometry.drawing.right());
    EXPECT_EQ(geometry.offset.x() + target.left(),
              geometry.paper.width() - geometry.offset.x() - geometry.drawing.width());
}

TEST_F(CalendarPrintTest, LandscapeIsSetOnlyOnceARun)
{
    // Upright before the first print of the run; that print turns it, so its page is 842 points
    // wide.
    Printer().setPageOrientation(QPageLayout::Portrait);
    PrintThroughTheView();
    EXPECT_TRUE(m_view->printCommands().print().landscapeSet());
    EXPECT_NEAR(PdfPages::PageSize(PdfPath()).width(), 842, 1);

    // The user turns the page upright: the second print keeps it so.
    Printer().setPageOrientation(QPageLayout::Portrait);
    const QImage upright = PrintThroughTheView();
    EXPECT_NEAR(PdfPages::PageSize(PdfPath()).width(), 595, 1);
    EXPECT_LT(upright.width(), upright.height());
    // Neither does the printer setup nor the preview.
    m_view->RunCommand(CommandId::PrintSetup);
    m_dialogs.previewEnd = PrintDialogs::PreviewEnd::Printed;
    m_view->RunCommand(CommandId::PrintPreview);
    EXPECT_EQ(m_dialogs.orientations,
              QList<QPageLayout::Orientation>(
                  {QPageLayout::Landscape, QPageLayout::Portrait, QPageLayout::Portrait}));
}

TEST_F(CalendarPrintTest, ThePrinterSetupFirstAlsoTurnsThePageOnce)
{
    // The first setup of the run finds the page turned, the second finds it upright again.
    Printer().setPageOrientation(QPageLayout::Portrait);
    m_view->RunCommand(CommandId::PrintSetup);
    Printer().setPageOrientation(QPageLayout::Portrait);
    m_view->RunCommand(CommandId::PrintSetup);
    EXPECT_EQ(m_dialogs.orientations,
              QList<QPageLayout::Orientation>({QPageLayout::Landscape, QPageLayout::Portrait}));
}

TEST_F(CalendarPrintTest, ClosingThePreviewReturnsToTheDialogPrintingFromItDoesNot)
{
    const struct
    {
        PrintDialogs::PreviewEnd end;
        int dialogs;
        const char *failure;
    } cases[] = {
        {PrintDialogs::PreviewEnd::Closed, 2, nullptr},
        {PrintDialogs::PreviewEnd::Printed, 1, nullptr},
        {PrintDialogs::PreviewEnd::Failed, 1, "Command failed."},
    };
    for (const auto &c : cases) {
        m_dialogs.calendarAsked = 0;
        m_dialogs.previews = 0;
        m_dialogs.previewEnd = c.end;
        m_dialogs.choices = {PrintDialogs::Choice::Preview, PrintDialogs::Choice::Close};
        m_view->RunCommand(CommandId::PrintCalendar);
        Settle();
        EXPECT_EQ(m_dialogs.previews, 1);
        EXPECT_EQ(m_dialogs.calendarAsked, c.dialogs) << int(c.end);
        EXPECT_EQ(m_prompt.lastText(), QLatin1String(c.failure ? c.failure : ""));
    }
}

TEST_F(CalendarPrintTest, TheRealPreviewShowsThePageAndClosingItReopensTheDialog)
{
    // The watcher is armed before the command runs, because the command does not return while the
    // preview is open.
    m_dialogs.realPreview = true;
    m_dialogs.choices = {PrintDialogs::Choice::Preview, PrintDialogs::Choice::Close};
    bool shown = false;
    WhenPreviewShown([&](QPrintPreviewDialog *preview) {
        shown = true;
        preview->resize(1000, 760);
        QCoreApplication::processEvents();
        SaveScreenshot(preview, QStringLiteral("print-preview"));
        // The standard tool bar: zoom, pages, page setup and print among its actions.
        QStringList texts;
        for (QToolBar *bar : preview->findChildren<QToolBar *>())
            for (QAction *action : bar->actions())
                texts.append(action->text());
        EXPECT_TRUE(texts.contains(QStringLiteral("Print"))) << qPrintable(texts.join('|'));
        EXPECT_TRUE(texts.contains(QStringLiteral("Zoom in"))) << qPrintable(texts.join('|'));
        preview->reject();
    });
    m_view->RunCommand(CommandId::PrintCalendar);
    Settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(m_dialogs.calendarAsked, 2);
    // Only previewed, so nothing is written.
    EXPECT_FALSE(QFile::exists(PdfPath()));
}

TEST_F(CalendarPrintTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    // The "gone" folder does not exist, so the PDF cannot be created.
    const QString missing = m_dir.filePath(QStringLiteral("gone/march.pdf"));
    Printer().setOutputFileName(missing);
    m_dialogs.choices = {PrintDialogs::Choice::Print};
    m_view->RunCommand(CommandId::PrintCalendar);
    Settle();
    ASSERT_EQ(m_prompt.asked().size(), 1);
    EXPECT_TRUE(m_prompt.lastText().startsWith("Could not write " + missing))
        << qPrintable(m_prompt.lastText());
    EXPECT_EQ(m_prompt.asked().first().icon, PromptIcon::Stop);
    // After the failure the folder must hold no file at all, whole or partial.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());

    // An existing file is replaced whole, and no part file stays beside it.
    Printer().setOutputFileName(PdfPath());
    // A three-byte file stands where the PDF goes; after printing only march.pdf remains and it is
    // larger than 1000 bytes.
    QFile old(PdfPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    PrintThroughTheView();
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"march.pdf"}));
    EXPECT_GT(QFileInfo(PdfPath()).size(), 1000);
}

TEST_F(CalendarPrintTest, TheWindowKeepsItsScreenSizesWhilePrinting)
{
    m_view->show();
    const QImage before = m_view->grab().toImage();
    PrintThroughTheView();
    // Printing must leave the shared text scale out of its printing state.
    EXPECT_FALSE(TextScale::instance().printing());
    m_view->update();
    // The window drawn after printing must match the one drawn before it, pixel for pixel.
    EXPECT_EQ(m_view->grab().toImage(), before);
}

} // namespace
