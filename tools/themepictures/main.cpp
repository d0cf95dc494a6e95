// Writes the moon phase pictures and the themes' background pictures into a data folder. With
// --preview FOLDER it also writes each background a quarter of its size as PNG, for looking at;
// further arguments pick pictures by file name (BlueSky.jpg) instead of drawing all.
#include <cstdio>
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "abstractpainter.h"
#include "landscapepainter.h"
#include "moonpainter.h"

namespace {

// Large enough to fill a 2560 by 1440 window without stretching.
constexpr int Width = 2560;
constexpr int Height = 1440;
// Smooth painted pictures keep their look at this quality and stay small.
constexpr int JpegQuality = 84;

struct Background
{
    const char *path; // below the data folder
    std::function<QImage(int, int)> paint;
};

const Background Backgrounds[] = {
    {"Themes/BlueSky.jpg", PaintBlueSky},
    {"Themes/Nightfall.jpg", PaintNightfall},
    {"Themes/Autumn.jpg", PaintAutumn},
    {"Themes/Winter.jpg", PaintWinter},
    {"Themes/Seaside.jpg", PaintSeaside},
    {"Themes/Meadow.jpg", PaintMeadow},
    {"Themes/Graphite.jpg", PaintGraphite},
    {"Themes/Linen.jpg", PaintLinen},
    {"Themes/Weather/Overcast.jpg", PaintOvercast},
    {"Themes/Weather/Rain.jpg", PaintRain},
    {"Themes/Weather/Storm.jpg", PaintStorm},
    {"Themes/Images/Aurora.jpg", PaintAurora},
    {"Themes/Images/Dunes.jpg", PaintDunes},
    {"Themes/Images/Lavender.jpg", PaintLavender},
};

bool Save(const QImage &image, const QString &path, const char *format, int quality = -1)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: themepictures DATA_FOLDER [--preview FOLDER] [NAME...]\n");
        return 2;
    }
    const QString data = arguments.takeFirst();
    QString preview;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--preview"));
        at >= 0 && at + 1 < arguments.size()) {
        preview = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    bool ok = true;
    // All previews side by side, three to a row.
    constexpr int SheetScale = 6;
    constexpr int Columns = 3;
    const int count = int(std::size(Backgrounds));
    QImage sheet(Columns * Width / SheetScale,
                 (count + Columns - 1) / Columns * Height / SheetScale, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter sheetPainter(&sheet);
    int drawn = 0;
    if (arguments.isEmpty()) {
        // The calendar draws the moon 24 pixels wide (16 in narrow cells).
        for (int code = 0; code < 4; ++code)
            ok = Save(PaintMoon(code, 24), data + QStringLiteral("/Images/Moon/%1.png").arg(code),
                      "PNG") &&
                 ok;
    }
    for (const Background &background : Backgrounds) {
        const QString path = QString::fromLatin1(background.path);
        const QString name = QFileInfo(path).fileName();
        if (!arguments.isEmpty() && !arguments.contains(name))
            continue;
        const QImage image = background.paint(Width, Height);
        ok = Save(image, data + QLatin1Char('/') + path, "JPG", JpegQuality) && ok;
        if (!preview.isEmpty())
            ok = Save(image.scaled(Width / 4, Height / 4, Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation),
                      preview + QLatin1Char('/') + QFileInfo(name).completeBaseName() +
                          QStringLiteral(".png"),
                      "PNG") &&
                 ok;
        sheetPainter.drawImage(QRect(drawn % Columns * Width / SheetScale,
                                     drawn / Columns * Height / SheetScale, Width / SheetScale,
                                     Height / SheetScale),
                               image);
        ++drawn;
    }
    sheetPainter.end();
    if (!preview.isEmpty())
        ok = Save(sheet, preview + QStringLiteral("/sheet.png"), "PNG") && ok;
    return ok ? 0 : 1;
}
