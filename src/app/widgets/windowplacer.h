#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Restores and captures the main window's placement in the saved five-number form.
class WindowPlacer
{
public:
    // Empty or unreadable text: the window is just shown (or kept hidden with `startHidden`).
    // A saved maximised window comes back maximised, hidden too with `startHidden`; any other saved
    // state opens as a normal window at the saved rectangle.
    static void Apply(QWidget &window, const QString &saved, bool startHidden);
    static QString Capture(const QWidget &window);
    // The saved rectangle, or where it has to go so that the window can be reached.
    static QRect OnScreen(const QRect &rect);
};
