/*
 * Tracks whether a notification area exists: Available() asks QSystemTrayIcon unless a test has
 * fixed the answer, and each object keeps the answer it last saw, so Look() emits changed() only
 * on a change. Objects join a shared list when built and leave it when destroyed, which is how
 * setForTests() reaches all of them.
 */
#include "trayavailability.h"

#include <QList>
#include <QPointer>
#include <QSystemTrayIcon>

namespace {

std::optional<bool> &FixedForTests()
{
    static std::optional<bool> fixed;
    return fixed;
}

QList<TrayAvailability *> &Instances()
{
    static QList<TrayAvailability *> instances;
    return instances;
}

} // namespace

TrayAvailability::TrayAvailability(QObject *parent)
    : QObject(parent)
    , m_available(Available())
{
    Instances().append(this);
}

TrayAvailability::~TrayAvailability()
{
    Instances().removeOne(this);
}

bool TrayAvailability::Available()
{
    if (const std::optional<bool> fixed = FixedForTests())
        return *fixed;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QString TrayAvailability::Note()
{
    if (Available())
        return {};
    return QStringLiteral("The desktop shows no notification area, so these options have no "
                          "effect now: the close button ends the program and minimizing keeps "
                          "it on the taskbar.");
}

void TrayAvailability::setForTests(std::optional<bool> available)
{
    FixedForTests() = available;
    // Copied into guarded pointers first because a slot on changed() may destroy an object, which
    // edits the shared list while it is being walked; a destroyed object then reads as null and is
    // skipped.
    QList<QPointer<TrayAvailability>> instances;
    for (TrayAvailability *instance : Instances())
        instances.append(instance);
    for (const QPointer<TrayAvailability> &instance : instances) {
        if (instance)
            instance->Look();
    }
}

void TrayAvailability::Look()
{
    const bool available = Available();
    if (available == m_available)
        return;
    m_available = available;
    emit changed(available);
}
