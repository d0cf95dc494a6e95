// Writes the moon phase pictures and the default theme's background into a data folder.
#include <cstdio>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include "landscapepainter.h"
#include "moonpainter.h"

namespace {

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: themepictures DATA_FOLDER\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    // The calendar draws the moon 24 pixels wide (16 in narrow cells).
    for (int code = 0; code < 4; ++code)
        ok = Save(PaintMoon(code, 24), data + QStringLiteral("/Images/Moon/%1.png").arg(code),
                  "PNG") &&
             ok;
    ok = Save(PaintLandscape(1280, 800), data + QStringLiteral("/Themes/BlueSky.jpg"), "JPG", 90) &&
         ok;
    return ok ? 0 : 1;
}
