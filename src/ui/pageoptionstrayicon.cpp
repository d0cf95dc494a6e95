/*
 * Builds the "Tray Icon" page with three check boxes in the TrayIcon section. The minimise and
 * close boxes are enabled only while the icon box is ticked. apply records whether Enabled differs
 * from its stored value before writing all three, and enabledChanged reports that result
 * afterwards.
 */
#include "ui/pageoptionstrayicon.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>

#include "app/appconstants.h"
#include "weather/widgets/trayavailability.h"

namespace {

const QString TrayIcon = QStringLiteral("TrayIcon");

} // namespace

PageOptionsTrayIcon::PageOptionsTrayIcon(QWidget *parent)
    : PageOptions(QStringLiteral("Tray Icon"), parent)
{
    m_enabled = addCheck(QStringLiteral("trayEnabled"), QStringLiteral("Enable Tray Icon"),
                         QStringLiteral("Display an icon in the tray to access %1")
                             .arg(QString::fromLatin1(AppTitle)));
    m_enabled->setChecked(readCheck(TrayIcon, QStringLiteral("Enabled"), 1));
    m_minimise = addCheck(QStringLiteral("trayMinimise"), QStringLiteral("Minimize to tray"),
                          QStringLiteral("Pressing the minimize button will hide the application "
                                         "from the taskbar"));
    m_minimise->setChecked(readCheck(TrayIcon, QStringLiteral("MinToTray"), 1));
    m_close =
        addCheck(QStringLiteral("trayClose"), QStringLiteral("Close button minimizes to tray"),
                 QStringLiteral("Pressing the close button will minimize to the tray "
                                "instead of exiting"));
    m_close->setChecked(readCheck(TrayIcon, QStringLiteral("CloseToTray"), 1));
    // Without a notification area the options are kept for a desktop that has one.
    const QString note = TrayAvailability::Note();
    // The note label is added only when TrayAvailability::Note returns text.
    if (!note.isEmpty()) {
        auto *label = new QLabel(note, this);
        label->setObjectName(QStringLiteral("trayNote"));
        label->setWordWrap(true);
        column()->addWidget(label);
    }
    column()->addStretch(1);
    EnableOthers();
    // clicked fires on user action, not on setChecked, so expandRequested is emitted only when the
    // user ticks or clears the box.
    connect(m_enabled, &QCheckBox::clicked, this, [this](bool on) {
        EnableOthers();
        emit expandRequested(on);
    });
}

// Runs once after loading and again on every click of the icon box, so the two dependent boxes
// follow it.
void PageOptionsTrayIcon::EnableOthers()
{
    m_minimise->setEnabled(m_enabled->isChecked());
    m_close->setEnabled(m_enabled->isChecked());
}

void PageOptionsTrayIcon::apply()
{
    // This must be computed before the storeCheck below, which overwrites the value it is compared
    // with.
    m_enabledChanged = readCheck(TrayIcon, QStringLiteral("Enabled"), 1) != m_enabled->isChecked();
    storeCheck(TrayIcon, QStringLiteral("Enabled"), m_enabled->isChecked());
    storeCheck(TrayIcon, QStringLiteral("MinToTray"), m_minimise->isChecked());
    storeCheck(TrayIcon, QStringLiteral("CloseToTray"), m_close->isChecked());
}
