#pragma once

#include <functional>

#include <QString>

class QWidget;

// The "Open Theme" file dialog of the event editor and the wizard's Extra page. Tests replace
// the dialog itself, so that none of them waits for a click.
class ThemeFileDialog
{
public:
    // Shows a file dialog and gives the chosen file, or empty text when cancelled.
    using Chooser = std::function<QString(QWidget *parent, const QString &caption,
                                          const QString &folder, const QString &filter)>;

    // The chosen theme as an event stores it (relative to the themes folder when inside it);
    // empty when the user cancelled.
    static QString Choose(QWidget *parent);
    // An empty chooser brings back the real dialog.
    static void SetChooserForTests(Chooser chooser);
};
