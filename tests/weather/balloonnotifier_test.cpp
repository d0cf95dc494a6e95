/*
 * Tests BalloonNotifier with a host and a reminders object that both append to one shared log, so
 * each assertion sees the exact order of calls across the two. Notify shows a balloon through the
 * host and remembers its kind. A reminder balloon given empty text lists the pending reminders,
 * one per line. A click or time-out stops the sound and forgets the pending list. Before the
 * forget, a click either opens what the last shown balloon's kind calls for or, after a severe
 * balloon, shows current conditions. Without a host no balloon is shown, and the kind stays
 * NoBalloon.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "weather/balloonhost.h"
#include "weather/balloonnotifier.h"
#include "weather/balloonreminders.h"

namespace {

// Both sides write what happens to them into one log, so the order across them shows.
class RecordingHost : public BalloonHost
{
public:
    explicit RecordingHost(QStringList &log)
        : m_log(log)
    {}
    // Reports success for every balloon, and logs title and text around " | " so tests can compare
    // whole strings.
    bool ShowBalloon(const QString &title, const QString &text) override
    {
        m_log << "balloon " + title + " | " + text;
        return true;
    }
    void ShowCurrentConditions() override { m_log << "current conditions"; }

private:
    QStringList &m_log;
};

class RecordingReminders : public BalloonReminders
{
public:
    explicit RecordingReminders(QStringList &log)
        : m_log(log)
    {}
    // The notifier reads the pending list through this, so whatever a test puts into pending is
    // what the next reminder balloon lists.
    QStringList PendingTexts() const override { return pending; }
    void StopAlertSound() override { m_log << "stop sound"; }
    // Logs the pending texts at the moment the window opens, which shows whether the click's
    // forget came before or after it.
    void OpenReminderAlert() override { m_log << "alert window for " + pending.join(", "); }
    // Clears pending as well as logging it, so a later reminder balloon lists only the reminders
    // added afterwards.
    void ForgetPending() override
    {
        m_log << "forget";
        pending.clear();
    }

    // Public so tests can add reminders directly, as a reminder falling due would.
    QStringList pending;

private:
    QStringList &m_log;
};

class BalloonNotifierTest : public testing::Test
{
protected:
    // Both sides are attached before every test; tests that need no host set it to null
    // themselves.
    void SetUp() override
    {
        m_notifier.setHost(&m_host);
        m_notifier.setReminders(&m_reminders);
    }

    // A reminder falls due with balloons on: added to the pending list, then announced.
    void remind(const QString &text)
    {
        m_reminders.pending << text;
        // Empty text makes the notifier build the text from the pending list; the title is passed
        // through as given.
        m_notifier.Notify(BalloonNotifier::ReminderBalloon, "Tovalo Reminder", "");
    }

    // Declared before the two recorders, so it already exists when they bind their references to
    // it.
    QStringList m_log;
    RecordingHost m_host{m_log};
    RecordingReminders m_reminders{m_log};
    BalloonNotifier m_notifier;
};

TEST_F(BalloonNotifierTest, ReminderBalloonsListEveryPendingReminder)
{
    remind("Dentist");
    remind("Call home");
    // Every balloon lists all reminders still pending, so the second shows both, joined by a
    // newline.
    EXPECT_EQ(m_log, QStringList({"balloon Tovalo Reminder | Dentist",
                                  "balloon Tovalo Reminder | Dentist\nCall home"}));
    EXPECT_EQ(m_notifier.lastKind(), BalloonNotifier::ReminderBalloon);
}

TEST_F(BalloonNotifierTest, GivenTextsAreShownAsTheyAre)
{
    m_reminders.pending << "Dentist";
    // Text given by the caller wins even with reminders pending, and a severe balloon with empty
    // text stays empty.
    m_notifier.Notify(BalloonNotifier::ReminderBalloon, "Title", "Own text");
    m_notifier.Notify(BalloonNotifier::SevereBalloon, "Severe Weather Alert", "");
    m_notifier.Notify(BalloonNotifier::SevereBalloon, "Severe Weather Alert", "Flood Watch");
    EXPECT_EQ(m_log, QStringList({"balloon Title | Own text", "balloon Severe Weather Alert | ",
                                  "balloon Severe Weather Alert | Flood Watch"}));
}

TEST_F(BalloonNotifierTest, ClickOnReminderBalloonStopsSoundThenOpensAlertThenForgets)
{
    remind("Dentist");
    remind("Call home");
    m_log.clear();
    // The sound stops first, then the window opens listing both texts, and only then is the list
    // forgotten; forgetting first would open the window with nothing in it.
    m_notifier.BalloonClicked();
    EXPECT_EQ(m_log, QStringList({"stop sound", "alert window for Dentist, Call home", "forget"}));
    EXPECT_TRUE(m_reminders.pending.isEmpty());
}

TEST_F(BalloonNotifierTest, ClickOnSevereBalloonShowsCurrentConditions)
{
    m_notifier.Notify(BalloonNotifier::SevereBalloon, "Severe Weather Alert", "Flood Watch");
    m_log.clear();
    m_notifier.BalloonClicked();
    EXPECT_EQ(m_log, QStringList({"stop sound", "current conditions", "forget"}));
}

TEST_F(BalloonNotifierTest, TheLastBalloonShownDecidesWhatAClickDoes)
{
    remind("Dentist");
    m_notifier.Notify(BalloonNotifier::SevereBalloon, "Severe Weather Alert", "Flood Watch");
    m_log.clear();
    m_notifier.BalloonClicked();
    // The reminder announced before is forgotten with the click, unopened.
    EXPECT_EQ(m_log, QStringList({"stop sound", "current conditions", "forget"}));

    m_notifier.Notify(BalloonNotifier::SevereBalloon, "Severe Weather Alert", "Flood Watch");
    // Now a reminder balloon was shown last, and the click lists only "Call home", since the
    // earlier reminder went with the previous click.
    remind("Call home");
    m_log.clear();
    m_notifier.BalloonClicked();
    EXPECT_EQ(m_log, QStringList({"stop sound", "alert window for Call home", "forget"}));
}

TEST_F(BalloonNotifierTest, TimeOutStopsSoundAndForgetsWithoutOpeningAnything)
{
    remind("Dentist");
    m_log.clear();
    // A time-out stops the sound and forgets but opens nothing, whatever kind was last shown.
    m_notifier.BalloonTimedOut();
    EXPECT_EQ(m_log, QStringList({"stop sound", "forget"}));

    // The next reminder balloon lists only what came after.
    remind("Call home");
    EXPECT_EQ(m_log.last(), "balloon Tovalo Reminder | Call home");
}

TEST_F(BalloonNotifierTest, ClickBeforeAnyBalloonOnlyStopsAndForgets)
{
    // No balloon shown yet, so the kind is NoBalloon and the click has nothing to open.
    m_notifier.BalloonClicked();
    EXPECT_EQ(m_log, QStringList({"stop sound", "forget"}));
}

TEST_F(BalloonNotifierTest, NothingHappensWithoutAMainWindow)
{
    // Without a host the reminder still goes into pending, but no balloon is logged and the kind
    // is not recorded.
    m_notifier.setHost(nullptr);
    remind("Dentist");
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_EQ(m_notifier.lastKind(), BalloonNotifier::NoBalloon);
    // No balloon was shown, so a click that still arrives opens nothing.
    m_notifier.Notify(BalloonNotifier::SevereBalloon, "Severe Weather Alert", "x");
    m_notifier.BalloonClicked();
    EXPECT_EQ(m_log, QStringList({"stop sound", "forget"}));

    // A severe balloon shown while the window existed; the window goes before the click.
    m_notifier.setHost(&m_host);
    m_notifier.Notify(BalloonNotifier::SevereBalloon, "Severe Weather Alert", "x");
    // The host goes after the severe balloon was shown; the click must then not call into it, so
    // only the reminder side acts.
    m_notifier.setHost(nullptr);
    m_log.clear();
    m_notifier.BalloonClicked();
    EXPECT_EQ(m_log, QStringList({"stop sound", "forget"}));
}

// Without a reminders object the balloon still appears with its empty text, and the click and
// time-out log nothing at all.
TEST(BalloonNotifierAlone, WorksWithoutTheReminderSide)
{
    QStringList log;
    RecordingHost host(log);
    BalloonNotifier notifier;
    notifier.setHost(&host);
    notifier.Notify(BalloonNotifier::ReminderBalloon, "Tovalo Reminder", "");
    notifier.BalloonClicked();
    notifier.BalloonTimedOut();
    EXPECT_EQ(log, QStringList({"balloon Tovalo Reminder | "}));
}

TEST(BalloonNotifierInstance, IsOneProgramWideObject)
{
    // instance() gives the same object on every call, and that object starts with no host
    // attached.
    EXPECT_EQ(&BalloonNotifier::instance(), &BalloonNotifier::instance());
    EXPECT_EQ(BalloonNotifier::instance().host(), nullptr);
}

} // namespace
