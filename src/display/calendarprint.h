#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "display/printgeometry.h"

class CalendarRenderer;
class QPrinter;

// Prints the renderer's month on one page of any printer (a PDF file too): the month is drawn in
// print mode into a picture of the page's drawing rectangle, which is stretched onto the page.
// Holds the landscape default, which a run applies once.
class CalendarPrint
{
public:
    // PDF pages are drawn at no more than this many dots per inch: finer pictures only cost memory.
    static constexpr int PdfResolution = 300;

    bool landscapeSet() const { return m_landscapeSet; }
    // The first printer setup, print or preview of a run turns the printer to landscape; later
    // ones leave the orientation the user chose. A printer that cannot be read is tried again
    // next time.
    void ApplyLandscapeOnce(QPrinter &printer);

    // Prints the month on one page. A file (print to file, PDF) is written beside its name and
    // renamed over it, so a failed print leaves nothing behind. False with `error` on failure.
    static bool Print(QPrinter &printer, CalendarRenderer &renderer, QString &error);
    // Draws the page on the printer as it is set up (the preview's printer too).
    static bool PaintPage(QPrinter &printer, CalendarRenderer &renderer, QString &error);

    // The printer's page in device units.
    static PrintGeometry::Page PageOf(const QPrinter &printer);
    // The month in print mode into a white picture of that size, texts scaled by the ratio of
    // its width to the screen's.
    static QImage DrawPicture(CalendarRenderer &renderer, const QSize &size, const QSize &screen);
    // The primary screen's size (a common one without a screen).
    static QSize ScreenSize();

private:
    bool m_landscapeSet = false;
};
