#include "monthpicture.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>

#include "display/calendarrenderer.h"
#include "display/programcalendardata.h"
#include "display/textscale.h"
#include "display/themedata.h"
#include "display/themeselector.h"

bool MonthPicture::ParseMonth(const QString &text, int &year, int &month)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    year = match.captured(1).toInt();
    month = match.captured(2).toInt();
    return year >= 1 && year <= CalDate::MaxYear && month >= 1 && month <= 12;
}

bool MonthPicture::ParseSize(const QString &text, QSize &size)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return size.width() >= 1 && size.height() >= 1 && size.width() <= MaxSide &&
           size.height() <= MaxSide;
}

QImage MonthPicture::Render(CalendarData &data, int year, int month, QSize size)
{
    CalendarRenderer renderer(data);
    renderer.Start(TheTheme());
    const CalDate today = CalDate::Today();
    if (today.year == year && today.month == month) {
        renderer.ShowToday();
    } else {
        renderer.ShowDate(year, month, 1);
        renderer.SelectCell(-1);
    }

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.DrawCalendar(painter, image.rect(), TheTheme(), TextScale::instance());
    painter.end();
    return image;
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
        return 2;
    }
    if (!ParseSize(size, pixels)) {
        error = QStringLiteral("--size needs WIDTHxHEIGHT (1 to %1 pixels each), not \"%2\".")
                    .arg(MaxSide)
                    .arg(size);
        return 2;
    }
    if (output.isEmpty()) {
        error = QStringLiteral("--output needs the name of the picture file to write.");
        return 2;
    }

    TextScale::instance().LoadStep();
    // The theme the calendar would wear for that month (today's day number in it).
    ThemeSelector::instance().SelectTheme(CalDate{-1, monthNumber, year},
                                          ThemeSelector::FullReason);
    ProgramCalendarData data;
    const QImage image = Render(data, year, monthNumber, pixels);
    QImageWriter writer(output);
    // A name without a known picture type gets a PNG.
    const QByteArray suffix = QFileInfo(output).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(suffix))
        writer.setFormat("png");
    if (!writer.write(image)) {
        error = QStringLiteral("Could not write %1: %2").arg(output, writer.errorString());
        return 1;
    }
    return 0;
}
