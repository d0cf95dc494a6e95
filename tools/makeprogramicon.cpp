// Writes the program's icon into an icon theme folder: OUTPUT/hicolor/scalable/apps/NAME.svg and
// OUTPUT/hicolor/SxS/apps/NAME.png for the sizes desktops look up. The picture is the one the
// program draws for its windows, showing a fixed day, since an installed file cannot follow today.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

#include "display/programiconpainter.h"

namespace {
const QString Day = QStringLiteral("17");
constexpr int SvgSide = 256;

QString appsFolder(const QString &root, const QString &size)
{
    const QString folder = root + QStringLiteral("/hicolor/") + size + QStringLiteral("/apps");
    return QDir().mkpath(folder) ? folder : QString();
}

bool writeSvg(const QString &folder, const QString &name)
{
    QSvgGenerator svg;
    svg.setFileName(folder + u'/' + name + QStringLiteral(".svg"));
    svg.setSize(QSize(SvgSide, SvgSide));
    svg.setViewBox(QRect(0, 0, SvgSide, SvgSide));
    svg.setTitle(QStringLiteral("Tovalo Calendar"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    ProgramIconPainter::Paint(painter, SvgSide, Day, QGuiApplication::font());
    return painter.end();
}

bool writePng(const QString &folder, const QString &name, int side)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    ProgramIconPainter::Paint(painter, side, Day, QGuiApplication::font());
    painter.end();
    return picture.save(folder + u'/' + name + QStringLiteral(".png"), "PNG");
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT NAME\n", argv[0]);
        return 2;
    }
    // Drawn without a display: the build machine may have none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);

    const QString scalable = appsFolder(root, QStringLiteral("scalable"));
    if (scalable.isEmpty() || !writeSvg(scalable, name)) {
        std::fprintf(stderr, "cannot write the scalable icon below %s\n", argv[1]);
        return 1;
    }
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = appsFolder(root, QStringLiteral("%1x%1").arg(side));
        if (folder.isEmpty() || !writePng(folder, name, side)) {
            std::fprintf(stderr, "cannot write the %dx%d icon below %s\n", side, side, argv[1]);
            return 1;
        }
    }
    return 0;
}
