/*
 * Builds the General page. The run-at-startup box mirrors a copy of an AutostartEntry, the moon
 * box maps to General/MoonLocal, a button compacts the database and a label shows the connection
 * status. A QTimer refreshes the status every StatusRefreshMs (5000 ms) for as long as the page
 * exists. apply() changes the autostart entry only when the box differs from its installed state.
 * It also records separately whether the moon setting changed, for the calendar redraw after OK.
 */
#include "ui/pageoptionsgeneral.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "db/dbcompact.h"
#include "weather/connectionstate.h"

namespace {

const QString General = QStringLiteral("General");

} // namespace

PageOptionsGeneral::PageOptionsGeneral(QWidget *parent, const AutostartEntry &autostart)
    : PageOptions(QStringLiteral("General"), parent)
    , m_autostart(autostart)
{
    const QString title = QString::fromLatin1(AppTitle);
    m_startup =
        addCheck(QStringLiteral("runAtStartup"), QStringLiteral("Run at Startup"),
                 QStringLiteral("Run %1 minimized when the desktop session starts").arg(title));
    // The box shows whether the autostart entry is actually installed, not a value from the
    // settings file.
    m_startup->setChecked(m_autostart.isInstalled());
    m_moon =
        addCheck(QStringLiteral("moonLocal"), QStringLiteral("Use local timezone for moon phases"),
                 QStringLiteral("Use local timezone instead of UTC for moon phase "
                                "calculations.  This can change the day that the moon "
                                "phase begins on."));
    m_moon->setChecked(readCheck(General, QStringLiteral("MoonLocal"), 0));

    column()->addSpacing(12);
    auto *compactRow = new QHBoxLayout;
    m_compact = new QPushButton(QStringLiteral("Compact Database"), this);
    m_compact->setObjectName(QStringLiteral("compactDatabase"));
    m_compact->setToolTip(QStringLiteral("Compact the database for size and efficiency"));
    compactRow->addWidget(m_compact, 0, Qt::AlignTop);
    auto *explanation = new QLabel(QStringLiteral("Compacting the database periodically can "
                                                  "improve efficiency and decrease the file size"),
                                   this);
    explanation->setWordWrap(true);
    compactRow->addWidget(explanation, 1);
    column()->addLayout(compactRow);
    // Compaction runs as soon as the button is clicked, whether the sheet later closes with OK or
    // Cancel.
    connect(m_compact, &QPushButton::clicked, this, [] { CompactDatabase(); });

    column()->addStretch(1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("onlineStatus"));
    column()->addWidget(m_status);
    // The line is filled once here, so it is not empty until the first timer tick.
    RefreshStatus();
    m_statusTimer.setInterval(StatusRefreshMs);
    connect(&m_statusTimer, &QTimer::timeout, this, &PageOptionsGeneral::RefreshStatus);
    m_statusTimer.start();
}

void PageOptionsGeneral::RefreshStatus()
{
    const QString line = ConnectionState::StatusLine();
    if (m_status->text() != line)
        m_status->setText(line);
}

void PageOptionsGeneral::CompactDatabase()
{
    // The wait cursor covers the whole compaction call and is restored right after it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DbCompact::CompactDatabase();
    QApplication::restoreOverrideCursor();
}

void PageOptionsGeneral::apply()
{
    // A folder that cannot be written leaves the entry as it was; the box shows the real state
    // next time.
    if (m_startup->isChecked() != m_autostart.isInstalled() &&
        m_autostart.apply(m_startup->isChecked()))
        markChanged();
    // m_moonChanged comes only from this write, while storeCheck also feeds changed() through
    // noteWrite.
    m_moonChanged = storeCheck(General, QStringLiteral("MoonLocal"), m_moon->isChecked());
}
