#pragma once

#include <QMainWindow>

// The main window. Its menus, views and panes grow around the calendar; for now it carries the
// frame's own duties: the title, the Log command, and saving its placement when it closes.
class MainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainFrame(QWidget *parent = nullptr);

    void ShowLog();
    // Writes General/Window.
    void SavePlacement();
    // Brought to the front at the request of a second copy.
    void ShowAndActivate();

protected:
    void closeEvent(QCloseEvent *event) override;
};
