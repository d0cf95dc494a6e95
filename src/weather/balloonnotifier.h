#pragma once

#include <QString>

class BalloonHost;
class BalloonReminders;

// The program-wide dispatcher of tray balloons for reminders and severe weather. It remembers
// what kind of balloon was shown last, so that a click on it does the right thing. User-interface
// thread only.
class BalloonNotifier
{
public:
    enum Kind : int
    {
        NoBalloon = 0,
        ReminderBalloon = 1,
        SevereBalloon = 2,
    };
    static constexpr int TitleLimit = 63;
    static constexpr int TextLimit = 255;
    static constexpr int TimeoutMs = 3000;

    static BalloonNotifier &instance();

    BalloonNotifier() = default;
    BalloonNotifier(const BalloonNotifier &) = delete;
    BalloonNotifier &operator=(const BalloonNotifier &) = delete;

    // The main window while it exists (nullptr when it goes); the caller keeps ownership.
    void setHost(BalloonHost *host) { m_host = host; }
    BalloonHost *host() const { return m_host; }
    // The reminder alerts' side; the caller keeps ownership.
    void setReminders(BalloonReminders *reminders) { m_reminders = reminders; }

    // Shows a balloon and remembers its kind. A reminder balloon with an empty text lists the
    // pending reminders, one per line. Without a main window nothing happens.
    void Notify(int kind, const QString &title, const QString &text);
    // The user clicked the balloon: the alert sound stops, the balloon's kind decides what opens,
    // and the pending reminders are forgotten.
    void BalloonClicked();
    // The balloon went away unclicked: the alert sound stops and the pending reminders are
    // forgotten.
    void BalloonTimedOut();

    int lastKind() const { return m_lastKind; }

private:
    BalloonHost *m_host = nullptr;
    BalloonReminders *m_reminders = nullptr;
    int m_lastKind = NoBalloon;
};
