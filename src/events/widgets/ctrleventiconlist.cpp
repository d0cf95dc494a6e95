#include "events/widgets/ctrleventiconlist.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "events/eventiconcatalogue.h"

namespace {

constexpr int IconSide = 16;

QIcon IconPicture(const QString &name)
{
    const QString path = EventIconCatalogue::PathOf(name);
    QImage image;
    if (path.isEmpty() || !image.load(path))
        return QIcon();
    return QIcon(QPixmap::fromImage(
        image.scaled(IconSide, IconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace

CtrlEventIconList::CtrlEventIconList(QWidget *parent)
    : QComboBox(parent)
{
    setIconSize(QSize(IconSide, IconSide));
    setMaxVisibleItems(16);
    addItem(QStringLiteral("(None)"), QString());
    for (const QString &name : EventIconCatalogue::Names())
        addItem(IconPicture(name), name, name);
}

QString CtrlEventIconList::Icon() const
{
    const QString name = currentData().toString();
    return name.startsWith(QStringLiteral("---")) ? QString() : name;
}

void CtrlEventIconList::SetIcon(const QString &name)
{
    if (name.isEmpty()) {
        setCurrentIndex(0);
        return;
    }
    for (int i = 1; i < count(); ++i) {
        if (itemData(i).toString().compare(name, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return;
        }
    }
    addItem(IconPicture(name), name, name);
    setCurrentIndex(count() - 1);
}
