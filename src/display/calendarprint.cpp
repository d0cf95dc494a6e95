/*
 * Prints the month by rendering it into a white RGB32 image, with its own TextScale and a
 * print-mode ThemeData, and then drawing that image onto the printer page where PrintGeometry
 * places it. For a PDF with a file name, Print first writes to a temporary file beside the target
 * and renames it over the target only after the page was painted; other outputs are painted
 * directly. ApplyLandscapeOnce sets landscape the first time it sees a valid printer and leaves
 * the orientation alone afterwards.
 */
#include "calendarprint.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryFile>

#include "display/calendarrenderer.h"
#include "display/printsettings.h"
#include "display/textscale.h"
#include "display/themedata.h"

namespace {

QString WriteError(const QString &file, const QString &reason)
{
    return QStringLiteral("Could not write %1: %2").arg(file, reason);
}

} // namespace

void CalendarPrint::ApplyLandscapeOnce(QPrinter &printer)
{
    if (m_landscapeSet || !printer.isValid())
        return;
    printer.setPageOrientation(QPageLayout::Landscape);
    m_landscapeSet = true;
}

bool CalendarPrint::Print(QPrinter &printer, CalendarRenderer &renderer, QString &error)
{
    const QString file = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty())
        return PaintPage(printer, renderer, error);

    // QTemporaryFile replaces the XXXXXX with a unique part. Being beside the target, the rename
    // stays on one file system. Auto-removal deletes the temporary file when painting or the
    // rename failed.
    QTemporaryFile part(file + QStringLiteral(".XXXXXX.part"));
    if (!part.open()) {
        error = WriteError(file, part.errorString());
        return false;
    }
    // Closed so that the printer can open the same name itself.
    part.close();
    // The printer is the user's for the run: it gets its name and resolution back.
    const int resolution = printer.resolution();
    // Caps the resolution for the PDF; the user's value is restored below, whether or not painting
    // succeeded.
    printer.setResolution(std::min(resolution, PdfResolution));
    printer.setOutputFileName(part.fileName());
    const bool painted = PaintPage(printer, renderer, error);
    printer.setOutputFileName(file);
    printer.setResolution(resolution);
    if (!painted)
        return false;
    // A new file gets the usual permissions rather than the temporary file's private ones.
    const QFileDevice::Permissions mode = QFile::exists(file)
                                              ? QFile::permissions(file)
                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // An existing file's permissions carry over, so replacing it keeps who may read it.
    QFile::setPermissions(part.fileName(), mode);
    // encodeName gives the file-system encoding the C call expects, and errno then gives the
    // reason text for the error.
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(file).constData()) != 0) {
        error = WriteError(file, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool CalendarPrint::PaintPage(QPrinter &printer, CalendarRenderer &renderer, QString &error)
{
    const PrintGeometry::Page page = PageOf(printer);
    const QSize screen = ScreenSize();
    // PrintGeometry picks the picture size from the drawable size and the screen, checking with
    // CanMakePicture.
    const QSize size =
        PrintGeometry::PictureSize(page.drawing.size(), screen, &PrintGeometry::CanMakePicture);
    const QImage picture = DrawPicture(renderer, size, screen);
    // A null image means the allocation failed.
    if (picture.isNull()) {
        error = QStringLiteral("There is not enough memory to draw the page.");
        return false;
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        // The message names the file for PDF output and the printer otherwise.
        error = printer.outputFormat() == QPrinter::PdfFormat
                    ? WriteError(printer.outputFileName(),
                                 QStringLiteral("the file cannot be created."))
                    : QStringLiteral("The printer %1 cannot print.").arg(printer.printerName());
        return false;
    }
    painter.fillRect(page.drawing, Qt::white);
    // Smooth scaling for when the picture is stretched to the target rectangle.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The centering choice is read from the print settings at paint time.
    painter.drawImage(PrintGeometry::Target(page, PrintSettings::Read().center), picture);
    if (!painter.end()) {
        error = QStringLiteral("The page could not be finished.");
        return false;
    }
    return true;
}

PrintGeometry::Page CalendarPrint::PageOf(const QPrinter &printer)
{
    const QRect paint = printer.pageRect(QPrinter::DevicePixel).toRect();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    // The drawable area is moved to the origin; the paper size and the printable area's offset
    // within the paper go alongside it.
    return {QRect(QPoint(0, 0), paint.size()), paper.size(), paint.topLeft() - paper.topLeft()};
}

QImage CalendarPrint::DrawPicture(CalendarRenderer &renderer, const QSize &size,
                                  const QSize &screen)
{
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::white);
    // A scale of its own: the window, drawn meanwhile, keeps its screen sizes.
    TextScale scale;
    // Copies the window's step, so the printed text follows the same size choice.
    scale.SetStep(TextScale::instance().step());
    scale.BeginPrinting(0, size.width(), screen.width());
    ThemeData paper;
    paper.SetPrintMode();
    QPainter painter(&picture);
    renderer.DrawCalendar(painter, picture.rect(), paper, scale);
    return picture;
}

QSize CalendarPrint::ScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Falls back to 1024 × 768 when there is no primary screen.
    return screen ? screen->size() : QSize(1024, 768);
}
