/*
 * Runs the new-event wizard and the event editor as modal dialogs, and decides where a new event
 * goes. AddEvent loads the wizard's two remembered choices from the settings and runs the wizard.
 * If the user does not cancel, it writes the choices back and then takes one of three routes: it
 * hands off to the editor, puts the event into the caller's working copy, or stores the event
 * alone through a fresh working copy. EditEvents builds a working copy, finds the row to show
 * first, and runs the editor on it.
 */
#include "events/widgets/eventdialogs.h"

#include "app/appsettings.h"
#include "app/prompt.h"
#include "events/eventchanges.h"
#include "events/eventworkingcopy.h"
#include "events/widgets/dlgeventeditor3.h"
#include "events/widgets/wizeventadd.h"

namespace {

const QString Section = QStringLiteral("WizAddEvent");
const QString UseWizKey = QStringLiteral("UseWiz");
const QString FinishEditKey = QStringLiteral("FinishEdit");

// A new working copy with just this event, written at once; the new id, or -1.
int StoreAlone(const EventRecord &event)
{
    // The copy is built from an explicit empty list, so saving it writes only this one event.
    EventWorkingCopy copy{QList<EventRecord>()};
    copy.Put(-1, event);
    const bool stored = copy.SaveChanges();
    // The program's lists reload whether or not the save worked; the caller then learns of a
    // failure from the -1.
    EventChanges::Reload();
    return stored ? copy.lastNewId() : -1;
}

} // namespace

int EventDialogs::AddEvent(const CalDate &day, EventWorkingCopy *target, bool fromEditor,
                           QWidget *parent, int *added)
{
    AppSettings &settings = AppSettings::instance();
    WizEventAdd wizard(day, fromEditor, parent);
    // Both keys default to 0, which gives false. So until the user changes them, the wizard's own
    // pages are used and no editor follows.
    wizard.state().createManually = settings.GetInt(Section, UseWizKey, 0) != 0;
    if (!fromEditor)
        wizard.state().openEditor = settings.GetInt(Section, FinishEditKey, 0) != 0;
    // The wizard restarts only after its state is filled in, so the first page is shown with these
    // values rather than the defaults.
    wizard.restart();
    // A cancelled wizard returns before the settings are written, so its choices are not
    // remembered.
    if (wizard.exec() != QDialog::Accepted)
        return Cancelled;

    const EventWizardState &state = wizard.state();
    settings.SetInt(Section, UseWizKey, state.createManually ? 1 : 0);
    if (!fromEditor)
        settings.SetInt(Section, FinishEditKey, state.openEditor ? 1 : 0);

    if (state.createManually) {
        // When the editor opened the wizard, it gets only the CreateManually result and makes the
        // event itself; otherwise a new editor starts with a new event.
        if (!fromEditor)
            EditEvents(day, -1, true, parent);
        return CreateManually;
    }

    const EventRecord event = state.BuildEvent();
    if (target) {
        const int index = target->Put(-1, event);
        // Nothing was stored, but the program's lists are brought up to date all the same.
        EventChanges::Reload();
        if (added)
            *added = index;
        return Added;
    }
    // With no working copy given, the event is written to storage at once, and the result is its
    // stored id rather than a row index.
    const int id = StoreAlone(event);
    if (id < 0) {
        Prompt::show(QStringLiteral("The event could not be saved."), PromptButtons::Ok,
                     PromptIcon::Stop, QStringLiteral("Error"));
        return Cancelled;
    }
    if (added)
        *added = id;
    // The editor opens on the newly stored event. Since its id is known, that event is the one
    // selected first.
    if (!fromEditor && state.openEditor)
        EditEvents(day, id, false, parent);
    return Added;
}

void EventDialogs::EditEvents(const CalDate &day, int selectEventId, bool newEvent, QWidget *parent)
{
    EventWorkingCopy copy;
    int select = 0;
    // The loop keeps the last matching row. If no event matches, or the id is negative, select
    // stays 0 and the first event is shown.
    for (int i = 0; i < copy.events().Count(); ++i) {
        if (copy.events().At(i).id == selectEventId && selectEventId >= 0)
            select = i;
    }
    DlgEventEditor3 editor(copy, day, select, newEvent, parent);
    editor.exec();
}
