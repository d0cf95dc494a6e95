/*
 * A combo box of event icons filled once from EventIconCatalogue: each item's data is the icon
 * name, empty for "(None)" and for headings, and Icon and SetIcon read and select by that data.
 */
#include "events/widgets/ctrleventiconlist.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>

#include "events/eventiconcatalogue.h"

namespace {

constexpr int IconSide = 16;

QIcon IconPicture(const QString &name)
{
    const QString path = EventIconCatalogue::PathOf(name);
    QImage image;
    // No path or an unreadable file gives an empty icon; the item still shows its name.
    if (path.isEmpty() || !image.load(path))
        return QIcon();
    // Scaled to fit within 16 by 16 with the aspect ratio kept, so a wide picture gets less
    // height.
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
    // QComboBox's default model is a QStandardItemModel, which lets heading items get their own
    // flags and font.
    auto *items = qobject_cast<QStandardItemModel *>(model());
    for (const EventIconCatalogue::Entry &entry : EventIconCatalogue::Entries()) {
        if (!entry.heading) {
            addItem(IconPicture(entry.text), entry.text, entry.text);
            continue;
        }
        // A heading is shown but never chosen.
        addItem(entry.text, QString());
        QStandardItem *heading = items->item(count() - 1);
        heading->setFlags(heading->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        QFont bold = font();
        bold.setBold(true);
        heading->setFont(bold);
    }
}

QString CtrlEventIconList::Icon() const
{
    const QString name = currentData().toString();
    return EventIconCatalogue::IsHeading(name) ? QString() : name;
}

void CtrlEventIconList::SetIcon(const QString &name)
{
    if (name.isEmpty()) {
        setCurrentIndex(0);
        return;
    }
    // Starts after "(None)"; headings hold empty data and never match a non-empty name.
    for (int i = 1; i < count(); ++i) {
        if (itemData(i).toString().compare(name, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return;
        }
    }
    addItem(IconPicture(name), name, name);
    setCurrentIndex(count() - 1);
}
