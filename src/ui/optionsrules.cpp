/*
 * Converts between stored settings values and what the options pages show, falling back to
 * defaults when a stored value is out of range or unreadable. Only ReadColour touches the settings
 * file. The other functions take and return plain values, so pages can call them both when filling
 * widgets and again in apply().
 */
#include "ui/optionsrules.h"

#include <algorithm>
#include <iterator>

#include "app/appsettings.h"

namespace {

const QString Manual = QStringLiteral("Manual");
// These are the stored quality values by combo position: position 0 stores 0 and position 1 stores
// 2.
constexpr int QualityValues[] = {0, 2};
constexpr int QualityCount = int(std::size(QualityValues));

} // namespace

// With QualityCount 2: 0 gives 0, while 1, 2 and 7 give 1, and any negative number also gives 1.
int OptionsRules::QualityIndex(int stored)
{
    if (stored < 0)
        return QualityCount - 1;
    return std::min(stored, QualityCount - 1);
}

int OptionsRules::QualityValue(int index)
{
    // The index is clamped, so -1 gives 0 and 5 gives 2.
    return QualityValues[std::clamp(index, 0, QualityCount - 1)];
}

QStringList OptionsRules::UpdateTimeChoices()
{
    return {Manual,
            QStringLiteral("30"),
            QStringLiteral("45"),
            QStringLiteral("60"),
            QStringLiteral("90"),
            QStringLiteral("120")};
}

QString OptionsRules::UpdateTimeText(int stored)
{
    const int minutes = InRange(stored, 0, MaxUpdateTime, DefaultUpdateTime);
    return minutes == 0 ? Manual : QString::number(minutes);
}

int OptionsRules::UpdateTimeValue(const QString &text)
{
    // Read as a decimal number: "Manual" and other words read as 0, a negative number is out
    // of range.
    const QString trimmed = text.trimmed();
    // The code keeps an optional leading minus followed by digits, so "45 min" reads as 45.
    qsizetype end = trimmed.startsWith(u'-') ? 1 : 0;
    while (end < trimmed.size() && trimmed.at(end).isDigit())
        ++end;
    bool ok = false;
    const int minutes = trimmed.left(end).toInt(&ok);
    // toInt fails on an empty prefix (a word such as "Manual", end 0) or on a bare "-" (end 1),
    // and both give 0. With more characters it fails only on overflow, so "99999999999" gives 30.
    if (!ok)
        return end > 1 ? DefaultUpdateTime : 0; // too many digits for a number
    // For example, "90" gives 90, while "-5" and "2000" both give 30.
    return InRange(minutes, 0, MaxUpdateTime, DefaultUpdateTime);
}

int OptionsRules::InRange(int stored, int low, int high, int def)
{
    return stored >= low && stored <= high ? stored : def;
}

QString OptionsRules::ColourText(Colour colour)
{
    const QColor rgb = ToQColor(colour);
    // Each channel becomes two uppercase hex digits, so red 255, green 0, blue 128 gives "FF0080".
    return QString::asprintf("%02X%02X%02X", rgb.red(), rgb.green(), rgb.blue());
}

Colour OptionsRules::ReadColour(const QString &section, const QString &key, Colour def)
{
    const Colour colour = AppSettings::instance().file().GetColour(section, key, def);
    // Any result equal to NoColour, whatever its cause, is replaced by def.
    return colour == NoColour ? def : colour;
}

QString OptionsRules::LinkFromStored(const QString &stored)
{
    const QString trimmed = stored.trimmed();
    // LinkFromStored and LinkToStored are inverses, so an empty field is stored as "-" and reads
    // back as empty.
    return trimmed == QLatin1String("-") ? QString() : trimmed;
}

QString OptionsRules::LinkToStored(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

std::array<QString, HotKeyText::Count>
OptionsRules::HotKeysToStore(std::array<std::optional<HotKey>, HotKeyText::Count> keys)
{
    for (std::optional<HotKey> &key : keys) {
        // Keys with no virtual key are dropped, and keys with no modifiers get Control and Shift.
        // This happens before ClearDuplicates, so a bare key and the same key with Control and
        // Shift count as equal.
        if (key && key->virtualKey <= 0)
            key.reset();
        else if (key && key->modifiers == 0)
            key->modifiers = HotKey::Control | HotKey::Shift;
    }
    HotKeyText::ClearDuplicates(keys);
    std::array<QString, HotKeyText::Count> texts;
    for (int i = 0; i < HotKeyText::Count; ++i)
        texts[size_t(i)] = keys[size_t(i)] ? HotKeyText::Format(*keys[size_t(i)]) : QString();
    return texts;
}
