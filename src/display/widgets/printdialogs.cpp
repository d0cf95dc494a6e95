/*
 * Provides the real dialogs behind PrintDialogs and the switch that decides which implementation
 * instance() hands out. instance and setInstance defer to Seam, which is parameterised with
 * QtPrintDialogs as the real implementation. Each QtPrintDialogs method builds its Qt dialog on
 * the stack, runs it modally with exec() and turns the result into the interface's answer. Callers
 * therefore see only Choice, bool and PreviewEnd values, never a dialog.
 */
#include "printdialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/seam.h"
#include "display/widgets/dlgprintcalsetup.h"

PrintDialogs &PrintDialogs::instance()
{
    return Seam<PrintDialogs, QtPrintDialogs>::get();
}

void PrintDialogs::setInstance(PrintDialogs *dialogs)
{
    Seam<PrintDialogs, QtPrintDialogs>::set(dialogs);
}

PrintDialogs::Choice QtPrintDialogs::AskPrintCalendar(QWidget *parent,
                                                      const std::function<void()> &printerSetup)
{
    DlgPrintCalSetup dialog(printerSetup, parent);
    // Any result other than 1 or 2 counts as Close. That includes 0 from the Close button or from
    // shutting the window.
    switch (dialog.exec()) {
    case DlgPrintCalSetup::PrintChosen:
        return Choice::Print;
    case DlgPrintCalSetup::PreviewChosen:
        return Choice::Preview;
    default:
        return Choice::Close;
    }
}

bool QtPrintDialogs::AskPrint(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // One page: no range, no selection, no current page to choose.
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrintDialogs::PageSetup(QPrinter &printer, QWidget *parent)
{
    QPageSetupDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("pageSetupDialog"));
    // The chosen paper and orientation are kept in the printer itself, so nothing is returned.
    dialog.exec();
}

PrintDialogs::PreviewEnd QtPrintDialogs::Preview(QPrinter &printer, QWidget *parent,
                                                 const std::function<void(QPrinter &)> &paint)
{
    // An invalid printer returns Failed before any window opens.
    if (!printer.isValid())
        return PreviewEnd::Failed;
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    // paint is captured by reference. It stays valid because the preview and its connection both
    // end with this function, inside the caller's call.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter *target) { paint(*target); });
    // The window's print button prints and accepts; closing it rejects.
    return preview.exec() == QDialog::Accepted ? PreviewEnd::Printed : PreviewEnd::Closed;
}
