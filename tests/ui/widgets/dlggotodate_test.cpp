/*
 * Checks the go-to-date dialog: it opens on the day it is given, and its month, day and year
 * fields and its month calendar keep each other in step. The day it lands on reaches listeners
 * through a GoToDate notification. Field changes are not posted at once; a follow timer waits for
 * a pause. The fixture's Followed therefore waits until the dialog reports nothing pending, then
 * delivers queued events. Each notification's two parameters are turned back into a day and
 * collected in order, so a test sees how many days were posted as well as which.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "app/notifications.h"
#include "fixedclock.h"
#include "screenshot.h"
#include "ui/dlggotodate.h"

namespace {

// Members are built in declaration order, so the clock is fixed and the listener connected before
// the dialog for 14 July 2009 is constructed.
class DlgGoToDateTest : public ::testing::Test
{
protected:
    // Looks a child widget up by object name and type; a name or type that does not match gives
    // null.
    template <typename T> T *Child(const char *name)
    {
        return m_dialog->findChild<T *>(QString::fromLatin1(name));
    }

    // Lets the follow timer fire and returns the days posted so far.
    QList<QDate> Followed()
    {
        // Waits up to two seconds for the follow timer; on timeout the expectation fails but the
        // days collected so far are still returned.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_dialog->followPending(); }, 2000));
        // The notification is posted, not sent, so it reaches the listener only once the events
        // queued for the Notifications object are delivered here.
        QCoreApplication::sendPostedEvents(&Notifications::instance());
        return m_days;
    }

    // Fixes the clock to 5 March 2009, the day the Today button must land on.
    FixedClock m_clock{FixedClock::local(2009, 3, 5, 10, 0)};
    // Every day posted during the test, in order.
    QList<QDate> m_days;
    QMetaObject::Connection m_connection =
        QObject::connect(&Notifications::instance(), &Notifications::notified,
                         [this](int code, qint64 wparam, qint64 lparam) {
                             // Other notification codes are ignored; wparam carries the year and
                             // lparam the day and month, as the last test shows.
                             if (code == int(Notify::GoToDate))
                                 m_days.append(DlgGoToDate::FromParameters(wparam, lparam));
                         });
    // Held by QPointer so TearDown deletes nothing if the dialog has already gone.
    QPointer<DlgGoToDate> m_dialog = new DlgGoToDate(QDate(2009, 7, 14));

    void TearDown() override
    {
        // The lambda captures this, so it is disconnected from the application-wide Notifications
        // object before the fixture goes.
        QObject::disconnect(m_connection);
        delete m_dialog.data();
    }
};

TEST_F(DlgGoToDateTest, OpensOnTheGivenDayAndFollowsTheFieldsAfterAPause)
{
    m_dialog->show();
    SaveScreenshot(m_dialog, QStringLiteral("dlggotodate"));
    EXPECT_EQ(m_dialog->windowTitle(), u"Go to date");
    EXPECT_EQ(Child<QComboBox>("month")->currentText(), u"July");
    EXPECT_EQ(Child<QSpinBox>("day")->value(), 14);
    EXPECT_EQ(Child<QSpinBox>("year")->value(), 2009);
    // The year field is limited to 1950 through 2050.
    EXPECT_EQ(Child<QSpinBox>("year")->minimum(), 1950);
    EXPECT_EQ(Child<QSpinBox>("year")->maximum(), 2050);

    Child<QSpinBox>("day")->setValue(20);
    Child<QComboBox>("month")->setCurrentIndex(1);
    // Nothing has been posted yet: the two edits only started the follow timer.
    EXPECT_TRUE(m_dialog->followPending());
    // Several quick changes post one day, the last; the 30th of February is its last day.
    Child<QSpinBox>("day")->setValue(30);
    // Day 30 in February 2009 is clamped to the 28th, and the single notification carries only the
    // final state.
    EXPECT_EQ(Followed(), QList<QDate>({QDate(2009, 2, 28)}));
    EXPECT_EQ(Child<QCalendarWidget>("monthCalendar")->selectedDate(), QDate(2009, 2, 28));
}

TEST_F(DlgGoToDateTest, TheCalendarFillsTheFieldsAndTodayPostsAtOnce)
{
    // Selecting on the calendar fills all three fields.
    Child<QCalendarWidget>("monthCalendar")->setSelectedDate(QDate(2010, 12, 24));
    EXPECT_EQ(Child<QComboBox>("month")->currentText(), u"December");
    EXPECT_EQ(Child<QSpinBox>("day")->value(), 24);
    EXPECT_EQ(Child<QSpinBox>("year")->value(), 2010);
    EXPECT_EQ(Followed(), QList<QDate>({QDate(2010, 12, 24)}));

    Child<QPushButton>("today")->click();
    // last() because more than one day may be posted; the Today day comes from the fixed clock.
    EXPECT_EQ(Followed().last(), QDate(2009, 3, 5));
    EXPECT_EQ(Child<QSpinBox>("day")->value(), 5);
}

// The arrows above the month calendar page it; the fields and the main calendar go along, on
// the same day of the new month or that month's last.
TEST_F(DlgGoToDateTest, PagingTheMonthCalendarMovesTheFieldsAndTheCalendar)
{
    m_dialog->show();
    auto *calendar = Child<QCalendarWidget>("monthCalendar");
    auto *previous = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"));
    auto *next = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_TRUE(previous && next);

    // One page back from 14 July keeps the day: 14 June.
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(calendar->selectedDate(), QDate(2009, 6, 14));
    EXPECT_EQ(Child<QComboBox>("month")->currentText(), u"June");
    EXPECT_EQ(Child<QSpinBox>("day")->value(), 14);
    EXPECT_EQ(Followed(), QList<QDate>({QDate(2009, 6, 14)}));

    // The 31st, paged forward through July and August to September, ends on 30 September, that
    // month's last day.
    Child<QSpinBox>("day")->setValue(31);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(calendar->selectedDate(), QDate(2009, 9, 30));
    EXPECT_EQ(Child<QComboBox>("month")->currentText(), u"September");
    EXPECT_EQ(Child<QSpinBox>("day")->value(), 30);
    EXPECT_EQ(Child<QSpinBox>("year")->value(), 2009);
    EXPECT_EQ(Followed().last(), QDate(2009, 9, 30));

    // The year too, through the calendar's own page call.
    calendar->setCurrentPage(2011, 2);
    // The 30th carried into February 2011 becomes the 28th.
    EXPECT_EQ(calendar->selectedDate(), QDate(2011, 2, 28));
    EXPECT_EQ(Child<QSpinBox>("year")->value(), 2011);
    EXPECT_EQ(Followed().last(), QDate(2011, 2, 28));
}

TEST(DlgGoToDate, TheDayTravelsAsYearAndDayWithMonth)
{
    const QDate day(2009, 7, 4);
    // The day goes in the upper 16 bits and the month in the lower: 4 << 16 | 7 is 262151.
    EXPECT_EQ(DlgGoToDate::DayParameter(day), (4 << 16) | 7);
    // The year travels separately, as wparam.
    EXPECT_EQ(DlgGoToDate::FromParameters(2009, DlgGoToDate::DayParameter(day)), day);
}

} // namespace
