#pragma once

#include <array>

#include "ui/hotkeytext.h"
#include "ui/pageoptions.h"

class CtrlHotKeyEdit;
class QPushButton;

// "Hot Keys": the four global hot keys of section System_HotKeys, each with "Reset" and
// "Clear".
class PageOptionsHotKeys : public PageOptions
{
    Q_OBJECT
public:
    explicit PageOptionsHotKeys(QWidget *parent = nullptr);
    // Stores the four keys (see OptionsRules::HotKeysToStore); the main window then registers
    // them again.
    void apply() override;

    CtrlHotKeyEdit *field(int index) const { return m_fields.at(size_t(index)); }
    QPushButton *resetButton(int index) const { return m_resets.at(size_t(index)); }
    QPushButton *clearButton(int index) const { return m_clears.at(size_t(index)); }

private:
    std::array<CtrlHotKeyEdit *, HotKeyText::Count> m_fields{};
    std::array<QPushButton *, HotKeyText::Count> m_resets{};
    std::array<QPushButton *, HotKeyText::Count> m_clears{};
};
