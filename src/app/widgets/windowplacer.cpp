#include "windowplacer.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/windowplacement.h"

namespace {

qint64 Area(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

QRect WindowPlacer::OnScreen(const QRect &rect)
{
    // A place saved on a screen that has gone since (or a smaller one) would leave the window out
    // of reach: unless half of it shows, it moves onto the screen it overlaps most, else the
    // primary one, and shrinks to that screen when it is larger.
    QScreen *best = nullptr;
    qint64 shown = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const qint64 common = Area(screen->availableGeometry() & rect);
        if (common > shown) {
            shown = common;
            best = screen;
        }
    }
    if (shown * 2 >= Area(rect))
        return rect;
    if (!best)
        best = QGuiApplication::primaryScreen();
    if (!best)
        return rect;
    const QRect area = best->availableGeometry();
    QRect fitted(rect.topLeft(), rect.size().boundedTo(area.size()));
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
    return fitted;
}

void WindowPlacer::Apply(QWidget &window, const QString &saved, bool startHidden)
{
    const auto placement = WindowPlacement::Parse(saved);
    if (placement) {
        window.setGeometry(OnScreen(placement->normal));
        if (placement->showState == WindowPlacement::ShowMaximized)
            window.setWindowState(window.windowState() | Qt::WindowMaximized);
        else
            window.setWindowState(window.windowState() &
                                  ~(Qt::WindowMaximized | Qt::WindowMinimized));
    }
    window.setVisible(!startHidden);
    if (!startHidden)
        window.update();
}

QString WindowPlacer::Capture(const QWidget &window)
{
    WindowPlacement placement;
    placement.normal =
        window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
    placement.showState =
        window.isMaximized() ? WindowPlacement::ShowMaximized : WindowPlacement::ShowNormal;
    return placement.ToString();
}
