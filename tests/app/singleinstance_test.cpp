#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <atomic>
#include <thread>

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
