#pragma once

#include <functional>

#include "app/colour.h"
#include "ui/pageoptions.h"

class CtrlColourButton;
class QCheckBox;
class QLabel;
class QSlider;

// "Desklet": whether the desklet shows, its lock, background colour and opacity. Moving the
// slider or switching the colour source shows the choice on the desklet at once (the preview);
// Cancel puts the desklet back as its settings say.
class PageOptionsDesklet : public PageOptions
{
    Q_OBJECT
public:
    static constexpr Colour DefaultBack = 16769728;
    static constexpr int DefaultTranslucency = 90;
    static constexpr int MinTranslucency = 10;
    static constexpr int MaxTranslucency = 100;

    // colour: the chosen background; colourType 1 asks for the theme's colour instead.
    using Preview = std::function<void(Colour colour, int translucency, int colourType)>;

    explicit PageOptionsDesklet(QWidget *parent = nullptr);
    void apply() override;

    void setPreview(Preview preview) { m_preview = std::move(preview); }
    // Called when the sheet is cancelled after a preview.
    void setRestore(std::function<void()> restore) { m_restore = std::move(restore); }
    void Cancelled();

    QCheckBox *enabledBox() const { return m_enabled; }
    QCheckBox *lockBox() const { return m_lock; }
    CtrlColourButton *colourButton() const { return m_colour; }
    QCheckBox *themeColourBox() const { return m_themeColour; }
    QSlider *opacitySlider() const { return m_opacity; }
    QLabel *opacityText() const { return m_percent; }

private:
    void ShowPreview();

    QCheckBox *m_enabled;
    QCheckBox *m_lock;
    CtrlColourButton *m_colour;
    QCheckBox *m_themeColour;
    QSlider *m_opacity;
    QLabel *m_percent;
    Preview m_preview;
    std::function<void()> m_restore;
    bool m_previewed = false;
};
