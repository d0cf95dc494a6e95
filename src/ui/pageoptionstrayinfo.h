#pragma once

#include <array>

#include "ui/pageoptions.h"

class CtrlColourButton;
class QComboBox;

// "Tray Icon::Tray Info": what the two lines of the tray picture show, and their colours.
class PageOptionsTrayInfo : public PageOptions
{
    Q_OBJECT
public:
    explicit PageOptionsTrayInfo(QWidget *parent = nullptr);
    // When anything changed the main window rebuilds the tray picture.
    void apply() override;

    QComboBox *lineList(int line) const { return m_lists.at(size_t(line)); }
    CtrlColourButton *colourButton(int line) const { return m_colours.at(size_t(line)); }

private:
    std::array<QComboBox *, 2> m_lists{};
    std::array<CtrlColourButton *, 2> m_colours{};
};
