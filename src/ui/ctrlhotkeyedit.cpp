/*
 * Implements a read-only line edit that records a hot key from the key pressed in it, not from
 * typed text. keyPressEvent maps the Qt key to a virtual-key code, collects the modifiers, stores
 * the result through setHotKey and emits hotKeyChanged. DisplayText turns a stored key back into
 * native shortcut text.
 */
#include "ui/ctrlhotkeyedit.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "ui/virtualkeys.h"

CtrlHotKeyEdit::CtrlHotKeyEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setPlaceholderText(QStringLiteral("None"));
}

void CtrlHotKeyEdit::setHotKey(std::optional<HotKey> key)
{
    // A key with a code of zero or less is stored as no key, which leaves the field empty.
    if (key && key->virtualKey <= 0)
        key.reset();
    m_key = key;
    setText(DisplayText(m_key));
}

QString CtrlHotKeyEdit::DisplayText(const std::optional<HotKey> &key)
{
    if (!key)
        return {};
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, key->modifiers & HotKey::Control);
    modifiers.setFlag(Qt::AltModifier, key->modifiers & HotKey::Alt);
    modifiers.setFlag(Qt::ShiftModifier, key->modifiers & HotKey::Shift);
    modifiers.setFlag(Qt::MetaModifier, key->modifiers & HotKey::Super);
    const int qtKey = VirtualKeys::QtKey(key->virtualKey);
    if (qtKey == 0) {
        // A code made elsewhere that no key here has: shown by its number.
        const QString withA =
            QKeySequence(QKeyCombination(modifiers, Qt::Key_A)).toString(QKeySequence::NativeText);
        return withA.chopped(1) + QStringLiteral("#%1").arg(key->virtualKey);
    }
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(qtKey)))
        .toString(QKeySequence::NativeText);
}

void CtrlHotKeyEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int code = VirtualKeys::FromQtKey(event->key(), modifiers.testFlag(Qt::KeypadModifier));
    // Keys without a code are accepted and dropped, so the stored key stays as it was; only Tab
    // and Backtab go on to the line edit.
    if (code == 0) {
        // Tab and Shift+Tab still move between the fields.
        if (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Tab)
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }
    HotKey key;
    key.virtualKey = code;
    if (modifiers.testFlag(Qt::ControlModifier))
        key.modifiers |= HotKey::Control;
    if (modifiers.testFlag(Qt::AltModifier))
        key.modifiers |= HotKey::Alt;
    if (modifiers.testFlag(Qt::ShiftModifier))
        key.modifiers |= HotKey::Shift;
    if (modifiers.testFlag(Qt::MetaModifier))
        key.modifiers |= HotKey::Super;
    // A bare key is taken with Control and Shift, as it will be stored.
    if (key.modifiers == 0)
        key.modifiers = HotKey::Control | HotKey::Shift;
    setHotKey(key);
    // Emitted on every accepted key press, even when the same combination is pressed again.
    emit hotKeyChanged();
    event->accept();
}
