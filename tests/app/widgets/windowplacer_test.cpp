#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/widgets/windowplacer.h"

TEST(WindowPlacer, RestoresByTheSavedShowState)
{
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
    EXPECT_EQ(WindowPlacer::Capture(window), "30 40 530 440 1");
}

TEST(WindowPlacer, APlaceOffEveryScreenComesBackWithinReach)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint corner = screen.topLeft();
    struct Case
    {
        const char *what;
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
    WindowPlacer::Apply(window,
                        QStringLiteral("%1 %2 %3 %4 1")
                            .arg(gone.left())
                            .arg(gone.top())
                            .arg(gone.right() + 1)
                            .arg(gone.bottom() + 1),
                        false);
    EXPECT_TRUE(screen.contains(window.geometry()));
}
