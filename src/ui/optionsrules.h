#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringList>

#include "app/colour.h"
#include "ui/hotkeytext.h"

// What the options pages read from and write to the settings file, apart from the widgets: a
// stored value the pages cannot show (out of range, unreadable) opens as the default, and only
// values the program reads back sensibly are written.
class OptionsRules
{
public:
    // "Graphics Quality:" lists "Low" (0) and "High" (2). A stored number selects the entry at
    // that position, the last one when it is larger; a negative one the default.
    static int QualityIndex(int stored);
    static int QualityValue(int index);

    // Weather/UpdateTime: minutes, 0 for manual updates only.
    static constexpr int DefaultUpdateTime = 30;
    static constexpr int MaxUpdateTime = 24 * 60;
    static QStringList UpdateTimeChoices();
    // "Manual" for 0, else the number; the default for a value out of range.
    static QString UpdateTimeText(int stored);
    // The combo's text read as a decimal number ("Manual" is 0); out of range gives the default.
    static int UpdateTimeValue(const QString &text);

    // A stored integer inside [low, high], else def.
    static int InRange(int stored, int low, int high, int def);

    // A colour as the settings file keeps it: six hexadecimal digits, red first.
    static QString ColourText(Colour colour);
    // A stored colour the buttons can show: def for none or one that does not read.
    static Colour ReadColour(const QString &section, const QString &key, Colour def);

    // The weather view's link titles and addresses: "-" stands for an empty one.
    static QString LinkFromStored(const QString &stored);
    static QString LinkToStored(const QString &text);

    // The four hot keys as entered (nullopt for an empty field) to the texts to store: a key
    // without modifier gets Control and Shift, and of two equal keys only the first stays.
    static std::array<QString, HotKeyText::Count>
    HotKeysToStore(std::array<std::optional<HotKey>, HotKeyText::Count> keys);
};
