#pragma once

#include <optional>

#include <QLineEdit>

#include "ui/hotkeytext.h"

// A field that takes the next key combination pressed in it as a global hot key and shows it
// as text ("Ctrl+Shift+R"). Modifiers pressed alone are not a key; keys without a code of
// their own are ignored.
class CtrlHotKeyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CtrlHotKeyEdit(QWidget *parent = nullptr);

    std::optional<HotKey> hotKey() const { return m_key; }
    void setHotKey(std::optional<HotKey> key);

    // "Ctrl+Shift+R" and the like; empty for none.
    static QString DisplayText(const std::optional<HotKey> &key);

signals:
    void hotKeyChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::optional<HotKey> m_key;
};
