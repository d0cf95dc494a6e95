/*
 * Assembles the eight-page new-event wizard around one EventWizardState that every page reads and
 * writes by reference. Which page follows which is decided by the state's NextPage rather than by
 * the order the pages were added. Each page change updates the window title from the page's
 * "caption" property and moves the keyboard focus onto a control the user can actually see.
 */
#include "events/widgets/wizeventadd.h"

#include <QAbstractButton>

#include "events/widgets/wizeventadddate.h"
#include "events/widgets/wizeventadddatedetails.h"
#include "events/widgets/wizeventaddextra.h"
#include "events/widgets/wizeventaddfinish.h"
#include "events/widgets/wizeventaddfrequency.h"
#include "events/widgets/wizeventaddname.h"
#include "events/widgets/wizeventaddtype.h"
#include "events/widgets/wizeventaddusewizard.h"

WizEventAdd::WizEventAdd(const CalDate &day, bool fromEditor, QWidget *parent)
    : QWizard(parent)
    , m_state(day)
{
    setObjectName(QStringLiteral("wizEventAdd"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    using S = EventWizardState;
    // Every page gets a reference to m_state, which is why the member must live as long as the
    // pages do.
    setPage(S::UseWizardPage, new WizEventAddUseWizard(m_state, this));
    setPage(S::TypePage, new WizEventAddType(m_state, this));
    setPage(S::NamePage, new WizEventAddName(m_state, this));
    setPage(S::FrequencyPage, new WizEventAddFrequency(m_state, this));
    setPage(S::DatePage, new WizEventAddDate(m_state, this));
    setPage(S::DateDetailsPage, new WizEventAddDateDetails(m_state, this));
    setPage(S::ExtraPage, new WizEventAddExtra(m_state, this));
    setPage(S::FinishPage, new WizEventAddFinish(m_state, fromEditor, this));
    setStartId(S::UseWizardPage);
    // The title is updated first, then the focus, for each page entered.
    connect(this, &QWizard::currentIdChanged, this, &WizEventAdd::ShowCaption);
    connect(this, &QWizard::currentIdChanged, this, &WizEventAdd::FocusFirstShown);
    // Called directly so the window has the first page's title from construction on.
    ShowCaption(S::UseWizardPage);
    resize(560, 420);
}

int WizEventAdd::nextId() const
{
    // The answers so far pick the next page id; -1 marks the current page as the last one.
    return m_state.NextPage(currentId());
}

void WizEventAdd::ShowCaption(int id)
{
    if (const QWizardPage *shown = page(id))
        setWindowTitle(shown->property("caption").toString());
}

void WizEventAdd::FocusFirstShown()
{
    // QWizard focuses the page's first focusable child even when it is hidden, as the controls
    // of the other types and frequencies are, and typed keys would then go nowhere.
    QWizardPage *shown = currentPage();
    const QWidget *focused = focusWidget();
    // Focus already on a visible control inside the page is left alone.
    if (!shown || (focused && shown->isAncestorOf(focused) && focused->isVisibleTo(this)))
        return;
    // The walk follows the focus chain from the page until it returns to the page. It takes the
    // first descendant that accepts Tab focus, is visible relative to the wizard, and is enabled.
    // isVisibleTo works even before the wizard itself is on screen.
    for (QWidget *candidate = shown->nextInFocusChain(); candidate != shown;
         candidate = candidate->nextInFocusChain()) {
        if (shown->isAncestorOf(candidate) && (candidate->focusPolicy() & Qt::TabFocus) &&
            candidate->isVisibleTo(this) && candidate->isEnabled()) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // When the page has no such control and focus sits on a hidden one, it goes to Finish on the
    // last page and to Next elsewhere.
    if (focused && !focused->isVisibleTo(this))
        button(nextId() == -1 ? FinishButton : NextButton)->setFocus();
}
