/*
 * Converts between a HotKey and its settings text, and supplies the key names of the hot key
 * section in registration order. Format writes the letters in a fixed order and lower case, so
 * reading its output back with Parse gives the same key.
 */
#include "ui/hotkeytext.h"

#include <QStringList>

const std::array<const char *, HotKeyText::Count> &HotKeyText::Keys()
{
    static const std::array<const char *, Count> keys = {"Open", "Reminder", "LockDesklet",
                                                         "UpdateWeather"};
    return keys;
}

std::optional<HotKey> HotKeyText::Parse(const QString &text)
{
    // The text is lower-cased and split on blanks, with runs of blanks counting as one, and words
    // after the second are ignored. Example: "SC  82" gives Control|Shift with virtual key 82.
    const QStringList words = text.toLower().split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return std::nullopt;
    bool ok = false;
    const int code = words.at(1).toInt(&ok);
    // A second word that is not a number, or is zero or negative, means no hot key.
    if (!ok || code <= 0)
        return std::nullopt;
    HotKey key;
    key.virtualKey = code;
    // Letters other than c, a, s and w are skipped, and a repeated letter only sets the same bit
    // again.
    for (const QChar letter : words.at(0)) {
        switch (letter.unicode()) {
        case u'c':
            key.modifiers |= HotKey::Control;
            break;
        case u'a':
            key.modifiers |= HotKey::Alt;
            break;
        case u's':
            key.modifiers |= HotKey::Shift;
            break;
        case u'w':
            key.modifiers |= HotKey::Super;
            break;
        default:
            break;
        }
    }
    if (key.modifiers == 0)
        return std::nullopt;
    return key;
}

QString HotKeyText::Format(const HotKey &key)
{
    if (key.modifiers == 0 || key.virtualKey <= 0)
        return {};
    QString letters;
    if (key.modifiers & HotKey::Control)
        letters += u'c';
    if (key.modifiers & HotKey::Alt)
        letters += u'a';
    if (key.modifiers & HotKey::Shift)
        letters += u's';
    if (key.modifiers & HotKey::Super)
        letters += u'w';
    return letters + u' ' + QString::number(key.virtualKey);
}

void HotKeyText::ClearDuplicates(std::array<std::optional<HotKey>, Count> &keys)
{
    // Each later entry is compared with every earlier entry that is still set, so of three equal
    // keys only the first remains. The inner loop stops as soon as the later entry has been
    // cleared.
    for (int later = 1; later < Count; ++later) {
        for (int earlier = 0; earlier < later && keys[later]; ++earlier) {
            if (keys[earlier] && *keys[earlier] == *keys[later])
                keys[later].reset();
        }
    }
}
