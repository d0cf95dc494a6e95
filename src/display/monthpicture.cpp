/*
 * Draws one month to a file from the command line. Run checks the arguments, loads the text scale
 * step and selects the month's theme. It then writes a PDF page through WritePdf and
 * CalendarPrint, or renders an image and saves it with QImageWriter. Both paths start the renderer
 * through ShowMonth, and every failure sets `error` and returns a non-zero exit code.
 */
#include "monthpicture.h"

#include <algorithm>

#include <QDate>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include "display/calendarprint.h"

#include "display/calendarrenderer.h"
#include "display/programcalendardata.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "display/themeselector.h"

bool MonthPicture::ParseMonth(const QString &text, int &year, int &month)
{
    // A four-digit year and a one- or two-digit month, surrounding blanks ignored, so "2009-3" is
    // accepted.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    year = match.captured(1).toInt();
    month = match.captured(2).toInt();
    // Out-of-range numbers still match the pattern and reach the outputs, but the result is false.
    return year >= 1 && year <= CalDate::MaxYear && month >= 1 && month <= 12;
}

bool MonthPicture::ParseSize(const QString &text, QSize &size)
{
    // Up to five digits per side with x or X between; "99999x10" matches but fails the MaxSide
    // test.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return size.width() >= 1 && size.height() >= 1 && size.width() <= MaxSide &&
           size.height() <= MaxSide;
}

void MonthPicture::ShowMonth(CalendarRenderer &renderer, int year, int month)
{
    renderer.Start(TheTheme());
    const CalDate today = CalDate::Today();
    // Another month shows its 1st with no cell selected.
    if (today.year == year && today.month == month) {
        renderer.ShowToday();
    } else {
        renderer.ShowDate(year, month, 1);
        renderer.SelectCell(-1);
    }
}

QImage MonthPicture::Render(CalendarData &data, int year, int month, QSize size)
{
    CalendarRenderer renderer(data);
    ShowMonth(renderer, year, month);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image is filled white before drawing, so pixels the calendar leaves untouched come out
    // white.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.DrawCalendar(painter, image.rect(), TheTheme(), TextScale::instance());
    // The painter is ended before the image is returned.
    painter.end();
    return image;
}

bool MonthPicture::IsPdf(const QString &output)
{
    return QFileInfo(output).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

QPageSize MonthPicture::DefaultPaper(const QLocale &locale)
{
    // Letter where the locale measures in inches the American way, A4 elsewhere.
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

bool MonthPicture::WritePdf(CalendarData &data, int year, int month, const QPageSize &paper,
                            QPageLayout::Orientation orientation, const QString &output,
                            QString &error)
{
    CalendarRenderer renderer(data);
    ShowMonth(renderer, year, month);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    printer.setCreator(QStringLiteral("Tovalo Calendar"));
    // The C locale gives the document name English month names whatever the system language.
    printer.setDocName(QLocale::c().toString(QDate(year, month, 1), QStringLiteral("MMMM yyyy")));
    // A printer's usual unprintable edge, so that the page prints whole; less on tiny pages.
    const QSizeF points = paper.size(QPageSize::Point);
    // Example: a page 100 points on its short side gets 12.5-point margins instead of 18.
    const qreal margin = std::min<qreal>(PdfMargin, std::min(points.width(), points.height()) / 8);
    printer.setPageLayout(QPageLayout(paper, orientation, QMarginsF(margin, margin, margin, margin),
                                      QPageLayout::Point));
    return CalendarPrint::Print(printer, renderer, error);
}

int MonthPicture::Run(const QString &month, const QString &size, const QString &output,
                      QString &error)
{
    int year = 0;
    int monthNumber = 0;
    QSize pixels;
    if (!ParseMonth(month, year, monthNumber)) {
        error =
            QStringLiteral("--render-month needs a month written YYYY-MM, not \"%1\".").arg(month);
        // Argument errors return 2 before any theme or data is loaded.
        return 2;
    }
    if (output.isEmpty()) {
        error = QStringLiteral("--output needs the name of the picture or PDF file to write.");
        return 2;
    }
    // A PDF page has a size of its own (landscape A4 or Letter); a picture needs one given.
    const bool pdf = IsPdf(output);
    // A picture always needs a size; a PDF's size is checked only when one is given.
    if ((!pdf || !size.isEmpty()) && !ParseSize(size, pixels)) {
        error = QStringLiteral("--size needs WIDTHxHEIGHT (1 to %1 %2 each), not \"%3\".")
                    .arg(MaxSide)
                    .arg(pdf ? QStringLiteral("points") : QStringLiteral("pixels"))
                    .arg(size);
        return 2;
    }

    // The text scale step is loaded before the theme and the drawing that use it.
    TextScale::instance().LoadStep();
    // The theme the calendar would wear for that month (today's day number in it).
    ThemeSelector::instance().SelectTheme(CalDate{-1, monthNumber, year},
                                          ThemeSelector::FullReason);
    ProgramCalendarData data;
    if (pdf) {
        const bool sized = !size.isEmpty();
        // A given size is read as points and printed portrait; without one, the locale's paper is
        // printed landscape.
        const QPageSize paper =
            sized ? QPageSize(QSizeF(pixels), QPageSize::Point) : DefaultPaper(QLocale::system());
        return WritePdf(data, year, monthNumber, paper,
                        sized ? QPageLayout::Portrait : QPageLayout::Landscape, output, error)
                   ? 0
                   : 1;
    }
    const QImage image = Render(data, year, monthNumber, pixels);
    QImageWriter writer(output);
    // A name without a known picture type gets a PNG.
    const QByteArray suffix = QFileInfo(output).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(suffix))
        writer.setFormat("png");
    // A failed write returns 1 with the writer's error text.
    if (!writer.write(image)) {
        error = QStringLiteral("Could not write %1: %2").arg(output, writer.errorString());
        return 1;
    }
    return 0;
}
