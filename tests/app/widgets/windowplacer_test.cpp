#include <gtest/gtest.h>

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
