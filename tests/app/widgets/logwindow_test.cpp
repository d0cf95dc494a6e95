/*
 * Checks that LogWindow shows the entries of the shared AppLog as read-only text, one line per
 * entry in the form "[time]  source<TAB>message", and that its clear button empties both the log
 * and the view.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/applog.h"
#include "app/widgets/logwindow.h"
#include "fixedclock.h"
#include "screenshot.h"

TEST(LogWindow, ShowsEveryLineAndClears)
{
    // The fixed clock makes both entries carry the timestamp 08:30:00.
    FixedClock clock(FixedClock::local(2026, 5, 1, 8, 30, 0));
    // AppLog is a single shared instance, so entries left by earlier tests are removed first.
    AppLog::instance().Clear();
    AppLog::instance().Add(QStringLiteral("DbBase::Open()"), QStringLiteral("first"));
    AppLog::instance().Add(QStringLiteral("Project::New()"), QStringLiteral("second"));

    LogWindow window;
    window.show();
    SaveScreenshot(&window, QStringLiteral("log-window"));
    auto *text = window.findChild<QPlainTextEdit *>(QStringLiteral("logText"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(window.windowTitle(), "Log");
    EXPECT_EQ(text->toPlainText(),
              "[08:30:00]  DbBase::Open()\tfirst\n[08:30:00]  Project::New()\tsecond");

    // The button clears the log itself, not just the text shown.
    window.findChild<QPushButton *>(QStringLiteral("clearButton"))->click();
    EXPECT_EQ(AppLog::instance().Count(), 0);
    EXPECT_TRUE(text->toPlainText().isEmpty());
}
