/*
 * Runs the "Find Location" dialog. A LocationFeed fills the list through ListWidgetSink, first
 * from its cache and then after each search. Search hands the request to a worker thread in
 * RunSearch and runs a local event loop until that thread ends. While it runs, m_searching makes
 * Search, Select, reject and closeEvent ignore the user. Select turns the current row, or the
 * unchecked box, into selectedId and displayName.
 */
#include "dlgfindlocation.h"

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "app/prompt.h"
#include "weather/locationfeed.h"
#include "weather/locationlistsink.h"

namespace {

// Item data roles: the location identifier of a row, and a name that setRowName may add; Select
// prefers that name to the row's text.
constexpr int IdRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;
const QString WeatherOff = QStringLiteral("0");

// The feed fills the dialog's list through this.
class ListWidgetSink : public LocationListSink
{
public:
    explicit ListWidgetSink(QListWidget *list)
        : m_list(list)
    {}
    void clearRows() override { m_list->clear(); }
    int addRow(const QString &text, const QString &identifier) override
    {
        auto *item = new QListWidgetItem(text, m_list);
        item->setData(IdRole, identifier);
        // The new item is appended at the end of the list, so its index is the count less one.
        return m_list->count() - 1;
    }
    void setRowName(int row, const QString &name) override
    {
        m_list->item(row)->setData(NameRole, name);
    }
    void selectRow(int row) override
    {
        m_list->setCurrentRow(row);
        m_list->scrollToItem(m_list->item(row));
    }
    int rowCount() const override { return m_list->count(); }

private:
    QListWidget *m_list;
};

// The busy cursor for as long as the object lives.
class BusyCursor
{
public:
    // Restored in the destructor, so the cursor comes back on every return from RunSearch.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

DlgFindLocation::DlgFindLocation(const QString &currentId, QWidget *parent)
    : QDialog(parent)
    , m_text(new QLineEdit(this))
    , m_search(new QPushButton(QStringLiteral("&Search"), this))
    , m_list(new QListWidget(this))
    , m_enabled(new QCheckBox(QStringLiteral("&Enable Weather Conditions and Forecasts"), this))
    , m_select(new QPushButton(QStringLiteral("Se&lect"), this))
{
    setWindowTitle(QStringLiteral("Find Location"));
    setObjectName(QStringLiteral("dlgFindLocation"));

    auto *prompt =
        new QLabel(QStringLiteral("Enter your city or zip code and press search:"), this);
    prompt->setBuddy(m_text);
    m_text->setObjectName(QStringLiteral("searchEdit"));
    m_search->setObjectName(QStringLiteral("searchButton"));
    // Enter in the search box runs Search. Select and Cancel are not auto-default, so Enter never
    // accepts the dialog while typing.
    m_search->setDefault(true);
    m_list->setObjectName(QStringLiteral("locationList"));
    m_list->setUniformItemSizes(true);
    m_enabled->setObjectName(QStringLiteral("enableCheck"));
    // Checked for any identifier but "0", which means the weather is off.
    m_enabled->setChecked(currentId != WeatherOff);
    m_select->setObjectName(QStringLiteral("selectButton"));
    m_select->setAutoDefault(false);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_select, QDialogButtonBox::AcceptRole);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_text, 1);
    searchRow->addWidget(m_search);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(searchRow);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_enabled);
    layout->addWidget(buttons);

    setTabOrder(m_text, m_search);
    setTabOrder(m_search, m_list);
    setTabOrder(m_list, m_enabled);
    setTabOrder(m_enabled, m_select);
    setTabOrder(m_select, cancel);

    connect(m_text, &QLineEdit::textChanged, this, &DlgFindLocation::UpdateState);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &DlgFindLocation::UpdateState);
    connect(m_enabled, &QCheckBox::toggled, this, &DlgFindLocation::UpdateState);
    connect(m_search, &QPushButton::clicked, this, &DlgFindLocation::Search);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &DlgFindLocation::Select);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgFindLocation::Select);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgFindLocation::reject);

    // The last search, from the cache.
    LocationFeed feed;
    ListWidgetSink sink(m_list);
    // With currentId, the row of the current location is selected among the cached results.
    feed.fillList(sink, currentId);
    UpdateState();
    m_text->setFocus();
    resize(520, 360);
}

void DlgFindLocation::UpdateState()
{
    const bool on = m_enabled->isChecked();
    m_text->setEnabled(on);
    m_list->setEnabled(on);
    // Searching needs non-blank text. Select is available with the weather switched off, where no
    // row is needed, and otherwise only while a row is selected.
    m_search->setEnabled(on && !m_text->text().trimmed().isEmpty());
    m_select->setEnabled(!on || !m_list->selectedItems().isEmpty());
}

bool DlgFindLocation::RunSearch(LocationFeed &feed, const QString &text)
{
    bool accepted = false;
    std::unique_ptr<QThread> worker(
        QThread::create([&feed, &accepted, text] { accepted = feed.search(text); }));
    QEventLoop loop;
    // The worker emits finished on its own thread, so quit is queued to this thread. It still ends
    // the loop if the worker finishes before exec begins.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);

    const BusyCursor busy;
    m_searching = true;
    // The dialog stays responsive to painting and timers through the loop, but takes no input.
    // m_searching keeps reject and closeEvent from closing it under the worker.
    setEnabled(false);
    worker->start();
    loop.exec();
    // Joins the thread after its finished signal, so the QThread can be destroyed safely by
    // unique_ptr.
    worker->wait();
    setEnabled(true);
    m_searching = false;
    return accepted;
}

void DlgFindLocation::Search()
{
    // Guards against reentry while a search already waits in RunSearch.
    if (!m_search->isEnabled() || m_searching)
        return;
    const QString text = m_text->text();
    // A feed of its own: what it accepts is written back to the cache when it goes.
    LocationFeed feed;
    const bool accepted = RunSearch(feed, text);
    ListWidgetSink sink(m_list);
    // An empty identifier selects no row by location; the first row is made current below instead.
    feed.fillList(sink, QString());
    // For example, an accepted answer with zero rows gets the "No locations were found" warning,
    // while a rejected answer gets an error whatever the list holds.
    if (!accepted || m_list->count() == 0)
        ReportEmpty(accepted, feed);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    UpdateState();
    m_list->setFocus();
}

void DlgFindLocation::ReportEmpty(bool accepted, const LocationFeed &feed)
{
    // Three cases: service unreachable, answer rejected with the feed's error text, or accepted
    // with nothing found.
    if (!accepted && feed.unreachable()) {
        Prompt::show(QStringLiteral("The location search service cannot be reached. Check the "
                                    "network connection and try again.\n\n- ") +
                         feed.lastError(),
                     PromptButtons::Ok, PromptIcon::Stop, QStringLiteral("Error"));
        return;
    }
    if (!accepted) {
        // The provider's own failure text, or why the request failed.
        Prompt::show(QStringLiteral("The following error was returned by the server:\n\n- ") +
                         feed.lastError() +
                         QStringLiteral("\n\nEnter a valid search string (zip code or city with "
                                        "optional state) and try again."),
                     PromptButtons::Ok, PromptIcon::Stop, QStringLiteral("Error"));
        return;
    }
    Prompt::show(QStringLiteral("No locations were found for your search request."),
                 PromptButtons::Ok, PromptIcon::Warning, QStringLiteral("Error"));
}

void DlgFindLocation::Select()
{
    if (m_searching || !m_select->isEnabled())
        return;
    const QListWidgetItem *item = m_list->currentItem();
    // A current item that is not selected counts as no choice.
    if (item && !item->isSelected())
        item = nullptr;
    // With the box unchecked the result is "0" even when a row is chosen, though displayName still
    // takes that row's name.
    m_selectedId = m_enabled->isChecked() && item ? item->data(IdRole).toString() : WeatherOff;
    m_displayName = item ? item->text() : QString();
    if (item && !item->data(NameRole).toString().isEmpty())
        m_displayName = item->data(NameRole).toString();
    accept();
}

void DlgFindLocation::reject()
{
    // The search still needs this dialog; it ends within the fetch's time-out.
    if (m_searching)
        return;
    QDialog::reject();
}

void DlgFindLocation::closeEvent(QCloseEvent *event)
{
    if (m_searching) {
        // A window close during a search is ignored, as reject ignores Escape and Cancel.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
