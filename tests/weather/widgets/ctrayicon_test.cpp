/*
 * Tests CTrayIcon's handling of owner-window activation, tooltip text, balloon events and its
 * context menu. The fixture creates the icon over a plain QWidget owner and installs
 * CountingReminders into the BalloonNotifier singleton, removing it in TearDown. Balloon clicks
 * and time-outs can then be counted as they come through the notifier.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QWidget>

#include "weather/balloonnotifier.h"
#include "weather/balloonreminders.h"
#include "weather/widgets/ctrayicon.h"

namespace {

// Counts each call so tests can check which reminder actions a balloon event reached; it never
// reports pending texts.
class CountingReminders : public BalloonReminders
{
public:
    QStringList PendingTexts() const override { return {}; }
    void StopAlertSound() override { ++stops; }
    void OpenReminderAlert() override { ++opened; }
    void ForgetPending() override { ++forgotten; }

    int stops = 0;
    int opened = 0;
    int forgotten = 0;
};

class CTrayIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_owner.setGeometry(50, 50, 300, 200);
        ASSERT_TRUE(m_icon.Create(&m_owner, QStringLiteral("tip"), QIcon()));
        // The notifier keeps a pointer to m_reminders, so TearDown clears it before the member is
        // destroyed.
        BalloonNotifier::instance().setReminders(&m_reminders);
    }
    void TearDown() override { BalloonNotifier::instance().setReminders(nullptr); }

    QWidget m_owner;
    CTrayIcon m_icon;
    CountingReminders m_reminders;
};

TEST_F(CTrayIconTest, ADoubleClickRestoresHidesOrShowsTheOwner)
{
    m_owner.show();
    // A double click toggles the owner: a visible owner is hidden and a hidden one is shown.
    m_icon.OnActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(m_owner.isVisible());
    m_icon.OnActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(m_owner.isVisible());

    // Minimised and hidden, as minimising to the tray leaves it: restored and shown.
    m_owner.setWindowState(Qt::WindowMinimized);
    m_owner.hide();
    m_icon.OnActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(m_owner.isVisible());
    EXPECT_FALSE(m_owner.isMinimized());

    // A single click only brings it to the front; a hidden owner stays hidden.
    m_owner.hide();
    m_icon.OnActivated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(m_owner.isVisible());
}

TEST_F(CTrayIconTest, TipIsCutAndHidingKeepsTheLatestPictureAndTip)
{
    // A 200-character tip is cut to 127 characters.
    m_icon.SetTooltipText(QString(200, u'x'));
    EXPECT_EQ(m_icon.tooltip().size(), 127);
    m_icon.Hide();
    EXPECT_TRUE(m_icon.hidden());
    // While the icon is hidden the tip still reaches the system icon, which stays invisible; Show
    // then displays the latest tip.
    m_icon.SetTooltipText(QStringLiteral("72°F"));
    EXPECT_EQ(m_icon.systemIcon()->toolTip(), u"72°F");
    EXPECT_FALSE(m_icon.systemIcon()->isVisible());
    m_icon.Show();
    EXPECT_FALSE(m_icon.hidden());
    EXPECT_EQ(m_icon.tooltip(), u"72°F");

    // After Remove the icon counts as not created, and later tip changes are ignored.
    m_icon.Remove();
    EXPECT_FALSE(m_icon.created());
    m_icon.SetTooltipText(QStringLiteral("ignored"));
    EXPECT_EQ(m_icon.tooltip(), u"72°F");
}

TEST_F(CTrayIconTest, BalloonClicksAndTimeOutsGoToTheNotifier)
{
    // A click and a time-out both stop the sound and forget pending reminders; neither opens the
    // reminder alert.
    m_icon.OnBalloonClicked();
    EXPECT_EQ(m_reminders.stops, 1);
    EXPECT_EQ(m_reminders.forgotten, 1);
    m_icon.OnBalloonTimeout();
    EXPECT_EQ(m_reminders.stops, 2);
    EXPECT_EQ(m_reminders.forgotten, 2);
    EXPECT_EQ(m_reminders.opened, 0);
}

TEST_F(CTrayIconTest, TheMenuShowsItsDefaultItem)
{
    QMenu menu;
    QAction *open = menu.addAction(QStringLiteral("Open"));
    menu.addAction(QStringLiteral("E&xit Tovalo"));
    // The menu becomes the system icon's context menu, and the chosen action becomes its default.
    m_icon.SetMenu(&menu);
    m_icon.SetMenuDefaultItem(open);
    EXPECT_EQ(m_icon.systemIcon()->contextMenu(), &menu);
    EXPECT_EQ(menu.defaultAction(), open);
}

} // namespace
