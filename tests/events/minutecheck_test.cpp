#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QTest>

#include "app/appsettings.h"
#include "app/notifications.h"
#include "events/minutecheck.h"
#include "events/reminderalertsinks.h"
#include "events/reminderrules.h"
#include "scheduletesting.h"
#include "scriptedprompt.h"

namespace {

using R = ReminderRules;

// Writes down every alert in the order it arrives.
class RecordingSinks : public ReminderAlertSinks
{
public:
    bool balloonsSupported() const override { return supported; }
    void queueSound(const QString &path) override { calls.append(QStringLiteral("sound ") + path); }
    void runProgram(const QString &text) override { calls.append(QStringLiteral("run ") + text); }
    void showBalloon(const ReminderRecord &reminder, const QString &title) override
    {
        calls.append(QStringLiteral("balloon %1 (%2)").arg(reminder.text, title));
    }
    void showAlertWindow(const ReminderRecord &reminder) override
    {
        calls.append(QStringLiteral("alert ") + reminder.text);
        if (whileAlertOpen)
            whileAlertOpen(reminder);
    }

    bool supported = true;
    QStringList calls;
    std::function<void(const ReminderRecord &)> whileAlertOpen;
};

} // namespace

class MinuteCheckTest : public ScheduleTest
{
protected:
    void SetUp() override
    {
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(m_folder.path(QStringLiteral("settings.ini"))));
        m_check.setSchedule(&m_schedule);
        m_check.setSinks(&m_sinks);
        // Notifications that earlier tests left in the queue are not ours.
        QCoreApplication::sendPostedEvents();
        QObject::connect(&Notifications::instance(), &Notifications::notified, &m_receiver,
                         [this](int code, qint64, qint64) { m_posted.append(code); });
    }
    void TearDown() override { AppSettings::setInstanceForTests(nullptr); }

    static void SetAlerts(const char *balloon, const char *popup)
    {
        AppSettings::instance().SetString(QStringLiteral("Reminder"), QStringLiteral("Balloon"),
                                          QLatin1String(balloon));
        AppSettings::instance().SetString(QStringLiteral("Reminder"), QStringLiteral("Popup"),
                                          QLatin1String(popup));
    }

    void SetNowMs(int hour, int minute, int second, int msec)
    {
        m_clock.set(FixedClock::local(2009, 3, 5, hour, minute, second).addMSecs(msec));
    }

    // Two reminders of 10:05 and one of 10:06.
    void AddThree()
    {
        ReminderRecord a = Reminder(R::Daily, 10, 5, "a");
        a.soundFile = QStringLiteral("/sounds/a.wav");
        a.program = QStringLiteral("/usr/bin/notes --open a");
        ReminderRecord b = OnceAt(2009, 3, 5, 10, 5, "b");
        b.soundFile = QStringLiteral("/sounds/b.wav");
        ReminderRecord c = Reminder(R::Daily, 10, 6, "c");
        c.soundFile = QStringLiteral("/sounds/c.wav");
        for (ReminderRecord *r : {&a, &b, &c})
            ASSERT_TRUE(m_schedule.Add(*r));
        m_a = a.id;
        m_b = b.id;
    }

    RecordingSinks m_sinks;
    MinuteCheck m_check;
    QObject m_receiver;
    QList<int> m_posted;
    int m_a = -1;
    int m_b = -1;
};

TEST_F(MinuteCheckTest, TimerIsArmedForOneSecondPastTheNextMinute)
{
    OpenWith();
    m_check.start();
    EXPECT_TRUE(m_check.isActive());
    EXPECT_EQ(m_check.interval(), 0); // the first check runs at once

    struct Case
    {
        int second, msec, interval;
    };
    for (const Case &c : {Case{30, 250, 30750}, Case{0, 400, 600}, Case{1, 0, 60000},
                          Case{1, 5, 59995}, Case{59, 999, 1001}}) {
        SCOPED_TRACE(c.interval);
        SetNowMs(10, 0, c.second, c.msec);
        m_check.tick();
        EXPECT_TRUE(m_check.isActive());
        EXPECT_EQ(m_check.interval(), c.interval);
    }

    m_check.stop();
    m_check.tick();
    EXPECT_FALSE(m_check.isActive());
}

TEST_F(MinuteCheckTest, TheTimerRunsTheCheckWhenItFires)
{
    OpenWith();
    AddThree();
    SetAlerts("0", "1");
    // A clock standing 10 ms before one second past 10:04 makes the timer fire every 10 ms.
    SetNowMs(10, 4, 0, 990);
    m_check.start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_check.interval() == 10; }, 2000));
    EXPECT_TRUE(m_sinks.calls.isEmpty());

    SetNowMs(10, 5, 0, 995);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_sinks.calls.size() >= 5; }, 2000));
    EXPECT_EQ(m_check.interval(), 5);
    EXPECT_EQ(m_sinks.calls, (QStringList{"sound /sounds/a.wav", "run /usr/bin/notes --open a",
                                          "alert a", "sound /sounds/b.wav", "alert b"}));
    m_check.stop();
}

TEST_F(MinuteCheckTest, EachDueReminderGoesThroughAllOutputsBeforeTheNext)
{
    OpenWith();
    AddThree();
    SetAlerts("1", "1");
    SetNowMs(10, 5, 1, 0);
    const qint64 now = Epoch(2009, 3, 5, 10, 5, 1);
    QList<qint64> firedOfA;
    m_sinks.whileAlertOpen = [&](const ReminderRecord &) {
        firedOfA.append(m_schedule.All().at(m_a).lastTime);
    };

    m_check.tick();

    EXPECT_EQ(m_sinks.calls,
              (QStringList{"sound /sounds/a.wav", "run /usr/bin/notes --open a",
                           "balloon a (Tovalo Reminder)", "alert a", "sound /sounds/b.wav",
                           "balloon b (Tovalo Reminder)", "alert b"}));
    // The alert time of a is recorded after its window closed and before b is announced.
    ASSERT_EQ(firedOfA.size(), 2);
    EXPECT_NE(firedOfA[0], now);
    EXPECT_EQ(firedOfA[1], now);
    EXPECT_EQ(Stored().at(m_a).lastTime, now);
    EXPECT_EQ(Stored().at(m_b).lastTime, now);

    QCoreApplication::processEvents();
    EXPECT_EQ(m_posted, (QList<int>{int(Notify::DataChanged), int(Notify::DataChanged)}));
}

TEST_F(MinuteCheckTest, SettingsChooseBalloonAndAlertWindow)
{
    OpenWith();
    struct Case
    {
        const char *balloon;
        const char *popup;
        bool supported;
        QStringList calls;
    };
    const QList<Case> cases = {
        {"0", "0", true, {"sound /sounds/c.wav"}},
        {"1", "0", false, {"sound /sounds/c.wav", "balloon c (Tovalo Reminder)"}},
        {"0", "1", true, {"sound /sounds/c.wav", "alert c"}},
        // Not set: the balloon when the desktop shows balloons, else the window.
        {nullptr, nullptr, true, {"sound /sounds/c.wav", "balloon c (Tovalo Reminder)"}},
        {nullptr, nullptr, false, {"sound /sounds/c.wav", "alert c"}},
    };
    int day = 6;
    for (const Case &c : cases) {
        SCOPED_TRACE(day);
        AppSettings::setInstanceForTests(std::make_unique<AppSettings>(
            m_folder.path(QStringLiteral("settings%1.ini").arg(day))));
        if (c.balloon)
            SetAlerts(c.balloon, c.popup);
        m_sinks.supported = c.supported;
        m_sinks.calls.clear();
        ReminderRecord r = OnceAt(2009, 3, day, 10, 6, "c");
        r.soundFile = QStringLiteral("/sounds/c.wav");
        ASSERT_TRUE(m_schedule.Add(r));
        m_clock.set(FixedClock::local(2009, 3, day, 10, 6, 1));
        m_check.CheckDueReminders();
        EXPECT_EQ(m_sinks.calls, c.calls);
        ++day;
    }
}

// While an alert window is open, later ticks check again; they find nothing handed out twice.
TEST_F(MinuteCheckTest, ChecksWhileAnAlertWindowIsOpenHandOutNothingTwice)
{
    OpenWith();
    AddThree();
    SetAlerts("0", "1");
    SetNowMs(10, 5, 1, 0);
    bool nested = false;
    m_sinks.whileAlertOpen = [&](const ReminderRecord &reminder) {
        if (reminder.id != m_a)
            return;
        m_check.tick();
        // The window stays open into the next minute.
        SetNowMs(10, 6, 1, 0);
        m_check.tick();
        nested = true;
    };
    m_check.tick();
    EXPECT_TRUE(nested);
    EXPECT_EQ(m_sinks.calls,
              (QStringList{"sound /sounds/a.wav", "run /usr/bin/notes --open a", "alert a",
                           "sound /sounds/c.wav", "alert c", "sound /sounds/b.wav", "alert b"}));
}

// A suspend (or the clock set forward) leaves the reminders of the gap to the missed check; the
// one due when the checks come back is alerted at once, not held behind them.
TEST_F(MinuteCheckTest, AfterAGapTheDueReminderComesAtOnceAndTheGapGoesToTheMissedCheck)
{
    OpenWith();
    SetAlerts("0", "1");
    for (auto [minute, text] : {std::pair{2, "gap 1"}, {5, "gap 2"}, {40, "due now"}}) {
        ReminderRecord r = Reminder(R::Daily, 10, minute, text);
        ASSERT_TRUE(m_schedule.Add(r));
    }
    SetNowMs(10, 1, 1, 0);
    m_check.CheckDueReminders();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_posted.isEmpty());

    SetNowMs(10, 40, 1, 0);
    m_check.CheckDueReminders();
    EXPECT_EQ(m_sinks.calls, QStringList({"alert due now"}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_posted.contains(int(Notify::CheckMissed)));

    QList<ReminderRecord> missed;
    m_schedule.CheckMissed(missed);
    EXPECT_EQ(Texts(missed), QStringList({"gap 1", "gap 2"}));
    missed.clear();
    m_schedule.CheckMissed(missed);
    EXPECT_TRUE(missed.isEmpty());
}

// The clock set back by hand, or a zone an hour further west: the alerted reminder's minute
// comes round again and gives no second alert, nor a missed one, even when a change to the
// reminders rebuilds the queue meanwhile.
TEST_F(MinuteCheckTest, AClockThatGoesBackGivesNoAlertTwice)
{
    const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));
    const QTimeZone london(QByteArrayLiteral("Europe/London"));
    OpenWith();
    for (bool newZone : {false, true}) {
        SCOPED_TRACE(newZone ? "zone" : "set back");
        ReminderSchedule schedule{[this]() -> const QList<EventRecord> & { return m_events; }};
        m_check.setSchedule(&schedule);
        m_sinks.calls.clear();
        m_clock.setZone(berlin);
        SetAlerts("0", "1");
        ReminderRecord tea = Reminder(R::Daily, 10, 30, "tea");
        ASSERT_TRUE(schedule.Add(tea));
        SetNowMs(10, 30, 1, 0);
        m_check.CheckDueReminders();
        ASSERT_EQ(m_sinks.calls, QStringList({"alert tea"}));

        // 10:39 in Berlin becomes 9:39 on the wall clock.
        if (newZone) {
            m_clock.advanceSecs(9 * 60);
            m_clock.setZone(london);
        } else {
            m_clock.set(FixedClock::local(2009, 3, 5, 9, 39, 1, berlin));
        }
        const QTimeZone zone = newZone ? london : berlin;
        for (int minute = 9 * 60 + 39; minute <= 10 * 60 + 31; ++minute) {
            m_clock.set(FixedClock::local(2009, 3, 5, minute / 60, minute % 60, 1, zone));
            if (minute == 9 * 60 + 45) {
                ReminderRecord other = OnceAt(2009, 3, 5, 10, 0, "other");
                ASSERT_TRUE(schedule.Add(other));
            }
            m_check.CheckDueReminders();
        }
        EXPECT_EQ(m_sinks.calls, QStringList({"alert tea", "alert other"}));
        QList<ReminderRecord> missed;
        schedule.CheckMissed(missed);
        EXPECT_TRUE(missed.isEmpty()) << Texts(missed).join(", ").toStdString();
        m_check.setSchedule(&m_schedule);
    }
}

// Without a window the alerts go to the sound queue and the program runner; a program that
// is not there fails without a word, and the alert is still recorded.
TEST_F(MinuteCheckTest, AMissingProgramFailsSilentlyInTheCheck)
{
    OpenWith();
    SetAlerts("0", "0");
    m_check.setSinks(nullptr);
    ReminderRecord r = Reminder(R::Daily, 10, 5, "backup");
    r.program = m_folder.path(QStringLiteral("no such tool")) + QStringLiteral(" --now");
    ASSERT_TRUE(m_schedule.Add(r));
    SetNowMs(10, 5, 1, 0);
    ScriptedPrompt prompt;
    m_check.CheckDueReminders();
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_EQ(Stored().at(r.id).lastTime, Epoch(2009, 3, 5, 10, 5, 1));
}
