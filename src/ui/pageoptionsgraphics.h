/*
 * Declares the Graphics page and the static table of its day-marking switches. SwitchCount sets
 * the table size, the number of boxes and the loop bounds in the constructor and apply().
 */
#pragma once

#include <array>

#include "ui/pageoptions.h"

class QCheckBox;
class QComboBox;

// "Graphics": how the calendar marks days, and the drawing quality.
class PageOptionsGraphics : public PageOptions
{
    Q_OBJECT
public:
    explicit PageOptionsGraphics(QWidget *parent = nullptr);
    void apply() override;

    // at() throws std::out_of_range for any index outside 0 to SwitchCount - 1.
    QCheckBox *box(int index) const { return m_boxes.at(size_t(index)); }
    QComboBox *qualityList() const { return m_quality; }

    struct Switch
    {
        const char *name;
        const char *key;
        int def;
        const char *text;
        const char *tip;
    };
    static constexpr int SwitchCount = 4;
    static const std::array<Switch, SwitchCount> &Switches();

private:
    std::array<QCheckBox *, SwitchCount> m_boxes{};
    QComboBox *m_quality;
};
