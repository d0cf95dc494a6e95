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

// The smallest size the window's contents allow.
QSize MinimumOf(const QWidget &window)
{
    return window.minimumSize().expandedTo(window.minimumSizeHint());
}

// A normal rectangle for a window that has lost its own: its preferred size, centred on its
// screen.
QRect DefaultNormal(const QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QSize size = window.sizeHint().expandedTo(MinimumOf(window)).expandedTo(QSize(1, 1));
    if (!screen)
        return QRect(QPoint(0, 0), size);
    const QRect area = screen->availableGeometry();
    QRect rect(QPoint(0, 0), size.boundedTo(area.size()));
    rect.moveCenter(area.center());
    return rect;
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
        // Smaller than the contents allow, it would grow once shown, and a maximised window that
        // changes size forgets its normal rectangle.
        QRect normal = placement->normal;
        normal.setSize(normal.size().expandedTo(MinimumOf(window)));
        window.setGeometry(OnScreen(normal));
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
    // Written as "0 0 -1 -1", it would not be read back, and the window would open normal.
    if (!placement.normal.isValid())
        placement.normal = DefaultNormal(window);
    placement.showState =
        window.isMaximized() ? WindowPlacement::ShowMaximized : WindowPlacement::ShowNormal;
    return placement.ToString();
}
