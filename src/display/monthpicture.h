#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QSize>
#include <QString>

class CalendarData;
class CalendarRenderer;
class QLocale;

// A month of the calendar as a picture file, drawn without a window: the command line's
// "--render-month YYYY-MM --size WIDTHxHEIGHT --output FILE.png". A name ending in ".pdf" gets
// the printed page instead, its size in points (landscape A4 or Letter when none is given).
class MonthPicture
{
public:
    static constexpr int MaxSide = 16384;
    // The PDF page's margins in points.
    static constexpr int PdfMargin = 18;

    // "2009-03": year 1 to 9999, month 1 to 12.
    static bool ParseMonth(const QString &text, int &year, int &month);
    // "1600x1000": each side 1 to MaxSide.
    static bool ParseSize(const QString &text, QSize &size);

    // The month with the data, the settings and the program's theme (which must be loaded).
    // Today is selected when it lies in that month.
    static QImage Render(CalendarData &data, int year, int month, QSize size);
    // The printed page of the month as a one-page PDF file, written whole or not at all.
    static bool WritePdf(CalendarData &data, int year, int month, const QPageSize &paper,
                         QPageLayout::Orientation orientation, const QString &output,
                         QString &error);
    static bool IsPdf(const QString &output);
    // A4, or Letter where the locale measures the American way.
    static QPageSize DefaultPaper(const QLocale &locale);

    // Chooses the month's theme, draws the month with the program's data and writes the file.
    // Gives the exit code: 0 written, 1 not written, 2 arguments wrong; `error` says why.
    static int Run(const QString &month, const QString &size, const QString &output,
                   QString &error);

private:
    // Starts the renderer on the month, today selected when it lies in it.
    static void ShowMonth(CalendarRenderer &renderer, int year, int month);
};
