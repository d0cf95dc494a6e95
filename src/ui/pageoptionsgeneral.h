#pragma once

#include <QTimer>

#include "app/autostartentry.h"
#include "ui/pageoptions.h"

class QCheckBox;
class QLabel;
class QPushButton;

// "General": run at start-up, the moon phases' time zone, database compaction and the
// online status.
class PageOptionsGeneral : public PageOptions
{
    Q_OBJECT
public:
    static constexpr int StatusRefreshMs = 5000;

    explicit PageOptionsGeneral(QWidget *parent = nullptr,
                                const AutostartEntry &autostart = AutostartEntry());

    void apply() override;
    // The moon phases' zone changed: the calendar is drawn again.
    bool moonChanged() const { return m_moonChanged; }

    QCheckBox *startupBox() const { return m_startup; }
    QCheckBox *moonBox() const { return m_moon; }
    QPushButton *compactButton() const { return m_compact; }
    QLabel *statusLine() const { return m_status; }
    const QTimer &statusTimer() const { return m_statusTimer; }

    // The online status line, replaced only when its text changed.
    void RefreshStatus();
    // "Compact Database": compacts at once under the wait cursor.
    static void CompactDatabase();

private:
    AutostartEntry m_autostart;
    QCheckBox *m_startup;
    QCheckBox *m_moon;
    QPushButton *m_compact;
    QLabel *m_status;
    QTimer m_statusTimer;
    bool m_moonChanged = false;
};
