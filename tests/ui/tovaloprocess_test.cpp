/*
 * Starts the built program as a separate process in a throwaway home and checks what a user or
 * script sees from outside: settings written on SIGTERM, a second copy handing over to the first,
 * months drawn to PNG and PDF, agenda output and calendar import. The fixture builds one
 * environment with its own home, temporary and runtime folders and the offscreen platform. start
 * launches the program with that environment, waitFor polls a condition, and terminate sends
 * SIGTERM and expects a clean exit with code 0. Several tests keep a first copy running and check
 * that later commands leave its database bytes and its folder's file list unchanged.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "pdfpages.h"

namespace {
// Runs the built program as a user would, in a home of its own.
class TovaloProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root is removed with the fixture, so nothing a run writes outlives its test.
        ASSERT_TRUE(m_root.isValid());
        for (const char *folder : {"home", "tmp", "run"})
            QDir(m_root.path()).mkpath(QString::fromLatin1(folder));
        // Qt warns on stderr about a runtime folder that others may read.
        QFile::setPermissions(m_root.filePath("run"), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("HOME", m_root.filePath("home"));
        // Without these variables the program's per-user paths follow the new HOME, so no data
        // outside the root is read or written.
        m_env.remove("XDG_DATA_HOME");
        m_env.remove("XDG_CONFIG_HOME");
        m_env.insert("TMPDIR", m_root.filePath("tmp"));
        // The runtime folder is where the socket a first copy listens on appears, as the hand-over
        // tests check.
        m_env.insert("XDG_RUNTIME_DIR", m_root.filePath("run"));
        // Offscreen lets the program make windows without a display.
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
    }

    void start(QProcess &process, const QStringList &arguments)
    {
        // m_env is read at each start, so a test can change it between starts to give later copies
        // another environment.
        process.setProcessEnvironment(m_env);
        process.setProgram(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo"));
        process.setArguments(arguments);
        process.start();
        ASSERT_TRUE(process.waitForStarted());
    }

    // Checks the condition every 50 ms until it holds or ms pass; returns false on timeout so
    // callers can wrap it in ASSERT_TRUE.
    static bool waitFor(const std::function<bool()> &condition, int ms = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > ms)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    // Sends SIGTERM and expects the program to end by itself, normally and with code 0, within 20
    // seconds.
    static void terminate(QProcess &process)
    {
        ::kill(pid_t(process.processId()), SIGTERM);
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    QTemporaryDir m_root;
    QProcessEnvironment m_env;
};
} // namespace

TEST_F(TovaloProcess, TermSignalWritesTheChangedSettingsSorted)
{
    const QString folder = m_root.filePath("alt");
    const QString file = folder + "/my.ini";
    QProcess tovalo;
    start(tovalo, {"-ini", file});
    // The folder of the -ini file existing shows start-up is under way; the pause lets it go
    // further before the signal.
    ASSERT_TRUE(waitFor([&] { return QDir(folder).exists(); }));
    QThread::msleep(500);
    terminate(tovalo);

    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // The desklet, shown at start, stores the parts auto-hide left; then the weather feeds,
    // created at start, fix the cache folder's name. Sections and keys come sorted.
    EXPECT_TRUE(text.startsWith("\r\n[Desklet]\r\nShowCalendar = 0\r\nShowTodo = 0\r\n"
                                "ShowWeather = 1\r\n\r\n[General]\r\nCacheDir = cache\r\n"
                                "Database = datacomp.kzd\r\n"))
        << text.data();
    // Only the key of the stored window is checked, not its value.
    EXPECT_TRUE(text.contains("\r\nWindow = ")) << text.data();
    // No bare pair of LF: every blank line is written as CRLF.
    EXPECT_FALSE(text.contains("\n\n"));
    // The per-user folder holds no settings: this run used the other file.
    EXPECT_FALSE(
        QFile::exists(m_root.filePath("home/.local/share/Tovalo Calendar/Settings/settings.ini")));
}

TEST_F(TovaloProcess, SecondCopyHandsOverAndExits)
{
    const QString settings = m_root.filePath("home/.local/share/Tovalo Calendar/Settings");
    QProcess first;
    start(first, {});
    // The second copy is started only once the first has made its settings folder.
    ASSERT_TRUE(waitFor([&] { return QDir(settings).exists(); }));

    QProcess second;
    start(second, {});
    // The second copy ends on its own with 0 while the first keeps running.
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    terminate(first);
    // The first copy writes its settings when SIGTERM ends it.
    EXPECT_TRUE(QFile::exists(settings + "/settings.ini"));
}

// The temporary folder is no place to meet: another user may take the name there first, and two
// copies of one user started with different TMPDIR would both run on one database.
TEST_F(TovaloProcess, ASecondCopyWithAnotherTemporaryFolderStillHandsOver)
{
    // The socket sits in XDG_RUNTIME_DIR and its name ends in the user id; the first copy is
    // waited for until it exists.
    const QString socket = m_root.filePath(QStringLiteral("run/QTN52Hx8PolR-%1").arg(::getuid()));
    QProcess first;
    start(first, {});
    ASSERT_TRUE(waitFor([&] { return QFile::exists(socket); }));

    QDir(m_root.path()).mkpath("other-tmp");
    // Only later starts see this TMPDIR; the first copy keeps the one it started with.
    m_env.insert("TMPDIR", m_root.filePath("other-tmp"));
    QProcess second;
    start(second, {});
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy runs beside the first";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    terminate(first);
}

TEST_F(TovaloProcess, TermSignalEndsTheStartUpWhileItsMessageIsShown)
{
    const QString settings = m_root.filePath("home/.local/share/Tovalo Calendar/Settings");
    ASSERT_TRUE(QDir().mkpath(settings));
    QFile ini(settings + "/settings.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The settings name a database file that the next lines fill with 8192 bytes of junk.
    ini.write("[General]\r\nDatabase = datacomp.kzd\r\n");
    ini.close();
    QFile database(settings + "/datacomp.kzd");
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    const QByteArray junk(8192, 'j');
    database.write(junk);
    database.close();

    // The database is refused (the log says so), and the start-up shows its error and waits.
    QProcess tovalo;
    start(tovalo, {});
    QByteArray log;
    // stderr is read in 50 ms slices until the refusal is logged, keeping everything read so far
    // for the failure message.
    ASSERT_TRUE(waitFor([&] {
        tovalo.waitForReadyRead(50);
        log += tovalo.readAllStandardError();
        return log.contains("DbBase::Open()");
    })) << log.data();
    QThread::msleep(500);
    terminate(tovalo);
    // An ASSERT in terminate leaves only that helper, so the test goes on here and kills a copy
    // that is still running rather than leave it behind.
    if (tovalo.state() != QProcess::NotRunning) {
        tovalo.kill();
        tovalo.waitForFinished();
    }

    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    // The refused file keeps every byte, and no other file matching *.kzd* appears beside it.
    EXPECT_EQ(database.readAll(), junk);
    EXPECT_EQ(QDir(settings).entryList({"*.kzd*"}, QDir::Files), QStringList({"datacomp.kzd"}));
}

TEST_F(TovaloProcess, RendersAMonthWithoutAWindow)
{
    // A fresh database: the catalogue's holidays, their icons and the moon.
    auto render = [this](const QStringList &extra, const QString &output) {
        QProcess tovalo;
        start(tovalo, QStringList({"--render-month", "2009-03", "--size", "1600x1000", "--output",
                                   output}) +
                          extra);
        // EXPECT lets the lambda still return the exit code, so a timeout or crash fails the test
        // through the caller's ASSERT_EQ.
        EXPECT_TRUE(tovalo.waitForFinished(30000));
        EXPECT_EQ(tovalo.exitStatus(), QProcess::NormalExit);
        return tovalo.exitCode();
    };
    const QString withMoon = m_root.filePath("moon.png");
    ASSERT_EQ(render({}, withMoon), 0);
    QImage month(withMoon);
    ASSERT_EQ(month.size(), QSize(1600, 1000));

    // At 1600 by 1000 the cells are 227 by 145 from (5, 125); March 2009 starts on a Sunday.
    auto cell = [](int index) { return QPoint(5 + 227 * (index % 7), 125 + 145 * (index / 7)); };
    // St. Patrick's Day's clover sits at the right end of its events strip.
    int green = 0;
    // The 17th is index 16 from the Sunday start, so column 2, row 2: cell (459, 415), and the
    // strip is its top-right 26 by 23 pixels from (660, 418).
    const QPoint strip = cell(16) + QPoint(227 - 26, 3);
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 26; ++x) {
            const QColor c = month.pixelColor(strip + QPoint(x, y));
            // A pixel counts as green when green exceeds red by more than 40 and blue by more than
            // 20; more than 20 of the 598 must.
            green += c.green() > c.red() + 40 && c.green() > c.blue() + 20 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 20);

    // Without the moon phases the full moon of the 11th leaves its corner.
    const QString ini = m_root.filePath("nomoon.ini");
    QFile settings(ini);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Calendar]\r\nMoonPhases=0\r\n");
    settings.close();
    const QString withoutMoon = m_root.filePath("nomoon.png");
    // The same month is drawn again with only the moon phases turned off.
    ASSERT_EQ(render({"-i", ini}, withoutMoon), 0);
    const QImage plain(withoutMoon);
    // The 11th is index 10 (column 3, row 1), cell (686, 270); the box is its bottom-right 24 by
    // 24 pixels from (887, 389).
    const QRect moonBox(cell(10) + QPoint(227 - 26, 145 - 26), QSize(24, 24));
    int changed = 0;
    for (int y = moonBox.top(); y <= moonBox.bottom(); ++y)
        for (int x = moonBox.left(); x <= moonBox.right(); ++x)
            changed += month.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
    // More than 200 of the 576 pixels must differ, while the 10th, index 9, stays identical, so
    // turning off the setting changes only the moon.
    EXPECT_GT(changed, 200);
    EXPECT_EQ(month.copy(QRect(cell(9), QSize(227, 145))),
              plain.copy(QRect(cell(9), QSize(227, 145))));
}

TEST_F(TovaloProcess, RenderRefusesWrongArguments)
{
    const QString output = m_root.filePath("never.png");
    // A thirteenth month, a size with no height and no output: each must end with code 2 and a
    // message on stderr, and write no file.
    for (const QStringList &arguments :
         {QStringList{"--render-month", "2009-13", "--size", "800x600", "--output", output},
          QStringList{"--render-month", "2009-03", "--size", "800", "--output", output},
          QStringList{"--render-month", "2009-03", "--size", "800x600"}}) {
        QProcess tovalo;
        start(tovalo, arguments);
        ASSERT_TRUE(tovalo.waitForFinished(30000));
        EXPECT_EQ(tovalo.exitCode(), 2) << qPrintable(arguments.join(' '));
        EXPECT_FALSE(tovalo.readAllStandardError().isEmpty());
        EXPECT_FALSE(QFile::exists(output));
    }
}

// A script prints a month as a PDF page beside the running program: one page, landscape paper
// of the user's locale, and no other file written.
TEST_F(TovaloProcess, PrintsAMonthToAPdfBesideTheRunningProgram)
{
    const QString settings = m_root.filePath("home/.local/share/Tovalo Calendar/Settings");
    QProcess first;
    start(first, {});
    // The database and its folder are snapshotted only after it exists and a second has passed;
    // each command below must leave them as they are.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(settings + "/datacomp.kzd"); }));
    QThread::msleep(1000);
    QFile database(settings + "/datacomp.kzd");
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    const QByteArray before = database.readAll();
    database.close();
    const QStringList files = QDir(settings).entryList(QDir::Files);
    const QString out = m_root.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));

    const auto print = [this](const QStringList &arguments, QByteArray &err) {
        QProcess process;
        start(process, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        err = process.readAllStandardError();
        // A crash or timeout reports -1, so it cannot pass for exit code 0 or 1.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    const struct
    {
        const char *locale;
        const char *name;
        QSizeF points;
    } papers[] = {
        {"en_GB.UTF-8", "march.pdf", {842, 595}},
        {"en_US.UTF-8", "letter.pdf", {792, 612}},
    };
    QByteArray err;
    for (const auto &paper : papers) {
        // Each print starts with this locale, as m_env is read at start.
        m_env.insert("LC_ALL", paper.locale);
        const QString pdf = out + "/" + paper.name;
        ASSERT_EQ(print({"--render-month", "2009-03", "--output", pdf}, err), 0) << err.data();
        EXPECT_EQ(PdfPages::Count(pdf), 1) << paper.name;
        const QSizeF size = PdfPages::PageSize(pdf);
        EXPECT_NEAR(size.width(), paper.points.width(), 1) << paper.name;
        EXPECT_NEAR(size.height(), paper.points.height(), 1) << paper.name;
    }
    // The month is on it: the grid's lines and the day numbers.
    const QImage page = PdfPages::Render(out + "/march.pdf", 30);
    int ink = 0;
    // A pixel is ink when its grey is below 160 of 255; more than 500 must be.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
    EXPECT_GT(ink, 500);

    // A page size of its own, in points.
    ASSERT_EQ(
        print({"--render-month", "2009-03", "--size", "600x400", "--output", out + "/small.pdf"},
              err),
        0);
    // With --size the numbers become the page size in points.
    EXPECT_EQ(PdfPages::PageSize(out + "/small.pdf"), QSizeF(600, 400));

    // A folder that is not there: one line on stderr, and nothing written anywhere.
    const QString missing = m_root.filePath("gone/march.pdf");
    EXPECT_EQ(print({"--render-month", "2009-03", "--output", missing}, err), 1);
    // Exactly one line on stderr, starting with the path that could not be written.
    EXPECT_EQ(err.count('\n'), 1) << err.data();
    EXPECT_TRUE(err.startsWith("Could not write " + missing.toUtf8())) << err.data();
    // The missing folder is not created.
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath("gone")));

    // Only the three requested PDFs are in out, so nothing else is left there.
    EXPECT_EQ(QDir(out).entryList(QDir::Files),
              QStringList({"letter.pdf", "march.pdf", "small.pdf"}));
    EXPECT_EQ(first.state(), QProcess::Running);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_TRUE(database.readAll() == before);
    EXPECT_EQ(QDir(settings).entryList(QDir::Files), files);
    terminate(first);
}

// A script checks the calendar while the program runs, from a session without a display.
TEST_F(TovaloProcess, AgendaPrintsBesideTheRunningProgramAndChangesNothing)
{
    const QString settings = m_root.filePath("home/.local/share/Tovalo Calendar/Settings");
    QProcess first;
    start(first, {});
    ASSERT_TRUE(waitFor([&] { return QFile::exists(settings + "/datacomp.kzd"); }));
    QThread::msleep(1000);
    QFile database(settings + "/datacomp.kzd");
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    const QByteArray before = database.readAll();
    database.close();
    const QStringList files = QDir(settings).entryList(QDir::Files);

    // With no platform or display variables, later starts run as from a session without a display.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        m_env.remove(name);
    const auto agenda = [this](const QStringList &arguments, QByteArray &out, QByteArray &err) {
        QProcess process;
        start(process, arguments);
        EXPECT_TRUE(process.waitForFinished(20000));
        out = process.readAllStandardOutput();
        err = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    QByteArray out;
    QByteArray err;
    ASSERT_EQ(agenda({"--agenda", "2009-11-01", "2009-11-30"}, out, err), 0) << err.data();
    EXPECT_TRUE(out.contains("2009-11-11 Wednesday\n  Veteran's Day\n")) << out.data();
    EXPECT_TRUE(out.contains("2009-11-26 Thursday\n  Thanksgiving Day\n")) << out.data();
    // The agenda's stderr must not mention brelo.
    EXPECT_FALSE(err.contains("brelo"));

    // With --json and one day, the days array holds exactly that day.
    ASSERT_EQ(agenda({"--agenda", "2009-11-26", "--json"}, out, err), 0) << err.data();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << out.data();
    EXPECT_EQ(document.object().value("days").toArray().size(), 1);

    // An impossible day ends with code 2, prints nothing on stdout and quotes the text it refused.
    EXPECT_EQ(agenda({"--agenda", "2009-11-31"}, out, err), 2);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(err.contains("not a day: \"2009-11-31\"")) << err.data();

    EXPECT_EQ(first.state(), QProcess::Running);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_TRUE(database.readAll() == before);
    EXPECT_EQ(QDir(settings).entryList(QDir::Files), files);
    m_env.insert("QT_QPA_PLATFORM", "offscreen");
    terminate(first);
}

// The running copy holds the lists and writes the database, so it takes a file that
// --import-ics hands it; the command prints its answer, and what was imported is there at once.
TEST_F(TovaloProcess, ImportBesideTheRunningProgramIsDoneByIt)
{
    // Imports are started only once the first copy's socket exists.
    const QString socket = m_root.filePath(QStringLiteral("run/QTN52Hx8PolR-%1").arg(::getuid()));
    QProcess first;
    start(first, {});
    ASSERT_TRUE(waitFor([&] { return QFile::exists(socket); }));

    const QString file = m_root.filePath("trip.ics");
    QFile ics(file);
    ASSERT_TRUE(ics.open(QIODevice::WriteOnly));
    ics.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:trip@test\r\n"
              "SUMMARY:Lakeside trip\r\nDTSTART;VALUE=DATE:20300310\r\nEND:VEVENT\r\n"
              "END:VCALENDAR\r\n");
    ics.close();
    // The same file imported twice gives 1 event and then 0, so a repeated import adds no copy.
    for (const int round : {1, 2}) {
        QProcess import;
        start(import, {"--import-ics", file});
        ASSERT_TRUE(import.waitForFinished(60000));
        const QByteArray printed = import.readAllStandardOutput();
        // stderr is printed only when the exit code is wrong.
        EXPECT_EQ(import.exitCode(), 0) << import.readAllStandardError().constData();
        EXPECT_TRUE(printed.startsWith(round == 1 ? "Imported 1 event(s) from "
                                                  : "Imported 0 event(s) from "))
            << printed.constData();
    }
    QProcess agenda;
    // A later agenda command already finds the imported event while the first copy is still
    // running.
    start(agenda, {"--agenda", "2030-03-10"});
    ASSERT_TRUE(agenda.waitForFinished(20000));
    EXPECT_TRUE(agenda.readAllStandardOutput().contains("Lakeside trip"));
    EXPECT_EQ(first.state(), QProcess::Running);
    terminate(first);
}
