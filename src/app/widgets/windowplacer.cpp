#include "windowplacer.h"

#include <QWidget>

#include "app/windowplacement.h"

void WindowPlacer::Apply(QWidget &window, const QString &saved, bool startHidden)
{
    const auto placement = WindowPlacement::Parse(saved);
    if (placement) {
        window.setGeometry(placement->normal);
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
