/*
 * Builds the Hot Keys page with one grid row per hot key: a label, a CtrlHotKeyEdit, a Reset
 * button that reloads the stored key and a Clear button that empties the field. Section, Key and
 * Stored look up each key by its HotKeyText name in the settings file. apply() collects every
 * field, lets OptionsRules normalise and deduplicate them, and writes each resulting text, which
 * is an empty string for a cleared or dropped key.
 */
#include "ui/pageoptionshotkeys.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/appsettings.h"
#include "ui/ctrlhotkeyedit.h"
#include "ui/optionsrules.h"

namespace {

QString Section()
{
    return QString::fromLatin1(HotKeyText::Section);
}

QString Key(int index)
{
    return QString::fromLatin1(HotKeyText::Keys()[size_t(index)]);
}

std::optional<HotKey> Stored(int index)
{
    return HotKeyText::Parse(AppSettings::instance().GetString(Section(), Key(index)));
}

} // namespace

PageOptionsHotKeys::PageOptionsHotKeys(QWidget *parent)
    : PageOptions(QStringLiteral("Hot Keys"), parent)
{
    addText(QStringLiteral("System-wide HotKeys can be used when the application is running, "
                           "even if minimized"));
    // labels and tips are indexed by i, so they need at least HotKeyText::Count entries, in the
    // order of HotKeyText::Keys(). The "&" marks the mnemonic letter, which setBuddy sends to the
    // field.
    const char *labels[] = {"Open &Interface", "Add &Reminder", "Lock &Desklet", "Update &Weather"};
    const char *tips[] = {"Global Hotkey to Open/Minimize the main application window",
                          "Global Hotkey to add a quick reminder",
                          "Global Hotkey to lock/unlock the desklet window",
                          "Global Hotkey to update weather data"};
    auto *grid = new QGridLayout;
    for (int i = 0; i < HotKeyText::Count; ++i) {
        auto *label = new QLabel(QString::fromLatin1(labels[i]), this);
        auto *field = new CtrlHotKeyEdit(this);
        field->setObjectName(QStringLiteral("hotKey") + Key(i));
        field->setToolTip(QString::fromLatin1(tips[i]));
        field->setHotKey(Stored(i));
        label->setBuddy(field);
        auto *reset = new QPushButton(QStringLiteral("Reset"), this);
        reset->setObjectName(QStringLiteral("reset") + Key(i));
        reset->setToolTip(QStringLiteral("Reset this hotkey to the last saved value"));
        auto *clear = new QPushButton(QStringLiteral("Clear"), this);
        clear->setObjectName(QStringLiteral("clear") + Key(i));
        clear->setToolTip(QStringLiteral("Clears the hotkey so that no global hotkey is available "
                                         "for this action"));
        // Reset reads the settings file at the moment it is clicked, so it brings back the last
        // saved value. The field is the receiver, so the connection goes away with the field.
        connect(reset, &QPushButton::clicked, field, [field, i] { field->setHotKey(Stored(i)); });
        connect(clear, &QPushButton::clicked, field, [field] { field->setHotKey(std::nullopt); });
        grid->addWidget(label, i, 0);
        grid->addWidget(field, i, 1);
        grid->addWidget(reset, i, 2);
        grid->addWidget(clear, i, 3);
        m_fields[size_t(i)] = field;
        m_resets[size_t(i)] = reset;
        m_clears[size_t(i)] = clear;
    }
    grid->setColumnStretch(1, 1);
    column()->addLayout(grid);
    column()->addStretch(1);
}

void PageOptionsHotKeys::apply()
{
    // All fields are gathered together, so duplicates are judged across every key rather than one
    // field at a time.
    std::array<std::optional<HotKey>, HotKeyText::Count> keys;
    for (int i = 0; i < HotKeyText::Count; ++i)
        keys[size_t(i)] = m_fields[size_t(i)]->hotKey();
    const auto texts = OptionsRules::HotKeysToStore(keys);
    for (int i = 0; i < HotKeyText::Count; ++i)
        noteWrite(AppSettings::instance().SetString(Section(), Key(i), texts[size_t(i)]));
}
