/*
 * Edits one day's note at a time: the picker, the "<" and ">" buttons and SetDay all lead into
 * ShowDay, which first stores the unsaved text of the day being left through StoreShown and then
 * loads the new day's note from NotesCache. m_day is the day whose note the text box holds.
 * Whenever this code sets the picker, it blocks the picker's signals so that ShowDay is not
 * entered again. accept() stores before closing, and each successful store posts DataChanged and
 * emits noteStored.
 */
#include "ui/dlgnoteedit.h"

#include <algorithm>

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/applog.h"
#include "app/notifications.h"
#include "app/prompt.h"
#include "app/shell.h"
#include "db/notescache.h"
#include "events/datetimetext.h"
#include "ui/ctrlnotetext.h"

namespace {

// The locale's short date with the year written in full: notes reach back over decades.
QString PickerFormat()
{
    // A two-digit year is widened, so "M/d/yy" becomes "M/d/yyyy"; a format that already has
    // "yyyy" is skipped, or it would become "yyyyyyyy".
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

} // namespace

DlgNoteEdit::DlgNoteEdit(const QDate &day, QWidget *parent)
    : QDialog(parent)
    , m_back(new QPushButton(QStringLiteral("<"), this))
    , m_picker(new QDateEdit(this))
    , m_forward(new QPushButton(QStringLiteral(">"), this))
    , m_fullDate(new QLabel(this))
    , m_text(new CtrlNoteText(this))
{
    setWindowTitle(QStringLiteral("Edit Notes"));
    setObjectName(QStringLiteral("dlgNoteEdit"));

    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setToolTip(QStringLiteral("Previous day (Alt+Left)"));
    m_back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    // With auto-default off, Return still presses OK when focus is on a day button.
    m_back->setAutoDefault(false);
    m_forward->setObjectName(QStringLiteral("forwardButton"));
    m_forward->setToolTip(QStringLiteral("Next day (Alt+Right)"));
    m_forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    m_forward->setAutoDefault(false);
    for (QPushButton *button : {m_back, m_forward}) {
        // Each button is four pixels wider than its hint height: a 24-pixel hint gives 28 by 24.
        const int side = button->sizeHint().height();
        button->setFixedSize(side + 4, side);
    }

    m_picker->setObjectName(QStringLiteral("datePicker"));
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(PickerFormat());
    // Every day of the range has an eight-digit key.
    m_picker->setDateRange(QDate(1000, 1, 1), QDate(9999, 12, 31));

    m_fullDate->setObjectName(QStringLiteral("fullDate"));
    QFont bold = m_fullDate->font();
    bold.setBold(true);
    m_fullDate->setFont(bold);
    m_fullDate->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_text->setObjectName(QStringLiteral("noteText"));
    m_text->setMinimumSize(360, 180);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto *dayRow = new QHBoxLayout;
    dayRow->setSpacing(4);
    dayRow->addWidget(m_back);
    dayRow->addWidget(m_picker);
    dayRow->addWidget(m_forward);
    dayRow->addSpacing(10);
    dayRow->addWidget(m_fullDate, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dayRow);
    layout->addWidget(m_text, 1);
    layout->addWidget(buttons);

    setTabOrder(m_back, m_picker);
    setTabOrder(m_picker, m_forward);
    setTabOrder(m_forward, m_text);
    setTabOrder(m_text, buttons->button(QDialogButtonBox::Ok));
    setTabOrder(buttons->button(QDialogButtonBox::Ok), buttons->button(QDialogButtonBox::Cancel));

    // Steps go through SetDay, which ignores days outside the picker's range, so a step past
    // either end does nothing.
    connect(m_back, &QPushButton::clicked, this, [this] { SetDay(m_day.addDays(-1)); });
    connect(m_forward, &QPushButton::clicked, this, [this] { SetDay(m_day.addDays(1)); });
    connect(m_picker, &QDateEdit::dateChanged, this, &DlgNoteEdit::ShowDay);
    connect(m_text, &CtrlNoteText::linkClicked, this, &DlgNoteEdit::OpenLink);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgNoteEdit::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgNoteEdit::reject);

    // An invalid day opens today, and the clamp keeps the first day inside the picker's range
    // because ShowDay does not check the range itself.
    const QDate first = day.isValid() ? day : CalDate::Today().ToQDate();
    ShowDay(std::clamp(first, m_picker->minimumDate(), m_picker->maximumDate()));
    m_text->setFocus();
    resize(460, 320);
}

void DlgNoteEdit::SetDay(const QDate &day)
{
    // Invalid or out-of-range days are ignored, not clamped.
    if (!day.isValid() || day < m_picker->minimumDate() || day > m_picker->maximumDate())
        return;
    // The picker's change signal refills the dialog; when it already shows the day, refill here.
    if (m_picker->date() == day)
        ShowDay(day);
    else
        m_picker->setDate(day);
}

bool DlgNoteEdit::StoreShown()
{
    const QString text = m_text->toPlainText();
    if (!NotesCache::instance().SetNote(m_day.year(), m_day.month(), m_day.day(), text)) {
        // Leaving the day would throw away what the user wrote.
        Prompt::show(QStringLiteral("The note could not be saved."), PromptButtons::Ok,
                     PromptIcon::Stop, QStringLiteral("Error"));
        return false;
    }
    // The notification and the signal come only after a successful store, so listeners never hear
    // of a failed one.
    Notifications::instance().post(Notify::DataChanged);
    emit noteStored(m_day);
    return true;
}

void DlgNoteEdit::ShowDay(const QDate &day)
{
    // Typed text is kept when the user moves on, as the desklet keeps it when it loses the focus.
    if (m_day.isValid() && day != m_day &&
        m_text->toPlainText() !=
            NotesCache::instance().GetNote(m_day.year(), m_day.month(), m_day.day()) &&
        !StoreShown()) {
        // A failed store puts the picker back on the day left without re-entering ShowDay; the
        // text box keeps the unsaved text.
        const QSignalBlocker block(m_picker);
        m_picker->setDate(m_day);
        return;
    }
    // m_day changes only here, after the day left was stored or found unchanged.
    m_day = day;
    // When the picker's own signal led here it already shows the day; otherwise, as from SetDay or
    // the constructor, it is set silently.
    if (m_picker->date() != day) {
        const QSignalBlocker block(m_picker);
        m_picker->setDate(day);
    }
    // Midnight of the day serves only to format the long date.
    const CalDateTime shown = CalDateTime::At(CalDate::FromQDate(day), 0, 0);
    m_fullDate->setText(DateTimeText::FormatDateTime(shown, QStringLiteral("%#x")));
    m_text->setPlainText(NotesCache::instance().GetNote(day.year(), day.month(), day.day()));
    // The caret goes to the start so a long note opens at its top.
    m_text->moveCursor(QTextCursor::Start);
    // The arrows turn off at 1000-01-01 and 9999-12-31, the ends of the picker's range.
    m_back->setEnabled(day > m_picker->minimumDate());
    m_forward->setEnabled(day < m_picker->maximumDate());
}

void DlgNoteEdit::OpenLink(const QString &address)
{
    QString error;
    // A link that does not open is only logged with its address and the error; the user sees no
    // prompt.
    if (!Shell::instance().openDocument(address, &error))
        AppLog::instance().Add(QStringLiteral("DlgNoteEdit::OpenLink()"),
                               address + QStringLiteral(": ") + error);
}

void DlgNoteEdit::accept()
{
    // On a failed store the dialog stays open with the text.
    if (!StoreShown())
        return;
    QDialog::accept();
}
