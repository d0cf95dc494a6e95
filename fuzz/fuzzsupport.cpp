/*
 * Sets up each fuzz process and offers small helpers over its input. Home and Application hold the
 * temporary home and the Qt application in function-local statics for the life of the process.
 * Prepare fills both of them. Folder and WriteFile read Home, so Prepare must have run before
 * either is called.
 */
#include "fuzzsupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
std::unique_ptr<QTemporaryDir> &Home()
{
    static std::unique_ptr<QTemporaryDir> home;
    return home;
}

std::unique_ptr<QCoreApplication> &Application()
{
    static std::unique_ptr<QCoreApplication> app;
    return app;
}
} // namespace

namespace Fuzz {
void Prepare(int *argc, char ***argv, App app)
{
    Home() =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tovalo-fuzz-XXXXXX"));
    if (!Home()->isValid())
        Fail("no temporary folder");
    // Each environment path below points inside the temporary home, and the zone and locale are
    // fixed, so nothing depends on the machine's own settings.
    const QByteArray home = QFile::encodeName(Home()->path());
    setenv("HOME", home.constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").constData(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").constData(), 1);
    setenv("XDG_RUNTIME_DIR", home.constData(), 1);
    setenv("TZ", "Europe/Berlin", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QStandardPaths::setTestModeEnabled(true);
    // libFuzzer's arguments are no business of Qt's: it gets the program name alone.
    static int qtArgc = 1;
    // Static because the application object keeps using argc and argv after construction; locals
    // would dangle.
    static char *qtArgv[] = {(*argv)[0], nullptr};
    Q_UNUSED(argc);
    if (app == App::Gui)
        Application() = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    else
        Application() = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
}

QString Folder()
{
    const QString folder = Home()->path() + QStringLiteral("/scratch");
    // Runs on every call; mkpath succeeds when the folder already exists.
    QDir().mkpath(folder);
    return folder;
}

QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = Folder() + QLatin1Char('/') + name;
    QFile file(path);
    // Truncate drops the leftover bytes of a longer earlier input, and a short write counts as a
    // failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the scratch file");
    return path;
}

QByteArray Bytes(const uint8_t *data, size_t size)
{
    // A copy, NUL-terminated as every QByteArray the program reads is.
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

void SplitAtNul(const QByteArray &input, QByteArray &head, QByteArray &tail)
{
    // Only the first NUL splits, so "ab\0cd\0e" gives the head "ab" and the tail "cd\0e".
    const qsizetype nul = input.indexOf('\0');
    if (nul < 0) {
        head = input;
        tail.clear();
        return;
    }
    head = input.left(nul);
    tail = input.mid(nul + 1);
}

void Fail(const char *what)
{
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::fflush(stderr);
    std::abort();
}
} // namespace Fuzz
