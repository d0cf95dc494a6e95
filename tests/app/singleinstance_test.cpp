#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "app/singleinstance.h"

namespace {
QString uniqueName()
{
    return QStringLiteral("tovalo-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}
} // namespace

TEST(SingleInstance, FirstCopyClaimsAndHearsTheSecond)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.Claim(0));
    int requests = 0;
    QObject::connect(&first, &SingleInstance::showRequested, &first, [&] { ++requests; });

    // The second copy runs on another thread, as it would in its own process.
    std::atomic<bool> done = false;
    bool secondMayRun = true;
    std::thread second([&] {
        SingleInstance other(name);
        secondMayRun = other.Claim(50);
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while ((!done || requests == 0) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    second.join();
    EXPECT_FALSE(secondMayRun);
    EXPECT_EQ(requests, 1);
}

TEST(SingleInstance, StaleNameIsTakenOver)
{
    const QString name = uniqueName();
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.Claim(0));
    }
    SingleInstance next(name);
    EXPECT_FALSE(next.OtherCopyRunning());
    EXPECT_TRUE(next.Claim(0));
    EXPECT_TRUE(next.OtherCopyRunning());
}

namespace {
int ModeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}
} // namespace

TEST(SingleInstance, TheNameLiesInAFolderOnlyTheUserCanWrite)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString runtime = temp.filePath(QStringLiteral("run"));
    const QString shared = temp.filePath(QStringLiteral("shared"));
    const QString tmp = temp.filePath(QStringLiteral("tmp"));
    for (const QString &folder : {runtime, shared, tmp})
        ASSERT_TRUE(QDir().mkpath(folder));
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    ::chmod(QFile::encodeName(tmp).constData(), 01777);
    const QString fallback = tmp + QStringLiteral("/tovalo-%1").arg(::getuid());

    EXPECT_EQ(SingleInstance::PrivateFolder(runtime, tmp), runtime);
    EXPECT_FALSE(QFileInfo::exists(fallback));
    // No runtime folder, or one that others may write to: a folder of our own, made private.
    for (const QString &bad : {QString(), shared, QStringLiteral("relative/run"),
                               temp.filePath(QStringLiteral("missing"))}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(SingleInstance::PrivateFolder(bad, tmp), fallback);
        EXPECT_EQ(ModeOf(fallback), 0700);
    }
    // One that somebody else made first is not used.
    ASSERT_TRUE(QDir().rmdir(fallback));
    ASSERT_TRUE(QDir().mkpath(fallback));
    ::chmod(QFile::encodeName(fallback).constData(), 0777);
    EXPECT_EQ(SingleInstance::PrivateFolder(shared, tmp), QString()) << "others may write to it";
    if (::getuid() == 0) {
        ::chmod(QFile::encodeName(fallback).constData(), 0700);
        ASSERT_EQ(::chown(QFile::encodeName(fallback).constData(), 65534, 65534), 0);
        EXPECT_EQ(SingleInstance::PrivateFolder(shared, tmp), QString()) << "another owner";
    }

    // The program's own name follows $XDG_RUNTIME_DIR.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_EQ(SingleInstance::DefaultName(),
              runtime + QStringLiteral("/QTN52Hx8PolR-%1").arg(::getuid()));
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", old);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

// Nobody but the user may connect, whatever the mask the program was started with; the mask
// itself is left as it was.
TEST(SingleInstance, TheSocketIsTheUsersAlone)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString name = temp.filePath(QStringLiteral("instance"));
    const mode_t before = ::umask(0);
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.Claim(0));
        EXPECT_NE(ModeOf(name), -1);
        EXPECT_EQ(ModeOf(name) & 077, 0);
        EXPECT_TRUE(SingleInstance(name).OtherCopyRunning());
    }
    EXPECT_EQ(::umask(before), mode_t(0));
}

// A later copy hands a file to the running one: "import" waits for the answer, and a file
// given at the start reaches the running copy as "open" while the later copy gives way.
TEST(SingleInstance, HandsAFileToTheRunningCopy)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.Claim(0));
    QList<QPair<QByteArray, QString>> handed;
    first.setFileHandler([&](const QByteArray &word, const QString &path) {
        handed.append({word, path});
        return word == SingleInstance::ImportWord ? QByteArrayLiteral("0\nImported 2 event(s)")
                                                  : QByteArray();
    });
    // Blanks, a line end and a percent sign in the name must not break the request line.
    const QString odd = QStringLiteral("/tmp/my cal\n100%.ics");
    std::atomic<bool> done = false;
    QByteArray answer;
    bool answered = false;
    bool secondMayRun = true;
    std::thread second([&] {
        const SingleInstance other(name);
        answered = other.HandFile(SingleInstance::ImportWord, odd, answer, 5000);
        SingleInstance opener(name);
        secondMayRun = opener.Claim(50, QStringLiteral("/tmp/b.ics"));
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while ((!done || handed.size() < 2) && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    second.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer, QByteArray("0\nImported 2 event(s)"));
    EXPECT_FALSE(secondMayRun);
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[0].first, QByteArray(SingleInstance::ImportWord));
    EXPECT_EQ(handed[0].second, odd);
    EXPECT_EQ(handed[1].first, QByteArray(SingleInstance::OpenWord));
    EXPECT_EQ(handed[1].second, QStringLiteral("/tmp/b.ics"));
}

TEST(SingleInstance, HandingAFileWithoutARunningCopyFails)
{
    const SingleInstance nobody(uniqueName());
    QByteArray answer;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(
        nobody.HandFile(SingleInstance::ImportWord, QStringLiteral("/tmp/a.ics"), answer, 5000));
    EXPECT_LT(timer.elapsed(), 4000);
}
