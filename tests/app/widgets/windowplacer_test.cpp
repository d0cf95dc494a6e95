/*
 * Tests WindowPlacer against saved text of the form "left top right bottom showState", where right
 * and bottom are exclusive edges, so "40 50 440 350" is a 400x300 rectangle. Apply restores the
 * rectangle and the show state, and keeps the window hidden when asked to start hidden. OnScreen
 * moves a rectangle that lies off the available screen area back within reach. Capture writes the
 * normal rectangle and show state back in the same form, so a window can be saved and restored
 * repeatedly.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "app/widgets/windowplacer.h"
#include "app/windowplacement.h"

TEST(WindowPlacer, RestoresByTheSavedShowState)
{
    // One row per saved text: the text, whether the window starts hidden, and whether it should
    // end up visible and maximised. Only state 3 maximises, while states 0, 1 and 2 all open as a
    // normal window.
    struct Case
    {
        const char *saved;
        bool startHidden;
        bool visible;
        bool maximized;
    } cases[] = {
        {"", false, true, false},
        {"", true, false, false},
        {"40 50 440 350 1", false, true, false},
        {"40 50 440 350 2", false, true, false}, // minimised opens normal
        {"40 50 440 350 0", false, true, false}, // hidden opens normal
        {"40 50 440 350 3", false, true, true},
        {"40 50 440 350 3", true, false, true}, // stays hidden, but maximised
        {"1 2", false, true, false},            // unreadable: ignored
    };
    for (const Case &c : cases) {
        QWidget window;
        WindowPlacer::Apply(window, QString::fromLatin1(c.saved), c.startHidden);
        EXPECT_EQ(window.isVisible(), c.visible) << c.saved << " " << c.startHidden;
        EXPECT_EQ(bool(window.windowState() & Qt::WindowMaximized), c.maximized) << c.saved;
        // Only five-field texts (four spaces) carry a rectangle to check. A maximised window is
        // skipped because its geometry is not the saved one.
        if (QString::fromLatin1(c.saved).count(u' ') == 4 && !c.maximized) {
            EXPECT_EQ(window.geometry().size(), QSize(400, 300)) << c.saved;
        }
    }
}

TEST(WindowPlacer, CapturesTheNormalRectangle)
{
    QWidget window;
    window.setGeometry(30, 40, 500, 400);
    window.show();
    // The edges are written exclusive: 30 + 500 = 530 and 40 + 400 = 440, followed by 1 for a
    // normal shown window.
    EXPECT_EQ(WindowPlacer::Capture(window), "30 40 530 440 1");
}

TEST(WindowPlacer, APlaceOffEveryScreenComesBackWithinReach)
{
    // Every case is built relative to the available area (the screen without panels), so the
    // expectations hold on any screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint corner = screen.topLeft();
    struct Case
    {
        const char *what;
        // QRect::right() is inclusive, so right() + 1 - 200 leaves 200 of the 400 pixels on
        // screen, which is left alone. A rectangle far off the screen keeps its size and is moved
        // into the bottom-right corner. One with only 50 pixels showing on the left is moved to
        // the left edge. One larger than the screen becomes the screen.
        QRect saved, expected;
    } cases[] = {
        {"on the screen", QRect(corner + QPoint(40, 50), QSize(400, 300)),
         QRect(corner + QPoint(40, 50), QSize(400, 300))},
        {"half off stays", QRect(screen.right() + 1 - 200, corner.y() + 50, 400, 300),
         QRect(screen.right() + 1 - 200, corner.y() + 50, 400, 300)},
        {"on a screen that has gone",
         QRect(screen.right() + 2000, screen.bottom() + 1000, 400, 300),
         QRect(screen.right() + 1 - 400, screen.bottom() + 1 - 300, 400, 300)},
        {"mostly off to the left", QRect(corner.x() - 350, corner.y() + 50, 400, 300),
         QRect(corner + QPoint(0, 50), QSize(400, 300))},
        {"larger than the screen", QRect(corner + QPoint(-5000, 0), screen.size() * 2), screen},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowPlacer::OnScreen(c.saved), c.expected) << c.what;

    QWidget window;
    const QRect gone(screen.right() + 2000, screen.bottom() + 1000, 400, 300);
    // The saved text uses exclusive edges, hence right() + 1 and bottom() + 1.
    WindowPlacer::Apply(window,
                        QStringLiteral("%1 %2 %3 %4 1")
                            .arg(gone.left())
                            .arg(gone.top())
                            .arg(gone.right() + 1)
                            .arg(gone.bottom() + 1),
                        false);
    // Apply corrects the rectangle in the same way OnScreen does.
    EXPECT_TRUE(screen.contains(window.geometry()));
}

// A maximised window whose saved normal rectangle was smaller than its contents allow was saved
// back as "0 0 -1 -1 3": the window lost its normal rectangle, and opened normal next time.
TEST(WindowPlacer, AMaximisedWindowBelowItsMinimumKeepsASoundNormalRectangle)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Both texts hold a 100x50 rectangle, below the 420x320 that the contents require, once
    // maximised and once normal.
    for (const char *saved : {"40 50 140 100 3", "40 50 140 100 1"}) {
        SCOPED_TRACE(saved);
        // The minimum comes from the contents, as the main window's does.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *content = new QWidget(&window);
        content->setMinimumSize(420, 320);
        layout->addWidget(content);
        WindowPlacer::Apply(window, QString::fromLatin1(saved), false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A short wait lets pending resize and state events be handled before the placement is
        // captured.
        QTest::qWait(50);

        const auto placement = WindowPlacement::Parse(WindowPlacer::Capture(window));
        ASSERT_TRUE(placement.has_value()) << WindowPlacer::Capture(window).toStdString();
        // The show state survives the round trip: 3 stays maximised and 1 stays normal.
        EXPECT_EQ(placement->showState, QString::fromLatin1(saved).endsWith(u'3') ? 3 : 1);
        // The normal rectangle grows to at least the contents' minimum instead of being lost, and
        // it must still touch the screen.
        EXPECT_GE(placement->normal.width(), 420);
        EXPECT_GE(placement->normal.height(), 320);
        EXPECT_TRUE(screen.intersects(placement->normal));
    }
}
