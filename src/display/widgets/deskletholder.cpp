/*
 * Keeps at most one Desklet alive in a unique_ptr and passes the main window's refresh calls on to
 * it, skipping each one while none exists. Refresh is the one place that obeys the stored Enabled
 * switch. It drops the desklet when the switch is off, builds one through Create when it is on and
 * none exists, and otherwise reloads the existing one. m_today holds the day seen at creation or
 * at the last day change, so NewDay can report a change without being told the old day.
 */
#include "display/widgets/deskletholder.h"

#include "app/caldate.h"
#include "display/deskletsettings.h"
#include "display/widgets/desklet.h"

DeskletHolder::DeskletHolder(std::function<bool()> opacitySupported, QObject *parent)
    : QObject(parent)
    , m_opacitySupported(std::move(opacitySupported))
{}

DeskletHolder::~DeskletHolder() = default;

void DeskletHolder::Create()
{
    // Assigning m_desklet destroys any earlier desklet, but Refresh calls this only when none
    // exists.
    m_desklet = std::make_unique<Desklet>(m_opacitySupported);
    // Queued: the desklet asks from its own menu, and must not be deleted under it.
    connect(m_desklet.get(), &Desklet::hideRequested, this, &DeskletHolder::Refresh,
            Qt::QueuedConnection);
    connect(m_desklet.get(), &Desklet::showMainWindowRequested, this,
            &DeskletHolder::showMainWindowRequested);
    connect(m_desklet.get(), &Desklet::focusMainWindowRequested, this,
            &DeskletHolder::focusMainWindowRequested);
    // Recorded before the desklet starts, so that a later NewDay reports the change from this day.
    m_today = CalDate::Today().ToQDate();
    m_desklet->Initialise();
    m_desklet->PlaceAndShow();
}

void DeskletHolder::Refresh()
{
    const bool enabled = DeskletSettings::Enabled();
    if (!enabled) {
        // Destroying the desklet removes its window. Every forwarding method then does nothing
        // until Refresh runs again with the switch on.
        m_desklet.reset();
        return;
    }
    if (!m_desklet) {
        // A fresh desklet has just read its settings in Create, so the reloads below are skipped.
        Create();
        return;
    }
    m_desklet->LoadSettings();
    m_desklet->RefreshTodo();
    m_desklet->RefreshWeather();
}

void DeskletHolder::RefreshWeather()
{
    if (m_desklet)
        m_desklet->RefreshWeather();
}

void DeskletHolder::RefreshNote()
{
    if (m_desklet)
        m_desklet->RefreshNote();
}

void DeskletHolder::RefreshTodo()
{
    if (m_desklet)
        m_desklet->RefreshTodo();
}

void DeskletHolder::DataChanged()
{
    if (!m_desklet)
        return;
    m_desklet->RebuildReminderLine();
    m_desklet->RefreshNote();
}

void DeskletHolder::DayChanged(QDate oldDay)
{
    m_today = CalDate::Today().ToQDate();
    if (m_desklet)
        m_desklet->DayChanged(oldDay);
}

void DeskletHolder::NewDay()
{
    // oldDay is taken by value, so the copy of m_today survives DayChanged overwriting the member.
    // At midnight, for example, it still holds yesterday while m_today becomes today.
    DayChanged(m_today);
}

void DeskletHolder::ApplyColours()
{
    if (m_desklet)
        m_desklet->LoadColours();
}

void DeskletHolder::Preview(Colour colour, int translucency, int colourType)
{
    if (m_desklet)
        m_desklet->ApplyColours(colour, translucency, colourType);
}

void DeskletHolder::ToggleLock()
{
    if (m_desklet)
        m_desklet->RunCommand(Desklet::LockCommand);
}

void DeskletHolder::ToggleShown()
{
    // Flips the stored switch first, because Refresh reads it to decide whether to create or drop
    // the desklet.
    DeskletSettings::SetEnabled(!DeskletSettings::Enabled());
    Refresh();
}

bool DeskletHolder::IsLocked() const
{
    // False while no desklet exists.
    return m_desklet && m_desklet->IsLocked();
}
