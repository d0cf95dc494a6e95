#pragma once

#include <QString>

class QWidget;

// The "Open Theme" file dialog of the event editor and the wizard's Extra page, asked through
// the program's file chooser.
class ThemeFileDialog
{
public:
    // The chosen theme as an event stores it (relative to the themes folder when inside it);
    // empty when the user cancelled.
    static QString Choose(QWidget *parent);
};
