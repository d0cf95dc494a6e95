/*
 * Runs the calendar's print commands: the choice dialog, printing, preview and page setup, all on
 * one printer made on first use and kept for the object's life. Run dispatches each command.
 * AskPrintCalendar turns the dialog's answer into a queued command through Post. A preview closed
 * without printing queues the dialog again, so the user can go back and forth between choosing and
 * previewing. Setup, printing and preview each first let m_print apply landscape once to the
 * printer.
 */
#include "calendarprintcommands.h"

#include <algorithm>

#include <QPrinter>
#include <QWidget>

#include "app/prompt.h"
#include "display/widgets/printdialogs.h"

namespace {

void Report(const QString &error)
{
    Prompt::show(error, PromptButtons::Ok, PromptIcon::Stop);
}

} // namespace

CalendarPrintCommands::CalendarPrintCommands(CalendarRenderer &renderer, QWidget *window)
    : QObject(window)
    , m_renderer(renderer)
    , m_window(window)
{}

CalendarPrintCommands::~CalendarPrintCommands() = default;

QPrinter &CalendarPrintCommands::printer()
{
    // The resolution mode is fixed when the printer is made. Later calls return the same printer,
    // so the user's settings carry over.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool CalendarPrintCommands::Run(CommandId id)
{
    switch (id) {
    case CommandId::PrintCalendar:
        AskPrintCalendar();
        return true;
    case CommandId::Print:
        PrintMonth();
        return true;
    case CommandId::PrintPreview:
        Preview();
        return true;
    case CommandId::PrintSetup:
        PrinterSetup();
        return true;
    default:
        return false;
    }
}

void CalendarPrintCommands::AskPrintCalendar()
{
    // The dialog is given a callback, so its own setup button opens the same page setup on the
    // shared printer.
    switch (PrintDialogs::instance().AskPrintCalendar(m_window, [this] { PrinterSetup(); })) {
    case PrintDialogs::Choice::Print:
        Post(CommandId::Print);
        break;
    case PrintDialogs::Choice::Preview:
        Post(CommandId::PrintPreview);
        break;
    case PrintDialogs::Choice::Close:
        break;
    }
}

void CalendarPrintCommands::PrinterSetup()
{
    m_print.ApplyLandscapeOnce(printer());
    PrintDialogs::instance().PageSetup(printer(), m_window);
}

void CalendarPrintCommands::PrintMonth()
{
    m_print.ApplyLandscapeOnce(printer());
    if (!PrintDialogs::instance().AskPrint(printer(), m_window))
        return;
    QString error;
    if (!CalendarPrint::Print(printer(), m_renderer, error))
        Report(error);
}

void CalendarPrintCommands::Preview()
{
    m_print.ApplyLandscapeOnce(printer());
    // The preview draws at the printer's resolution: a PDF's 1200 per inch only costs memory.
    const int resolution = printer().resolution();
    // A PDF printer at 1200 dpi is drawn at the lower of 1200 and PdfResolution. The old
    // resolution is put back once the preview ends.
    if (printer().outputFormat() == QPrinter::PdfFormat)
        printer().setResolution(std::min(resolution, CalendarPrint::PdfResolution));
    QString error;
    const PrintDialogs::PreviewEnd end =
        PrintDialogs::instance().Preview(printer(), m_window, [this, &error](QPrinter &target) {
            // On a failed draw, error keeps its message. A later successful draw clears it, so
            // only the last drawing's outcome is reported.
            if (!CalendarPrint::PaintPage(target, m_renderer, error))
                return;
            error.clear();
        });
    printer().setResolution(resolution);
    if (end == PrintDialogs::PreviewEnd::Failed) {
        Report(QStringLiteral("Command failed."));
        return;
    }
    // The last drawing of the page failed (on the preview, or on paper from it).
    if (!error.isEmpty())
        Report(error);
    // Back to the choice of items when the user has only looked.
    if (end == PrintDialogs::PreviewEnd::Closed)
        Post(CommandId::PrintCalendar);
}

void CalendarPrintCommands::Post(CommandId id)
{
    // Queued so the command runs after the current dialog or preview has returned, not inside it.
    QMetaObject::invokeMethod(
        this, [this, id] { Run(id); }, Qt::QueuedConnection);
}
