// Writes the shipped weather icon sets below the given folder (normally data/Images/Weather):
//   Option_04/32/NN.png and Option_04/64/NN.png  shaded pictures in two sizes (the default set)
//   Line_Art/NN.png                              flat outlined pictures, one size, no sub-folders
// NN is the provider's icon number with two digits, 01 to 44.
// With --preview FILE it also writes one picture of every icon of both sets, for looking at.

#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include "iconpainter.h"
#include "iconscene.h"

namespace {

constexpr int FirstIcon = 1;
constexpr int LastIcon = 44;

QString IconName(int number)
{
    return QString::asprintf("%02d.png", number);
}

bool Write(const QImage &image, const QString &folder, int number)
{
    if (!QDir().mkpath(folder))
        return false;
    const QString path = folder + u'/' + IconName(number);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage Preview()
{
    // Rows of eleven: the 64-pixel, 32-pixel (shown twice as large) and line-art pictures of
    // each icon, on a light and a dark ground.
    const int cell = 72;
    const int columns = 11;
    const int rows = (LastIcon + columns - 1) / columns;
    QImage sheet(columns * cell, rows * cell * 3 * 2, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int ground = 0; ground < 2; ++ground) {
        const int top0 = ground * rows * cell * 3;
        p.fillRect(0, top0, sheet.width(), rows * cell * 3,
                   ground == 0 ? QColor(0xf4, 0xf6, 0xf8) : QColor(0x2b, 0x30, 0x38));
        for (int n = FirstIcon; n <= LastIcon; ++n) {
            const int col = (n - 1) % columns;
            const int row = (n - 1) / columns;
            const int x = col * cell + 4;
            const IconScene scene = SceneForIcon(n);
            p.drawImage(x, top0 + row * cell + 4, PaintIcon(scene, IconStyle::Glossy, 64));
            p.drawImage(QRect(x, top0 + (rows + row) * cell + 4, 64, 64),
                        PaintIcon(scene, IconStyle::Glossy, 32));
            p.drawImage(x, top0 + (2 * rows + row) * cell + 4,
                        PaintIcon(scene, IconStyle::LineArt, 64));
        }
    }
    return sheet;
}

// Chosen icons enlarged without smoothing, to judge single pixels.
QImage Detail(const QList<int> &numbers)
{
    const int cell = 200;
    QImage sheet(numbers.size() * cell, cell * 3, QImage::Format_ARGB32);
    sheet.fill(QColor(0xf4, 0xf6, 0xf8));
    QPainter p(&sheet);
    p.fillRect(0, cell * 2, sheet.width(), cell, QColor(0x2b, 0x30, 0x38));
    for (int i = 0; i < numbers.size(); ++i) {
        const IconScene scene = SceneForIcon(numbers[i]);
        p.drawImage(QRect(i * cell + 4, 4, 192, 192), PaintIcon(scene, IconStyle::Glossy, 64));
        p.drawImage(QRect(i * cell + 4, cell + 4, 192, 192),
                    PaintIcon(scene, IconStyle::Glossy, 32));
        p.drawImage(QRect(i * cell + 4, 2 * cell + 4, 192, 192),
                    PaintIcon(scene, IconStyle::LineArt, 64));
    }
    return sheet;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no display; the offscreen platform keeps this runnable anywhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: weathericons OUTPUT_FOLDER [--preview FILE]\n");
        return 2;
    }
    const QString root = args.at(1);
    bool ok = true;
    for (int n = FirstIcon; n <= LastIcon; ++n) {
        const IconScene scene = SceneForIcon(n);
        ok &= Write(PaintIcon(scene, IconStyle::Glossy, 32), root + "/Option_04/32", n);
        ok &= Write(PaintIcon(scene, IconStyle::Glossy, 64), root + "/Option_04/64", n);
        ok &= Write(PaintIcon(scene, IconStyle::LineArt, 64), root + "/Line_Art", n);
    }
    const int preview = args.indexOf("--preview");
    if (preview > 0 && preview + 1 < args.size())
        ok &= Preview().save(args.at(preview + 1));
    const int detail = args.indexOf("--detail");
    if (detail > 0 && detail + 2 < args.size()) {
        QList<int> numbers;
        for (const QString &n : args.at(detail + 2).split(u','))
            numbers << n.toInt();
        ok &= Detail(numbers).save(args.at(detail + 1));
    }
    return ok ? 0 : 1;
}
