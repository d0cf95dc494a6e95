// Writes the shipped event icons into the given folder (normally data/Images/Events), one
// 16 by 16 PNG per icon, named after the icon, and the icon list the event editors offer
// ("IconList.txt": the icon names in order, with "---" headings). With --preview FILE it also
// writes every icon enlarged, for looking at.

#include <algorithm>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "eventiconpainter.h"
#include "occasionicons.h"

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

// Rows of icons enlarged four times over a light and a dark band, and at their real size.
QImage Preview(const std::vector<QImage> &images)
{
    constexpr int Scale = 4;
    constexpr int Cell = Size * Scale + 8;
    constexpr int PerRow = 16;
    const int count = static_cast<int>(images.size());
    const int rows = (count + PerRow - 1) / PerRow;
    QImage sheet(Cell * PerRow, rows * (Cell * 2 + Size + 8), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int row = 0; row < rows; ++row) {
        const int top = row * (Cell * 2 + Size + 8);
        painter.fillRect(0, top + Cell, sheet.width(), Cell, QColor(60, 60, 70));
        painter.fillRect(0, top + Cell * 2, sheet.width(), Size + 8, QColor(70, 120, 180));
        for (int i = row * PerRow; i < std::min(count, (row + 1) * PerRow); ++i) {
            const int x = (i % PerRow) * Cell + 4;
            const QImage big = images[i].scaled(Size * Scale, Size * Scale);
            painter.drawImage(x, top + 4, big);
            painter.drawImage(x, top + Cell + 4, big);
            painter.drawImage(x + Size * Scale / 2 - Size / 2, top + Cell * 2 + 4, images[i]);
        }
    }
    return sheet;
}

// Every icon with the heading of its group: "General" for the stand-in, "Holidays" for the
// catalogue's, then the occasions.
std::vector<IconGroup> AllGroups()
{
    std::vector<IconGroup> groups = {{QStringLiteral("General"), {}},
                                     {QStringLiteral("Holidays"), {}}};
    for (const EventIcon &icon : EventIcons())
        groups[icon.name == QLatin1String("Generic") ? 0 : 1].icons.push_back(icon);
    for (const IconGroup &group : OccasionIcons())
        groups.push_back(group);
    return groups;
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
    QByteArray list;
    for (const IconGroup &group : AllGroups()) {
        list += "--- " + group.heading.toUtf8() + " ---\r\n";
        for (const EventIcon &icon : group.icons) {
            const QImage image = Render(icon);
            const QString path = QDir(folder).filePath(icon.name + QStringLiteral(".png"));
            if (!image.save(path, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
            images.push_back(image);
            list += icon.name.toUtf8() + "\r\n";
        }
    }
    QFile listFile(QDir(folder).filePath(QStringLiteral("IconList.txt")));
    if (!listFile.open(QIODevice::WriteOnly) || listFile.write(list) != list.size()) {
        std::fprintf(stderr, "cannot write the icon list\n");
        return 1;
    }
    const int preview = arguments.indexOf(QStringLiteral("--preview"));
    if (preview >= 0 && preview + 1 < arguments.size() &&
        !Preview(images).save(arguments.at(preview + 1), "PNG")) {
        std::fprintf(stderr, "cannot write the preview\n");
        return 1;
    }
    return 0;
}
