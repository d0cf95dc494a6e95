#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>

#include "readonlydatabase.h"

// The real program on a desktop of its own: an X server, a window manager, a notification area
// (trayer) and the local weather service, walked with the keyboard and the mouse (xdotool) as a
// person would, with a picture of every step.
namespace {

bool WaitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(100);
    }
    return true;
}

QString Tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

class Walk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"Xvfb", "openbox", "trayer", "xdotool", "import"}) {
            if (Tool(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
        }
        ASSERT_TRUE(m_root.isValid());
        for (const char *folder : {"home", "tmp", "run"})
            QDir(m_root.path()).mkpath(QString::fromLatin1(folder));
        ASSERT_TRUE(QDir().mkpath(settingsFolder()));
        startDisplay();
        if (HasFatalFailure())
            return;
        startDesktop();
        startWeatherService();
        writeSettings();
    }

    void TearDown() override
    {
        for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
            QProcess &process = **it;
            if (process.state() == QProcess::NotRunning)
                continue;
            process.terminate();
            if (!process.waitForFinished(10000)) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
    }

    QString settingsFolder() const
    {
        return m_root.filePath(QStringLiteral("home/.local/share/Tovalo Calendar/Settings"));
    }
    QString databasePath() const { return settingsFolder() + QStringLiteral("/datacomp.kzd"); }

    QProcessEnvironment baseEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        env.insert("HOME", m_root.filePath("home"));
        env.insert("TMPDIR", m_root.filePath("tmp"));
        env.insert("XDG_RUNTIME_DIR", m_root.filePath("run"));
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "DBUS_SESSION_BUS_ADDRESS",
                                 "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert("QT_QPA_PLATFORM", "xcb");
        return env;
    }

    QProcess &start(const QString &program, const QStringList &arguments,
                    const QProcessEnvironment &env,
                    QProcess::ProcessChannelMode channels = QProcess::MergedChannels)
    {
        m_processes.push_back(std::make_unique<QProcess>());
        QProcess &process = *m_processes.back();
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(channels);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted()) << program.toStdString();
        return process;
    }

    // The server picks a free display itself and says which: walks run side by side, and two of
    // them guessing a number at once could end up sharing one server and each other's keys.
    void startDisplay()
    {
        QProcess &server = start(
            Tool("Xvfb"),
            {"-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp", "-noreset"},
            QProcessEnvironment::systemEnvironment(), QProcess::SeparateChannels);
        QByteArray number;
        ASSERT_TRUE(WaitFor(
            [&] {
                server.waitForReadyRead(0);
                number += server.readAllStandardOutput();
                return number.endsWith('\n') || server.state() == QProcess::NotRunning;
            },
            20000))
            << "the X server did not say its display";
        number = number.trimmed();
        ASSERT_FALSE(number.isEmpty()) << server.readAllStandardError().constData();
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }

    void startDesktop()
    {
        start(Tool("openbox"), {"--sm-disable"}, baseEnvironment());
        if (m_withTray)
            startTray();
        QThread::msleep(800);
    }

    QProcess &startTray()
    {
        return start(Tool("trayer"),
                     {"--edge", "bottom", "--align", "right", "--widthtype", "request", "--height",
                      "24", "--transparent", "false", "--tint", "0x203040", "--SetDockType",
                      "true"},
                     baseEnvironment());
    }

    void startWeatherService()
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        m_port = probe.serverPort();
        probe.close();
        start(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo-weatherservice"),
              {"--port", QString::number(m_port)}, baseEnvironment());
        const quint16 port = m_port;
        ASSERT_TRUE(WaitFor(
            [port] {
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, port);
                return socket.waitForConnected(500);
            },
            10000));
    }

    // Written as the program writes it (CRLF), so that it reads it.
    void writeSettings()
    {
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(m_port);
        QFile file(settingsFolder() + QStringLiteral("/settings.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = "[Weather]\r\n";
        for (const char *key : {"ProviderHost", "HourlyHost", "AlertHost", "ProviderUrl"})
            text += QByteArray(key) + " = " + base.toUtf8() + "\r\n";
        text += "ProviderName = Local weather service\r\nLocId = 97630\r\nSource = provider\r\n";
        // The global hot key "Open": Control+Shift+O.
        text += "[System_HotKeys]\r\nOpen = cs 79\r\n";
        file.write(text);
    }

    // A fresh install with the live source (the default), its services at the local weather
    // service, and no place yet.
    void writeLiveSettings()
    {
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(m_port);
        QFile file(settingsFolder() + QStringLiteral("/settings.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray text = "[Weather]\r\nMetric = 0\r\n";
        for (const char *key : {"ForecastHost", "GeocodingHost", "AirQualityHost", "AlertApiHost"})
            text += QByteArray(key) + " = " + base.toUtf8() + "\r\n";
        file.write(text);
    }

    QString windowNamed(const char *pattern)
    {
        return xdo({"search", "--onlyvisible", "--name", QLatin1StringView(pattern)})
            .section(u'\n', 0, 0);
    }

    QProcess &startTovalo()
    {
        return start(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo"), {}, baseEnvironment());
    }

    QString xdo(const QStringList &arguments, int timeoutMs = 15000)
    {
        QProcess xdotool;
        xdotool.setProcessEnvironment(baseEnvironment());
        xdotool.start(Tool("xdotool"), arguments);
        xdotool.waitForFinished(timeoutMs);
        return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
    }

    // The main window when it is shown; empty when it is not.
    QString mainWindow()
    {
        return xdo({"search", "--onlyvisible", "--name", "^Tovalo Calendar$"}).section(u'\n', 0, 0);
    }

    void key(const QString &keys)
    {
        xdo({"key", "--clearmodifiers", keys});
        QThread::msleep(400);
    }

    void type(const QString &text)
    {
        xdo({"type", "--delay", "30", text});
        QThread::msleep(300);
    }

    void activate(const QString &window)
    {
        xdo({"windowactivate", "--sync", window});
        QThread::msleep(300);
    }

    void shot(const QString &name)
    {
        QDir().mkpath(QStringLiteral(TOVALO_SCREENSHOT_DIR));
        QProcess import;
        import.setProcessEnvironment(baseEnvironment());
        import.start(Tool("import"), {"-window", "root",
                                      QStringLiteral(TOVALO_SCREENSHOT_DIR "/walk-") + name +
                                          QStringLiteral(".png")});
        import.waitForFinished(20000);
    }

    QString settingsText() const
    {
        QFile file(settingsFolder() + QStringLiteral("/settings.ini"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString savedPlacement() const
    {
        for (const QString &line : settingsText().split(QStringLiteral("\r\n"))) {
            if (line.startsWith(u"Window = "))
                return line.mid(9);
        }
        return {};
    }

    QString cachePage(const char *name) const
    {
        QFile file(settingsFolder() + QStringLiteral("/cache/") + QString::fromLatin1(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString dbValue(const char *sql) const
    {
        ReadOnlyDatabase db(databasePath());
        return db.isOpen() ? db.value(sql) : QString();
    }
    QStringList dbRows(const char *sql) const
    {
        ReadOnlyDatabase db(databasePath());
        return db.isOpen() ? db.rows(sql) : QStringList();
    }

    QPoint windowPosition(const QString &window)
    {
        const QString geometry = xdo({"getwindowgeometry", window});
        const QString position =
            geometry.section(QStringLiteral("Position: "), 1).section(u' ', 0, 0);
        return QPoint(position.section(u',', 0, 0).toInt(), position.section(u',', 1, 1).toInt());
    }

    QSize windowSize(const QString &window)
    {
        const QString geometry = xdo({"getwindowgeometry", window});
        const QString size = geometry.section(QStringLiteral("Geometry: "), 1).section(u'\n', 0, 0);
        return QSize(size.section(u'x', 0, 0).toInt(), size.section(u'x', 1, 1).toInt());
    }

    // The notification area's panel, where the program's icon is the only one.
    QPoint trayIconCentre()
    {
        const QString panel =
            xdo({"search", "--onlyvisible", "--class", "trayer"}).section(u'\n', 0, 0);
        const QString geometry = xdo({"getwindowgeometry", panel});
        // "Window N\n  Position: X,Y (screen: 0)\n  Geometry: WxH"
        const QString position =
            geometry.section(QStringLiteral("Position: "), 1).section(u' ', 0, 0);
        const QString size = geometry.section(QStringLiteral("Geometry: "), 1).section(u'\n', 0, 0);
        const int x = position.section(u',', 0, 0).toInt();
        const int y = position.section(u',', 1, 1).toInt();
        const int height = size.section(u'x', 1, 1).toInt();
        return QPoint(x + height / 2, y + height / 2);
    }

    // The window manager's record of a window: "Normal", "Iconic" (minimised, on the task bar),
    // or empty when the window is withdrawn (hidden).
    QString windowState(const QString &window)
    {
        QProcess xprop;
        xprop.setProcessEnvironment(baseEnvironment());
        xprop.start(Tool("xprop"), {"-id", window, "WM_STATE"});
        xprop.waitForFinished(15000);
        const QString text = QString::fromUtf8(xprop.readAllStandardOutput());
        const QString state =
            text.section(QStringLiteral("window state: "), 1).section(u'\n', 0, 0);
        return state == u"Withdrawn" ? QString() : state.trimmed();
    }

    bool m_withTray = true;
    QTemporaryDir m_root;
    QString m_display;
    quint16 m_port = 0;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(Walk, APersonWalksThroughTheProgram)
{
    QProcess &tovalo = startTovalo();
    ASSERT_TRUE(WaitFor([this] { return !mainWindow().isEmpty(); }, 60000))
        << tovalo.readAll().constData();
    QString window = mainWindow();
    // There is no weather yet: the start-up update fetches it.
    activate(window);
    QThread::msleep(4000);
    shot(QStringLiteral("01-calendar"));

    // The desklet stands at the top right of the work area.
    const QString desklet =
        xdo({"search", "--onlyvisible", "--name", "^Desklet$"}).section(u'\n', 0, 0);
    ASSERT_FALSE(desklet.isEmpty());
    const QPoint deskletAt = windowPosition(desklet);
    EXPECT_EQ(deskletAt.x() + windowSize(desklet).width(), 1280);
    EXPECT_EQ(deskletAt.y(), 0);
    // With nothing to show yet auto-hide left only the weather; its menu turns that off, and
    // the whole desklet shows the day, the note's placeholder and the (empty) list.
    xdo({"mousemove", QString::number(deskletAt.x() + windowSize(desklet).width() - 40),
         QString::number(deskletAt.y() + 60)});
    xdo({"click", "3"});
    QThread::msleep(600);
    key(QStringLiteral("Down"));
    key(QStringLiteral("Return"));
    QThread::msleep(500);
    shot(QStringLiteral("01b-desklet"));
    activate(window);

    // A month on with the keyboard, another with a click on the header's small calendar of the
    // next month, then a note from the menu of a day in the middle of that month.
    const QDate today = QDate::currentDate();
    key(QStringLiteral("ctrl+Right"));
    // A busy machine can leave xdotool without an answer; the clicks below need the size.
    QSize size;
    ASSERT_TRUE(WaitFor(
        [&] {
            size = windowSize(window);
            return size.width() > 600 && size.height() > 400;
        },
        15000));
    xdo({"mousemove", "--window", window, QString::number(size.width() - 60), "50"});
    xdo({"click", "1"});
    QThread::msleep(800);
    shot(QStringLiteral("02-calendar-two-months-on"));
    xdo({"mousemove", "--window", window, QString::number(size.width() * 7 / 10),
         QString::number(size.height() * 11 / 20)});
    xdo({"click", "3"});
    QThread::msleep(600);
    shot(QStringLiteral("03-cell-menu"));
    key(QStringLiteral("e"));
    key(QStringLiteral("Return"));
    QThread::msleep(600);
    type(QStringLiteral("Dentist at 10"));
    shot(QStringLiteral("04-note-editor"));
    // The text moves the focus on with Tab, to OK.
    key(QStringLiteral("Tab"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(WaitFor([this] { return dbValue("SELECT count(*) FROM Notes") == u"1"; }, 10000));
    EXPECT_EQ(dbValue("SELECT substr(_date, 1, 7) FROM Notes"),
              today.addMonths(2).toString(QStringLiteral("yyyy-MM")));
    EXPECT_EQ(dbValue("SELECT _text FROM Notes"), u"Dentist at 10");
    QThread::msleep(500);
    shot(QStringLiteral("05-calendar-with-note"));
    key(QStringLiteral("Home"));

    // The options sheet by its key; Escape closes it.
    const auto optionsShown = [this] {
        return !xdo({"search", "--onlyvisible", "--name", "^Options$"}).trimmed().isEmpty();
    };
    key(QStringLiteral("F9"));
    EXPECT_TRUE(WaitFor(optionsShown, 10000));
    QThread::msleep(500);
    shot(QStringLiteral("05b-options"));
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(WaitFor([&] { return !optionsShown(); }, 10000));

    // Each view by its key.
    key(QStringLiteral("F7"));
    shot(QStringLiteral("06-reminders"));
    key(QStringLiteral("F8"));
    shot(QStringLiteral("07-todo"));
    key(QStringLiteral("F6"));
    ASSERT_TRUE(WaitFor([this] { return cachePage("current.html").contains(u"Lakeview"); }, 30000));
    QThread::msleep(1500);
    shot(QStringLiteral("08-weather-current"));

    // The weather view's other two pages, through its buttons.
    key(QStringLiteral("Tab"));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("space"));
    EXPECT_TRUE(WaitFor([this] { return cachePage("forecast.html").contains(u"<td"); }, 20000));
    QThread::msleep(1500);
    shot(QStringLiteral("09-weather-forecast"));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("space"));
    EXPECT_TRUE(WaitFor([this] { return !cachePage("hourly.html").isEmpty(); }, 20000));
    QThread::msleep(1500);
    shot(QStringLiteral("10-weather-hourly"));

    // A to-do item added from the list's menu, a second one, the first checked and moved.
    key(QStringLiteral("F8"));
    for (const char *text : {"Buy stamps", "Water the plants"}) {
        xdo({"mousemove", "--window", window, "600", "300"});
        xdo({"click", "3"});
        QThread::msleep(500);
        key(QStringLiteral("a"));
        type(QString::fromLatin1(text));
        key(QStringLiteral("Return"));
    }
    ASSERT_TRUE(WaitFor([this] { return dbValue("SELECT count(*) FROM Todo") == u"2"; }, 10000));
    key(QStringLiteral("Home"));
    key(QStringLiteral("space"));
    EXPECT_TRUE(WaitFor(
        [this] {
            return dbValue("SELECT _completion FROM Todo WHERE _desc = 'Buy stamps'") == u"100%";
        },
        10000));
    xdo({"mousemove", "--window", window, "600", "300"});
    xdo({"click", "3"});
    QThread::msleep(500);
    key(QStringLiteral("m"));
    QThread::msleep(500);
    EXPECT_EQ(dbRows("SELECT _desc FROM Todo ORDER BY _order"),
              QStringList({"3:Water the plants", "3:Buy stamps"}));
    shot(QStringLiteral("11-todo-items"));

    // A quick reminder a minute ahead, set early in a minute so that it falls in the next one;
    // it fires one second into that minute, with a balloon.
    ASSERT_TRUE(WaitFor(
        [] {
            const int second = QTime::currentTime().second();
            return second >= 2 && second <= 20;
        },
        65000));
    key(QStringLiteral("ctrl+r"));
    QThread::msleep(800);
    type(QStringLiteral("Tea is ready"));
    key(QStringLiteral("alt+m"));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("1"));
    shot(QStringLiteral("12-quick-reminder"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(
        WaitFor([this] { return dbValue("SELECT count(*) FROM Reminders") == u"1"; }, 10000));
    // Stored with the time of storing as its last alert; the alert records its own.
    const QString stored = dbValue("SELECT _lastTime FROM Reminders");
    EXPECT_TRUE(
        WaitFor([&] { return dbValue("SELECT _lastTime FROM Reminders") != stored; }, 90000));
    QThread::msleep(500);
    shot(QStringLiteral("13-reminder-balloon"));

    // The tray icon's tip.
    const QPoint icon = trayIconCentre();
    xdo({"mousemove", QString::number(icon.x()), QString::number(icon.y())});
    QThread::msleep(2500);
    shot(QStringLiteral("14-tray-tip"));

    // The close box sends the window to the tray; the program runs on.
    activate(window);
    xdo({"windowsize", window, "980", "700"});
    xdo({"windowmove", window, "60", "40"});
    QThread::msleep(500);
    key(QStringLiteral("alt+F4"));
    EXPECT_TRUE(WaitFor([this] { return mainWindow().isEmpty(); }, 10000));
    EXPECT_EQ(tovalo.state(), QProcess::Running);

    // The global hot key brings it back from anywhere, and the close box sends it away again.
    key(QStringLiteral("ctrl+shift+o"));
    EXPECT_TRUE(WaitFor([this] { return !mainWindow().isEmpty(); }, 10000));
    activate(window);
    key(QStringLiteral("alt+F4"));
    EXPECT_TRUE(WaitFor([this] { return mainWindow().isEmpty(); }, 10000));

    // A second start brings the window back and ends by itself.
    QProcess &second = startTovalo();
    EXPECT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(WaitFor([this] { return !mainWindow().isEmpty(); }, 10000));

    // "Exit Tovalo" from the tray menu ends it and saves the placement.
    xdo({"mousemove", QString::number(icon.x()), QString::number(icon.y())});
    xdo({"click", "3"});
    QThread::msleep(800);
    shot(QStringLiteral("15-tray-menu"));
    key(QStringLiteral("x"));
    ASSERT_TRUE(tovalo.waitForFinished(30000));
    EXPECT_EQ(tovalo.exitCode(), 0);
    const QString placement = savedPlacement();
    EXPECT_TRUE(placement.endsWith(u" 1")) << placement.toStdString();

    // A restart opens the window where it was.
    QProcess &again = startTovalo();
    ASSERT_TRUE(WaitFor([this] { return !mainWindow().isEmpty(); }, 60000));
    QThread::msleep(1500);
    shot(QStringLiteral("16-restart"));
    ::kill(pid_t(again.processId()), SIGTERM);
    ASSERT_TRUE(again.waitForFinished(30000));
    EXPECT_EQ(savedPlacement(), placement);
}

// A desktop without a notification area, as some desktops are by default: closing and minimising
// must leave the window within reach, also when an area that was there goes away.
class WalkWithoutTray : public Walk
{
protected:
    WalkWithoutTray() { m_withTray = false; }

    // A window restored from the task bar is not always given the focus the activation asks
    // for: a click on its status bar takes it.
    void focus(const QString &window)
    {
        xdo({"windowactivate", window});
        QThread::msleep(500);
        const QSize size = windowSize(window);
        xdo({"mousemove", "--window", window, "20", QString::number(size.height() - 8)});
        xdo({"click", "1"});
        QThread::msleep(500);
    }
};

TEST_F(WalkWithoutTray, TheWindowStaysWithinReach)
{
    if (Tool("xprop").isEmpty())
        GTEST_SKIP() << "xprop is not installed (scripts/install-deps installs it)";
    // Without a notification area a severe-weather alert would come as a message box.
    QFile settings(settingsFolder() + QStringLiteral("/settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::Append));
    settings.write("[Severe]\r\nPopup = 0\r\nSound = 0\r\n");
    settings.close();
    QProcess &tovalo = startTovalo();
    ASSERT_TRUE(WaitFor([this] { return !mainWindow().isEmpty(); }, 60000))
        << tovalo.readAll().constData();
    const QString window = mainWindow();
    activate(window);
    QThread::msleep(1500);
    shot(QStringLiteral("no-tray-01-calendar"));

    // Minimising keeps the task-bar entry; the window comes back from there.
    xdo({"windowminimize", window});
    EXPECT_TRUE(WaitFor([&] { return windowState(window) == u"Iconic"; }, 10000));
    EXPECT_EQ(tovalo.state(), QProcess::Running);
    focus(window);
    EXPECT_TRUE(WaitFor([&] { return windowState(window) == u"Normal"; }, 10000));

    // A notification area comes: the close box sends the window there. Then it goes away, and
    // the window comes back onto the task bar.
    QProcess &tray = startTray();
    QThread::msleep(3000);
    focus(window);
    key(QStringLiteral("alt+F4"));
    EXPECT_TRUE(WaitFor([&] { return windowState(window).isEmpty(); }, 10000))
        << windowState(window).toStdString();
    EXPECT_EQ(tovalo.state(), QProcess::Running);
    tray.terminate();
    ASSERT_TRUE(tray.waitForFinished(10000));
    EXPECT_TRUE(WaitFor([&] { return !windowState(window).isEmpty(); }, 15000))
        << "the window stayed hidden in the notification area that went";
    shot(QStringLiteral("no-tray-02-back-after-the-tray-went"));

    // Without the area the close box ends the program, as with the tray option off.
    focus(window);
    key(QStringLiteral("alt+F4"));
    ASSERT_TRUE(tovalo.waitForFinished(30000)) << "the close box hid the window for good";
    EXPECT_EQ(tovalo.exitCode(), 0);
    EXPECT_FALSE(savedPlacement().isEmpty());
}

// A new user's first start with the live source: asked for a place, finds it by name, and sees its
// weather everywhere.
TEST_F(Walk, AFirstStartAsksForAPlaceAndShowsItsLiveWeather)
{
    writeLiveSettings();
    QProcess &tovalo = startTovalo();
    ASSERT_TRUE(WaitFor([this] { return !windowNamed("^Find Location$").isEmpty(); }, 60000))
        << tovalo.readAll().constData();
    activate(windowNamed("^Find Location$"));
    type(QStringLiteral("Lakeview"));
    key(QStringLiteral("Return"));
    QThread::msleep(1500);
    shot(QStringLiteral("live-01-find-location"));
    // From the list to "Select".
    key(QStringLiteral("Tab"));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("space"));
    ASSERT_TRUE(WaitFor([this] { return windowNamed("^Find Location$").isEmpty(); }, 10000));

    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty());
    activate(window);
    QThread::msleep(2000);
    shot(QStringLiteral("live-02-calendar"));
    key(QStringLiteral("F6"));
    ASSERT_TRUE(WaitFor(
        [this] { return cachePage("current.html").contains(u"Lakeview, Oregon, US"); }, 30000))
        << "settings: " << settingsText().toStdString()
        << "\npage: " << cachePage("current.html").left(2000).toStdString()
        << "\nprogram: " << tovalo.readAll().constData();
    const QString current = cachePage("current.html");
    EXPECT_TRUE(current.contains(u"Red Flag Warning"));
    EXPECT_TRUE(current.contains(u"Weather data by <a href=\"https://open-meteo.com/\">"));
    QThread::msleep(1500);
    shot(QStringLiteral("live-03-weather-current"));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("space"));
    EXPECT_TRUE(WaitFor([this] { return cachePage("forecast.html").contains(u"<td"); }, 20000));
    QThread::msleep(1500);
    shot(QStringLiteral("live-04-weather-forecast"));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("space"));
    EXPECT_TRUE(WaitFor([this] { return !cachePage("hourly.html").isEmpty(); }, 20000));
    QThread::msleep(1500);
    shot(QStringLiteral("live-05-weather-hourly"));

    const QPoint icon = trayIconCentre();
    xdo({"mousemove", QString::number(icon.x()), QString::number(icon.y())});
    QThread::msleep(2500);
    shot(QStringLiteral("live-06-tray-tip"));

    ::kill(pid_t(tovalo.processId()), SIGTERM);
    ASSERT_TRUE(tovalo.waitForFinished(30000));
    const QString settings = settingsText();
    EXPECT_TRUE(settings.contains(u"LocId = 42.1888,-120.3458")) << settings.toStdString();
    EXPECT_TRUE(settings.contains(u"LocName = Lakeview, Oregon, US"));
    EXPECT_TRUE(settings.contains(u"LocCountry = US"));
}

} // namespace
