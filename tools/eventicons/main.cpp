// Writes the shipped event icons into the given folder (normally data/Images/Events), one
// 16 by 16 PNG per icon, named after the icon. With --preview FILE it also writes every icon
// enlarged side by side, for looking at.

#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "eventiconpainter.h"

namespace {

constexpr int Size = 16;
// Drawn larger and reduced, which smooths the edges better than drawing at 16 pixels.
constexpr int Oversample = 4;

QImage Render(const EventIcon &icon)
{
    QImage large(Size * Oversample, Size * Oversample, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::transparent);
    QPainter painter(&large);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Oversample, Oversample);
    icon.paint(painter);
    painter.end();
    return large.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

QImage Preview(const std::vector<QImage> &images)
{
    constexpr int Scale = 4;
    constexpr int Cell = Size * Scale + 8;
    const int count = static_cast<int>(images.size());
    QImage sheet(Cell * count, Cell * 2, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.fillRect(0, Cell, sheet.width(), Cell, QColor(60, 60, 70));
    for (int i = 0; i < count; ++i) {
        const QImage big = images[i].scaled(Size * Scale, Size * Scale);
        painter.drawImage(i * Cell + 4, 4, big);
        painter.drawImage(i * Cell + 4, Cell + 4, big);
    }
    return sheet;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: eventicons FOLDER [--preview FILE]\n");
        return 2;
    }
    const QString folder = arguments.at(0);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    std::vector<QImage> images;
    for (const EventIcon &icon : EventIcons()) {
        const QImage image = Render(icon);
        const QString path = QDir(folder).filePath(icon.name + QStringLiteral(".png"));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        images.push_back(image);
    }
    const int preview = arguments.indexOf(QStringLiteral("--preview"));
    if (preview >= 0 && preview + 1 < arguments.size() &&
        !Preview(images).save(arguments.at(preview + 1), "PNG")) {
        std::fprintf(stderr, "cannot write the preview\n");
        return 1;
    }
    return 0;
}
