#pragma once

#include <functional>

class QPrinter;
class QWidget;

// The dialogs of printing: the "Print Calendar" choice and Qt's print, page setup and preview
// windows. Every one goes through here, so tests answer them without a window that waits.
class PrintDialogs
{
public:
    // What the "Print Calendar" dialog chose (DlgPrintCalSetup's results).
    enum class Choice
    {
        Close,
        Print,
        Preview,
    };
    // How a preview ended: closed by the user, or its print button used.
    enum class PreviewEnd
    {
        Failed,
        Closed,
        Printed,
    };

    virtual ~PrintDialogs() = default;
    // "Print Calendar"; "Printer..." runs `printerSetup` with the dialog open.
    virtual Choice AskPrintCalendar(QWidget *parent, const std::function<void()> &printerSetup) = 0;
    // The print dialog for a one-page document; true to print.
    virtual bool AskPrint(QPrinter &printer, QWidget *parent) = 0;
    // The page setup (paper and orientation).
    virtual void PageSetup(QPrinter &printer, QWidget *parent) = 0;
    // The preview window, which draws its page with `paint`.
    virtual PreviewEnd Preview(QPrinter &printer, QWidget *parent,
                               const std::function<void(QPrinter &)> &paint) = 0;

    static PrintDialogs &instance();
    // nullptr goes back to the real dialogs. The caller keeps ownership.
    static void setInstance(PrintDialogs *dialogs);
};

// The real ones: DlgPrintCalSetup, QPrintDialog, QPageSetupDialog and QPrintPreviewDialog.
class QtPrintDialogs : public PrintDialogs
{
public:
    Choice AskPrintCalendar(QWidget *parent, const std::function<void()> &printerSetup) override;
    bool AskPrint(QPrinter &printer, QWidget *parent) override;
    void PageSetup(QPrinter &printer, QWidget *parent) override;
    PreviewEnd Preview(QPrinter &printer, QWidget *parent,
                       const std::function<void(QPrinter &)> &paint) override;
};
