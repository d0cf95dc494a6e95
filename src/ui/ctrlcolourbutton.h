#pragma once

#include <array>
#include <functional>

#include <QToolButton>

#include "app/colour.h"

class QMenu;

// A button that shows a colour. A click opens a palette of 20 colours in four columns and five
// rows and "Other...", which opens the colour dialog.
class CtrlColourButton : public QToolButton
{
    Q_OBJECT
public:
    static constexpr int PaletteSize = 20;
    static constexpr int PaletteColumns = 4;
    static const std::array<Colour, PaletteSize> &Palette();

    // The colour dialog: gets the current colour, gives the chosen one or an invalid colour for
    // Cancel. Tests put their own answer here; nullptr goes back to QColorDialog.
    using ColourDialog = std::function<QColor(const QColor &current, QWidget *parent)>;
    static void setColourDialogForTests(ColourDialog dialog);

    explicit CtrlColourButton(QWidget *parent = nullptr);
    ~CtrlColourButton() override;

    Colour colour() const { return m_colour; }
    void setColour(Colour colour);

    // The palette popup (built on first use), for tests.
    QMenu *palette();
    // Picks a colour as the palette does, emitting colourChosen.
    void choose(Colour colour);
    void chooseOther();

signals:
    // The user picked a colour (not emitted by setColour).
    void colourChosen(Colour colour);

private:
    void showPalette();
    void paintSwatch();

    Colour m_colour = 0;
    QMenu *m_palette = nullptr;
};
