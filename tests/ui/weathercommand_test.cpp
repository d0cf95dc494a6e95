/*
 * Runs the weather service on a free local port inside a temporary home, then runs the tovalo
 * command line against the same settings file and checks its output and exit codes. SetUp moves
 * HOME, TMPDIR and the runtime folder under a temporary root, removes the display variables,
 * starts the service and waits until it accepts connections. weather() runs one command with
 * "-ini" and the settings path put before its arguments. files() lists every file under the root
 * so the test can show the command wrote nothing, and setSetting edits the settings text in place.
 * TearDown stops the service with SIGTERM if it still runs.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

namespace {

// "tovalo --weather" run as a script would, against the local weather service.
class WeatherCommandProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char *folder : {"home", "tmp", "run", "demo"})
            QDir(m_root.path()).mkpath(QString::fromLatin1(folder));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("HOME", m_root.filePath("home"));
        // Without XDG_DATA_HOME, data paths fall back under the temporary HOME, so nothing reaches
        // the real user's folders.
        m_env.remove("XDG_DATA_HOME");
        m_env.insert("TMPDIR", m_root.filePath("tmp"));
        m_env.insert("XDG_RUNTIME_DIR", m_root.filePath("run"));
        // The child processes run with no display to reach.
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            m_env.remove(name);
        m_settings = m_root.filePath("demo/settings.ini");

        // Port 0 lets the system choose a free port; the probe is closed again so the service can
        // bind that port itself.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        m_port = probe.serverPort();
        probe.close();
        m_service.setProcessEnvironment(m_env);
        m_service.start(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo-weatherservice"),
                        {"--port", QString::number(m_port), "--settings", m_settings});
        ASSERT_TRUE(m_service.waitForStarted());
        bool listening = false;
        // At most 100 tries, each waiting up to 200 ms and then sleeping 100 ms, so the service
        // gets about 30 seconds to start listening.
        for (int i = 0; i < 100 && !listening; ++i) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            listening = socket.waitForConnected(200);
            if (!listening)
                QThread::msleep(100);
        }
        ASSERT_TRUE(listening);
        // The service writes the settings before it listens.
        ASSERT_TRUE(QFile::exists(m_settings));
    }
    void TearDown() override
    {
        // The test may already have stopped the service itself, so TearDown signals it only while
        // it runs.
        if (m_service.state() == QProcess::Running) {
            ::kill(pid_t(m_service.processId()), SIGTERM);
            m_service.waitForFinished(10000);
        }
    }

    int weather(const QStringList &arguments, QByteArray &out, QByteArray &err)
    {
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.start(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo"),
                      QStringList{"-ini", m_settings} + arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        out = process.readAllStandardOutput();
        err = process.readAllStandardError();
        // A crash gives -1, which cannot be confused with the exit codes 0, 1 and 2 that the test
        // checks.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QStringList files() const
    {
        QStringList found;
        // Hidden files are listed too, so a cache written as a dotfile would also show up.
        QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(it.next());
        found.sort();
        return found;
    }

    void setSetting(const QString &key, const QString &value)
    {
        QFile file(m_settings);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        // Matches the key at the start of the text or after a newline, with optional spaces, '='
        // and the rest of the line up to CR or LF; \1 keeps that newline. Example: "\r\nMetric =
        // 1\r\n" becomes "\r\nMetric = 0\r\n".
        const QRegularExpression line(QStringLiteral("(^|\n)%1 *=[^\r\n]*").arg(key));
        if (line.match(text).hasMatch())
            text.replace(line, QStringLiteral("\\1%1 = %2").arg(key, value));
        else
            text.replace(QStringLiteral("[Weather]\r\n"),
                         QStringLiteral("[Weather]\r\n%1 = %2\r\n").arg(key, value));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    QTemporaryDir m_root;
    QProcessEnvironment m_env;
    QProcess m_service;
    QString m_settings;
    quint16 m_port = 0;
};

TEST_F(WeatherCommandProcess, PrintsTheServicesValuesAndExitsTwoWithoutAPlaceOneWhenDown)
{
    // US units, whatever the test's locale says.
    setSetting("Metric", "0");
    // The snapshot is taken after setSetting, so any file the two commands create makes the later
    // comparison fail.
    const QStringList before = files();
    QByteArray out;
    QByteArray err;
    ASSERT_EQ(weather({"--weather", "--json"}, out, err), 0) << err.data();
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << out.data();
    EXPECT_EQ(document.value("place").toObject().value("name").toString(), "Lakeview, Oregon, US");
    EXPECT_EQ(document.value("units").toObject().value("temperature").toString(),
              QString::fromUtf8("°F"));
    const QJsonObject current = document.value("current").toObject();
    EXPECT_EQ(current.value("temperature").toDouble(), 72.4);
    EXPECT_EQ(current.value("condition").toString(), "Partly cloudy");
    const QJsonArray days = document.value("days").toArray();
    ASSERT_EQ(days.size(), 10);
    EXPECT_EQ(days.at(0).toObject().value("high").toDouble(), 84.2);
    EXPECT_EQ(days.at(1).toObject().value("precipitation").toDouble(), 0.12);
    const QJsonArray alerts = document.value("alerts").toArray();
    ASSERT_EQ(alerts.size(), 3);
    EXPECT_EQ(alerts.at(0).toObject().value("event").toString(), "Red Flag Warning");
    EXPECT_EQ(document.value("attribution").toString(), "Weather data by Open-Meteo.com");

    ASSERT_EQ(weather({"--weather"}, out, err), 0) << err.data();
    EXPECT_TRUE(out.startsWith("Lakeview, Oregon, US (42.1888,-120.3458)\n")) << out.data();
    EXPECT_TRUE(out.contains("  Red Flag Warning (Severe) - Lake County; Klamath Basin"))
        << out.data();
    // Only the settings file the service wrote: no cache, no database, no log.
    EXPECT_EQ(files(), before);

    ::kill(pid_t(m_service.processId()), SIGTERM);
    // The service must have exited before the next run, so the command finds it down.
    ASSERT_TRUE(m_service.waitForFinished(10000));
    EXPECT_EQ(weather({"--weather", "--json"}, out, err), 1);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(err.contains("cannot be reached")) << err.data();

    // The service is already stopped, so exit code 2 shows that a missing location is reported in
    // place of the unreachable service.
    setSetting("LocId", "0");
    EXPECT_EQ(weather({"--weather"}, out, err), 2);
    EXPECT_TRUE(err.contains("No weather location is set")) << err.data();
}

} // namespace
