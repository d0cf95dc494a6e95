/*
 * Implements a tool button whose icon is a swatch of the current colour; a click pops up a menu
 * with a grid of the fixed palette and an "Other..." button. The menu is built once, on first use,
 * and kept as a child of the button. Both the grid and "Other..." end in choose(), which stores
 * the colour, repaints the swatch and emits colourChosen; setColour does the same without the
 * signal. The colour dialog is reached through a static hook that tests can replace.
 */
#include "ui/ctrlcolourbutton.h"

#include <utility>

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// A function-local static, so the hook is created on first use and shared by every button.
CtrlColourButton::ColourDialog &DialogHook()
{
    static CtrlColourButton::ColourDialog hook;
    return hook;
}

QColor AskColour(const QColor &current, QWidget *parent)
{
    // An empty hook means no test answer is set, so the standard colour dialog is used.
    if (DialogHook())
        return DialogHook()(current, parent);
    return QColorDialog::getColor(current, parent);
}

QPixmap Swatch(Colour colour, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(ToQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    // The outline sits one pixel inside the edges: for an 18 by 18 swatch the rectangle spans 0 to
    // 17 both ways.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return pixmap;
}

} // namespace

const std::array<Colour, CtrlColourButton::PaletteSize> &CtrlColourButton::Palette()
{
    // Row by row: greys, then light, full and dark tints around the colour wheel.
    static const std::array<Colour, PaletteSize> colours = {
        MakeColour(0, 0, 0),       MakeColour(128, 128, 128), MakeColour(192, 192, 192),
        MakeColour(255, 255, 255), MakeColour(128, 0, 0),     MakeColour(255, 0, 0),
        MakeColour(255, 128, 128), MakeColour(255, 192, 128), MakeColour(128, 64, 0),
        MakeColour(255, 128, 0),   MakeColour(255, 255, 0),   MakeColour(255, 255, 192),
        MakeColour(0, 128, 0),     MakeColour(0, 192, 0),     MakeColour(128, 255, 128),
        MakeColour(0, 128, 128),   MakeColour(0, 0, 128),     MakeColour(0, 0, 255),
        MakeColour(128, 192, 255), MakeColour(128, 0, 128),
    };
    return colours;
}

void CtrlColourButton::setColourDialogForTests(ColourDialog dialog)
{
    DialogHook() = std::move(dialog);
}

CtrlColourButton::CtrlColourButton(QWidget *parent)
    : QToolButton(parent)
{
    setIconSize(QSize(40, 14));
    setColour(0);
    connect(this, &QToolButton::clicked, this, &CtrlColourButton::showPalette);
}

CtrlColourButton::~CtrlColourButton() = default;

void CtrlColourButton::setColour(Colour colour)
{
    // NoColour becomes black (0), and any other value keeps only its low 24 bits, so 0x12FF8000
    // becomes 0xFF8000.
    m_colour = colour == NoColour ? 0 : colour & 0xFFFFFF;
    paintSwatch();
}

void CtrlColourButton::paintSwatch()
{
    setIcon(QIcon(Swatch(m_colour, iconSize())));
}

QMenu *CtrlColourButton::palette()
{
    // Later calls reuse the same menu, so the swatch buttons and their connections are made only
    // once.
    if (m_palette)
        return m_palette;
    m_palette = new QMenu(this);
    m_palette->setObjectName(QStringLiteral("colourPalette"));
    auto *panel = new QWidget(m_palette);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int i = 0; i < PaletteSize; ++i) {
        const Colour colour = Palette()[size_t(i)];
        auto *swatch = new QToolButton(panel);
        swatch->setObjectName(QStringLiteral("paletteColour%1").arg(i));
        swatch->setAutoRaise(true);
        swatch->setIconSize(QSize(18, 18));
        swatch->setIcon(QIcon(Swatch(colour, QSize(18, 18))));
        // Each swatch captures its own colour by value; the menu is closed before choose runs, so
        // it is already gone when colourChosen is handled.
        connect(swatch, &QToolButton::clicked, this, [this, colour] {
            m_palette->close();
            choose(colour);
        });
        // Row-major placement: with four columns, palette entry 9 lands in row 2, column 1.
        grid->addWidget(swatch, i / PaletteColumns, i % PaletteColumns);
    }
    layout->addLayout(grid);
    auto *other = new QPushButton(QStringLiteral("Other..."), panel);
    other->setObjectName(QStringLiteral("paletteOther"));
    connect(other, &QPushButton::clicked, this, [this] {
        m_palette->close();
        chooseOther();
    });
    layout->addWidget(other);
    // A QWidgetAction puts the whole panel of swatches and the button into the menu as a single
    // item.
    auto *action = new QWidgetAction(m_palette);
    action->setDefaultWidget(panel);
    m_palette->addAction(action);
    return m_palette;
}

void CtrlColourButton::showPalette()
{
    // The popup opens at the button's bottom-left corner, converted to screen coordinates.
    palette()->popup(mapToGlobal(QPoint(0, height())));
}

void CtrlColourButton::choose(Colour colour)
{
    setColour(colour);
    // Emits the stored value, so a colour passed in with high bits set is reported masked.
    emit colourChosen(m_colour);
}

void CtrlColourButton::chooseOther()
{
    const QColor chosen = AskColour(ToQColor(m_colour), window());
    // An invalid colour means the dialog was cancelled; the current colour then stays and nothing
    // is emitted.
    if (chosen.isValid())
        choose(FromQColor(chosen));
}
