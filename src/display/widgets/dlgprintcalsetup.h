#pragma once

#include <functional>

#include <QDialog>

class QCheckBox;
class QPushButton;

// "Print Calendar": which calendar items go on paper (section Print), then print, preview or
// the printer's setup. "Print..." and "Preview..." store the switches and close with their
// choice; "Printer..." stores them and runs the setup, the dialog staying open; "Close" stores
// nothing.
class DlgPrintCalSetup : public QDialog
{
    Q_OBJECT
public:
    // The result of exec().
    enum Choice : int
    {
        Closed = 0,
        PrintChosen = 1,
        PreviewChosen = 2,
    };

    explicit DlgPrintCalSetup(std::function<void()> printerSetup, QWidget *parent = nullptr);

private:
    void Store();
    void Choose(Choice choice);

    std::function<void()> m_printerSetup;
    QCheckBox *m_weather;
    QCheckBox *m_moon;
    QCheckBox *m_events;
    QCheckBox *m_eventIcons;
    QCheckBox *m_notes;
    QCheckBox *m_reminders;
    QCheckBox *m_center;
};
