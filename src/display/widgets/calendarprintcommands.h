#pragma once

#include <memory>

#include <QObject>

#include "app/appconstants.h"
#include "display/calendarprint.h"

class CalendarRenderer;
class QPrinter;
class QWidget;

// The calendar view's printing: "Print..." opens the "Print Calendar" dialog, which posts the
// print or the preview; the printer's setup. One printer is kept for the run, so the user's
// choices (printer, paper, orientation) stay from one print to the next.
class CalendarPrintCommands : public QObject
{
    Q_OBJECT
public:
    CalendarPrintCommands(CalendarRenderer &renderer, QWidget *window);
    ~CalendarPrintCommands() override;

    // PrintCalendar, Print, PrintPreview and PrintSetup; false for any other command.
    bool Run(CommandId id);

    // Made on first use.
    QPrinter &printer();
    const CalendarPrint &print() const { return m_print; }

private:
    void AskPrintCalendar();
    void PrinterSetup();
    void PrintMonth();
    void Preview();
    // Runs the command later, as a posted command would.
    void Post(CommandId id);

    CalendarRenderer &m_renderer;
    QWidget *m_window;
    std::unique_ptr<QPrinter> m_printer;
    CalendarPrint m_print;
};
