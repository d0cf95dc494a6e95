/*
 * Builds the options sheet from a fixed list of pages. Each page is added to the stack and gets a
 * tree entry, and m_pages and m_items keep the same index as the stack, so one number names a page
 * in all three. A title containing "::" places its entry under a top-level parent named by the
 * text before the separator. Choosing an entry switches the stack; OK has each page apply in turn,
 * and Cancel tells only the desklet page.
 */
#include "ui/dlgoptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "events/widgets/balloonsupport.h"
#include "ui/pageoptionsdesklet.h"
#include "ui/pageoptionsgeneral.h"
#include "ui/pageoptionsgraphics.h"
#include "ui/pageoptionshotkeys.h"
#include "ui/pageoptionsreminder.h"
#include "ui/pageoptionssevere.h"
#include "ui/pageoptionsthemes.h"
#include "ui/pageoptionstrayicon.h"
#include "ui/pageoptionstrayinfo.h"
#include "ui/pageoptionstraytips.h"
#include "ui/pageoptionsweather.h"
#include "ui/pageoptionsweathericons.h"

namespace {

// Splits a page title into parent entry and child entry.
const QString Separator = QStringLiteral("::");

} // namespace

DlgOptions::DlgOptions(QWidget *parent)
    : QDialog(parent)
    , m_tree(new QTreeWidget(this))
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("dlgOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);

    m_tree->setObjectName(QStringLiteral("optionsTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setFixedWidth(150);

    // Balloon support is asked once and passed to the severe and reminder pages.
    const bool balloons = ShellSupportsBalloons();
    // Adding order fixes the page numbers 0 to 11 that ShowPage and currentPage use; twelve pages
    // are added, matching PageCount.
    AddPage(m_general = new PageOptionsGeneral(m_stack));
    AddPage(m_weather = new PageOptionsWeather(m_stack));
    AddPage(m_weatherIcons = new PageOptionsWeatherIcons(m_stack));
    AddPage(m_severe = new PageOptionsSevere(m_stack, balloons));
    AddPage(m_graphics = new PageOptionsGraphics(m_stack));
    AddPage(m_themes = new PageOptionsThemes(m_stack));
    AddPage(m_reminder = new PageOptionsReminder(m_stack, balloons));
    AddPage(m_hotKeys = new PageOptionsHotKeys(m_stack));
    AddPage(m_desklet = new PageOptionsDesklet(m_stack));
    AddPage(m_trayIcon = new PageOptionsTrayIcon(m_stack));
    AddPage(m_trayInfo = new PageOptionsTrayInfo(m_stack));
    AddPage(m_trayTips = new PageOptionsTrayTips(m_stack));

    // The tray's sub-pages show while the icon is on.
    QTreeWidgetItem *trayItem = m_items.at(m_pages.indexOf(m_trayIcon));
    // The initial expansion follows the tray icon page's check box as it reads when the sheet is
    // made.
    trayItem->setExpanded(m_trayIcon->enabledBox()->isChecked());
    connect(m_trayIcon, &PageOptionsTrayIcon::expandRequested, this,
            [trayItem](bool expand) { trayItem->setExpanded(expand); });

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // A parent entry made only as a heading has no page and is not in m_items, so choosing it
        // leaves the stack as it was.
        const int page = m_items.indexOf(current);
        if (page >= 0)
            m_stack->setCurrentIndex(page);
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgOptions::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgOptions::reject);

    auto *body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addWidget(m_stack, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    resize(640, 460);
    // The sheet opens on the first page added.
    ShowPage(0);
}

DlgOptions::~DlgOptions() = default;

void DlgOptions::AddPage(PageOptions *page)
{
    const QString title = page->title();
    // For a title "A::B", split is 1, the parent entry is "A" and the child entry is "B".
    const qsizetype split = title.indexOf(Separator);
    QTreeWidgetItem *item = nullptr;
    if (split < 0) {
        item = new QTreeWidgetItem(m_tree, {title});
    } else {
        const QString parentTitle = title.left(split);
        QTreeWidgetItem *parentItem = nullptr;
        // An existing top-level entry with the parent title is reused, so pages sharing a parent
        // get one heading; the first match wins.
        for (int i = 0; i < m_tree->topLevelItemCount() && !parentItem; ++i) {
            if (m_tree->topLevelItem(i)->text(0) == parentTitle)
                parentItem = m_tree->topLevelItem(i);
        }
        if (!parentItem)
            parentItem = new QTreeWidgetItem(m_tree, {parentTitle});
        // The child text starts after the two separator characters.
        item = new QTreeWidgetItem(parentItem, {title.mid(split + Separator.size())});
    }
    m_stack->addWidget(page);
    m_pages.append(page);
    m_items.append(item);
}

void DlgOptions::ShowPage(int page)
{
    // Page numbers outside the list are ignored.
    if (page < 0 || page >= m_items.size())
        return;
    QTreeWidgetItem *entry = m_items.at(page);
    // The parent is expanded so the chosen child entry is visible.
    if (entry->parent())
        entry->parent()->setExpanded(true);
    m_tree->setCurrentItem(entry);
    m_stack->setCurrentIndex(page);
}

int DlgOptions::currentPage() const
{
    return m_stack->currentIndex();
}

void DlgOptions::accept()
{
    // Each page applies in the order it was added, and no page can keep the sheet open.
    for (PageOptions *page : std::as_const(m_pages))
        page->apply();
    QDialog::accept();
}

void DlgOptions::reject()
{
    // Only the desklet page is told about Cancel; the other pages are simply discarded unapplied.
    m_desklet->Cancelled();
    QDialog::reject();
}
