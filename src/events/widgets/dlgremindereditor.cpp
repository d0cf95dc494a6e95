/*
 * Edits one reminder in a dialog whose origin picks the target: from the calendar, accept and
 * delete write to ReminderSchedule at once and post DataChanged; from the event list nothing is
 * stored, and the record is left in m_result with an editState for the event's writer. Every
 * public constructor delegates to the private one, which builds the controls and fills defaults;
 * some then switch to event mode, which hides the repeat choices in favour of a days before/after
 * field, and Load overwrites the defaults with a given reminder. BuildRecord reads the controls
 * back into a ReminderRecord by kind, and accept validates that record before anything is kept.
 */
#include "dlgremindereditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/notifications.h"
#include "app/prompt.h"
#include "events/datetimetext.h"
#include "events/eventlist.h"
#include "events/eventreminderwrites.h"
#include "events/reminderrules.h"
#include "events/reminderschedule.h"
#include "events/remindersettings.h"
#include "events/remindervalidation.h"
#include "events/widgets/ctrlprogrampicker.h"
#include "events/widgets/ctrlsoundpicker.h"
#include "events/widgets/dlgreminderquickset.h"
#include "events/widgets/reminderwidgets.h"

namespace {

// The grid's column and row gaps differ, so rows inside it inherit no spacing.
constexpr int RowSpacing = 6;

// editState values as the event list uses them: NewState for a reminder never stored, ChangedState
// for a stored one edited, DeletedState shared with EventReminderWrites.
constexpr int NewState = 1;
constexpr int ChangedState = 2;
constexpr int DeletedState = EventReminderWrites::DeletedState;

// The weekday boxes run Monday to Sunday; the mask has Sunday in bit 0.
int WeekdayBit(int boxIndex)
{
    // Box 0 (Monday) gives bit 1, value 2; box 5 (Saturday) bit 6, value 64; box 6 (Sunday) (6 +
    // 1) % 7 = 0, value 1.
    return 1 << ((boxIndex + 1) % 7);
}

QString DeleteQuestion()
{
    return QStringLiteral("Are you sure you want to delete this reminder?");
}

CalDate DayOf(const QDate &date)
{
    return CalDate::FromQDate(date);
}

// SetDateParts splits a date into the record's fields; DateOf joins them back, giving an invalid
// QDate when they form no real date, such as day 31 of April.
void SetDateParts(ReminderRecord &record, const QDate &date)
{
    record.year = static_cast<quint16>(date.year());
    record.month = static_cast<quint8>(date.month());
    record.day = static_cast<quint8>(date.day());
}

QDate DateOf(const ReminderRecord &record)
{
    return QDate(record.year, record.month, record.day);
}

} // namespace

// A day that is not valid falls back to today.
DlgReminderEditor::DlgReminderEditor(const CalDate &day, QWidget *parent)
    : DlgReminderEditor(day.IsValid() ? day : CalDate::Today(), Origin::Calendar, parent)
{}

// Opens a stored reminder by id; when Get fails, Load is skipped and the dialog shows the defaults
// of a new reminder.
DlgReminderEditor::DlgReminderEditor(int id, QWidget *parent)
    : DlgReminderEditor(CalDate::Today(), Origin::Calendar, parent)
{
    ReminderRecord stored;
    if (!ReminderSchedule::instance().Get(id, stored))
        return;
    // EnterEventMode must come before Load, which reads the days field only in event mode.
    if (ReminderRules::IsEventLinked(stored)) {
        EventRecord event;
        EventList::instance().FindEvent(stored.eventId, event);
        EnterEventMode(stored.eventId, event.name);
    }
    Load(stored);
}

// A new reminder for the event being edited; the EventList origin keeps accept from storing it.
DlgReminderEditor::DlgReminderEditor(const EventRecord &event, QWidget *parent)
    : DlgReminderEditor(CalDate::Today(), Origin::EventList, parent)
{
    EnterEventMode(event.id, event.name);
}

DlgReminderEditor::DlgReminderEditor(const EventRecord &event, const ReminderRecord &reminder,
                                     QWidget *parent)
    : DlgReminderEditor(CalDate::Today(), Origin::EventList, parent)
{
    EnterEventMode(event.id, event.name);
    Load(reminder);
}

// BuildControls must run before SetDefaults, which fills the widgets it creates.
DlgReminderEditor::DlgReminderEditor(const CalDate &day, Origin origin, QWidget *parent)
    : QDialog(parent)
    , m_origin(origin)
{
    setWindowTitle(QStringLiteral("Edit Reminder"));
    setObjectName(QStringLiteral("dlgReminderEditor"));
    BuildControls();
    SetDefaults(day);
    m_text->setFocus();
    // Selected, so typing replaces the default "Reminder!" text.
    m_text->selectAll();
}

void DlgReminderEditor::BuildControls()
{
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("descriptionEdit"));
    m_text->setMaxLength(ReminderWidgets::MaxTextLength);
    auto *textLabel = new QLabel(QStringLiteral("Descri&ption:"), this);
    textLabel->setBuddy(m_text);
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(textLabel);
    textRow->addWidget(m_text, 1);

    m_repeat = BuildRepeatGroup();
    m_eventGroup = BuildEventGroup();
    m_eventGroup->hide();

    // Buttons of our own: some desktops give the standard ones "&OK" and "&Cancel", which
    // would take the letters of "&Once" and "Display on &Calendar Interface".
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    m_delete = new QPushButton(QStringLiteral("De&lete..."), this);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setAutoDefault(false);
    m_delete->hide();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_delete);
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addWidget(m_repeat);
    layout->addWidget(m_eventGroup);
    layout->addLayout(BuildLowerPart());
    layout->addStretch(1);
    layout->addLayout(buttonRow);

    // Top to bottom, left to right.
    QList<QWidget *> order{m_text};
    for (QAbstractButton *kind : m_kinds->buttons())
        order.append(kind);
    order.append(m_onceDate);
    for (QCheckBox *box : m_weekdays)
        order.append(box);
    order += QList<QWidget *>{m_day,
                              m_month,
                              m_everyCount,
                              m_everyStart,
                              m_until,
                              m_untilDate,
                              m_eventDays,
                              m_beforeAfter,
                              m_time,
                              m_quickSet,
                              m_sound->comboBox(),
                              m_sound->browseButton(),
                              m_sound->playButton(),
                              m_program->comboBox(),
                              m_program->browseButton(),
                              m_program->testButton(),
                              m_onCalendar,
                              m_enabled,
                              m_delete,
                              m_ok,
                              cancel};
    // Links each widget to the next, so Tab walks the list in the order written; Qt skips the
    // hidden ones.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // idToggled also fires for the radio being turned off; reacting only to the one turned on runs
    // UpdateKind once per change.
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            UpdateKind();
    });
    // Keeps the Until date editable only while Until is checked; UpdateKind applies the same rule
    // when the kind changes.
    connect(m_until, &QCheckBox::toggled, m_untilDate, &QDateEdit::setEnabled);
    connect(m_quickSet, &QPushButton::clicked, this, &DlgReminderEditor::QuickSet);
    connect(m_delete, &QPushButton::clicked, this, &DlgReminderEditor::DeleteReminder);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgReminderEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgReminderEditor::reject);
}

QGroupBox *DlgReminderEditor::BuildRepeatGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Repeat"), this);
    group->setObjectName(QStringLiteral("repeatGroup"));
    m_kinds = new QButtonGroup(group);
    // Each kind's recur value is both its radio's id in the group and its grid row, so the
    // per-kind controls are placed on the row of their kind.
    const struct
    {
        int recur;
        const char *text;
        const char *name;
    } kinds[] = {
        {ReminderRules::Once, "&Once", "onceRadio"},
        {ReminderRules::Daily, "&Daily", "dailyRadio"},
        {ReminderRules::Weekly, "&Weekly", "weeklyRadio"},
        {ReminderRules::Monthly, "&Monthly", "monthlyRadio"},
        {ReminderRules::Yearly, "&Yearly", "yearlyRadio"},
        {ReminderRules::EveryNDays, "&Every", "everyRadio"},
    };
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(12);
    for (const auto &kind : kinds) {
        auto *radio = new QRadioButton(QString::fromLatin1(kind.text), group);
        radio->setObjectName(QString::fromLatin1(kind.name));
        m_kinds->addButton(radio, kind.recur);
        grid->addWidget(radio, kind.recur, 0);
    }

    m_onceDate = ReminderWidgets::MakeDateEdit(group);
    m_onceDate->setObjectName(QStringLiteral("onceDate"));
    grid->addWidget(m_onceDate, ReminderRules::Once, 1);

    auto *weekdays = new QHBoxLayout;
    weekdays->setSpacing(RowSpacing);
    for (int i = 0; i < 7; ++i) {
        // The label is named from (i + 1) % 7, the same numbering WeekdayBit uses, so box 6 passes
        // 0.
        auto *box = new QCheckBox(DateTimeText::ShortWeekdayName((i + 1) % 7), group);
        box->setObjectName(QStringLiteral("weekday%1").arg(i));
        m_weekdays.append(box);
        weekdays->addWidget(box);
    }
    weekdays->addStretch(1);
    grid->addLayout(weekdays, ReminderRules::Weekly, 1, 1, 2);

    m_day = new QSpinBox(group);
    m_day->setObjectName(QStringLiteral("daySpin"));
    m_day->setRange(1, 31);
    m_month = new QComboBox(group);
    m_month->setObjectName(QStringLiteral("monthCombo"));
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(DateTimeText::MonthName(month));
    auto *dayLabel = new QLabel(QStringLiteral("Day:"), group);
    dayLabel->setBuddy(m_day);
    auto *monthLabel = new QLabel(QStringLiteral("Month:"), group);
    monthLabel->setBuddy(m_month);
    auto *dayMonth = new QHBoxLayout;
    dayMonth->setSpacing(RowSpacing);
    dayMonth->addWidget(dayLabel);
    dayMonth->addWidget(m_day);
    dayMonth->addSpacing(12);
    dayMonth->addWidget(monthLabel);
    dayMonth->addWidget(m_month);
    dayMonth->addStretch(1);
    // The row spans two grid rows from Monthly's, so one Day field serves Monthly and Yearly;
    // UpdateKind enables Month only for Yearly.
    grid->addLayout(dayMonth, ReminderRules::Monthly, 1, 2, 2, Qt::AlignVCenter);

    m_everyCount = new QSpinBox(group);
    m_everyCount->setObjectName(QStringLiteral("everyCountSpin"));
    m_everyCount->setRange(1, 365);
    m_everyStart = ReminderWidgets::MakeDateEdit(group);
    m_everyStart->setObjectName(QStringLiteral("everyStartDate"));
    auto *every = new QHBoxLayout;
    every->setSpacing(RowSpacing);
    every->addWidget(m_everyCount);
    every->addWidget(new QLabel(QStringLiteral("days, starting:"), group));
    every->addWidget(m_everyStart);
    every->addStretch(1);
    grid->addLayout(every, ReminderRules::EveryNDays, 1, 1, 2);

    m_until = new QCheckBox(QStringLiteral("&Until:"), group);
    m_until->setObjectName(QStringLiteral("untilCheck"));
    m_untilDate = ReminderWidgets::MakeDateEdit(group);
    m_untilDate->setObjectName(QStringLiteral("untilDate"));
    // Hidden for one-time reminders without the group changing its size.
    for (QWidget *widget : {static_cast<QWidget *>(m_until), static_cast<QWidget *>(m_untilDate)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    // The Until row sits one row below the last kind's row.
    grid->addWidget(m_until, ReminderRules::EveryNDays + 1, 0);
    grid->addWidget(m_untilDate, ReminderRules::EveryNDays + 1, 1);
    return group;
}

QGroupBox *DlgReminderEditor::BuildEventGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Event"), this);
    group->setObjectName(QStringLiteral("eventGroup"));
    m_eventName = new QLabel(group);
    m_eventName->setObjectName(QStringLiteral("eventNameLabel"));
    m_eventDays = new QSpinBox(group);
    m_eventDays->setObjectName(QStringLiteral("eventDaysSpin"));
    // Up to 30 days; before or after is kept as the sign of nDays (see BuildRecord).
    m_eventDays->setRange(0, 30);
    m_beforeAfter = new QComboBox(group);
    m_beforeAfter->setObjectName(QStringLiteral("beforeAfterCombo"));
    m_beforeAfter->addItems({QStringLiteral("before"), QStringLiteral("after")});
    auto *daysLabel = new QLabel(QStringLiteral("&Number of days"), group);
    daysLabel->setBuddy(m_eventDays);

    auto *days = new QHBoxLayout;
    days->addWidget(daysLabel);
    days->addWidget(m_eventDays);
    days->addWidget(m_beforeAfter);
    days->addWidget(new QLabel(QStringLiteral("event:"), group));
    days->addStretch(1);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_eventName);
    layout->addLayout(days);
    return group;
}

QLayout *DlgReminderEditor::BuildLowerPart()
{
    m_time = ReminderWidgets::MakeTimeEdit(this);
    m_time->setObjectName(QStringLiteral("timeEdit"));
    m_quickSet = new QPushButton(QStringLiteral("&Quick Set..."), this);
    m_quickSet->setObjectName(QStringLiteral("quickSetButton"));
    m_quickSet->setAutoDefault(false);
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(m_time);
    timeRow->addWidget(m_quickSet);
    timeRow->addStretch(1);
    auto *timeLabel = new QLabel(QStringLiteral("&Time:"), this);
    timeLabel->setBuddy(m_time);

    m_sound = new CtrlSoundPicker(this);
    m_sound->setObjectName(QStringLiteral("soundPicker"));
    m_program = new CtrlProgramPicker(this);
    m_program->setObjectName(QStringLiteral("programPicker"));
    auto *soundLabel = new QLabel(QStringLiteral("&Sound File:"), this);
    soundLabel->setBuddy(m_sound);
    auto *programLabel = new QLabel(QStringLiteral("E&xecute:"), this);
    programLabel->setBuddy(m_program);

    m_onCalendar = new QCheckBox(QStringLiteral("Display on &Calendar Interface"), this);
    m_onCalendar->setObjectName(QStringLiteral("calendarCheck"));
    m_enabled = new QCheckBox(QStringLiteral("Ena&bled"), this);
    m_enabled->setObjectName(QStringLiteral("enabledCheck"));
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_onCalendar);
    boxes->addSpacing(16);
    boxes->addWidget(m_enabled);
    boxes->addStretch(1);

    auto *form = new QFormLayout;
    form->addRow(timeLabel, timeRow);
    form->addRow(soundLabel, m_sound);
    form->addRow(programLabel, m_program);
    // An empty label puts the checkboxes in the field column, in line with the fields above.
    form->addRow(QString(), boxes);
    return form;
}

void DlgReminderEditor::SetDefaults(const CalDate &day)
{
    const CalDateTime now = CalDateTime::Now();
    // The hour is cut to :00 and 60 minutes added: at 14:37 this gives 15:00 today, at 23:20 it
    // gives 00:00 tomorrow.
    const CalDateTime nextHour = CalDateTime::At(now.Date(), now.hour, 0).AddMinutes(60);
    // After 23:00 the next full hour is tomorrow's, and a reminder for today would be refused.
    const QDate date = (day == now.Date() ? nextHour.Date() : day).ToQDate();
    m_text->setText(QStringLiteral("Reminder!"));
    m_sound->setRecent(ReminderSettings::Sounds());
    m_sound->setPath(ReminderSettings::DefaultSound());
    m_program->setRecent(ReminderSettings::Exes());
    m_program->setProgram(QString());
    // The default time is that full hour, with zero minutes.
    m_time->setTime(QTime(nextHour.hour, 0));
    m_onceDate->setDate(date);
    m_everyStart->setDate(date);
    m_untilDate->setDate(date);
    m_until->setChecked(false);
    m_untilDate->setEnabled(false);
    m_day->setValue(date.day());
    for (int i = 0; i < 7; ++i)
        m_weekdays[i]->setChecked(WeekdayBit(i) == 1 << CalDate::FromQDate(date).Weekday());
    m_month->setCurrentIndex(now.month - 1);
    m_everyCount->setValue(1);
    m_onCalendar->setChecked(true);
    m_enabled->setChecked(true);
    m_kinds->button(ReminderRules::Once)->setChecked(true);
    // No control shows the priority; it lives in m_priority so BuildRecord writes back the value
    // Load read.
    m_priority = 0;
    UpdateKind();
}

void DlgReminderEditor::Load(const ReminderRecord &reminder)
{
    // The loaded record is kept unchanged for DeleteReminder to return.
    m_given = reminder;
    m_id = reminder.id;
    m_editState = reminder.editState;
    m_priority = reminder.priority;
    m_text->setText(reminder.text);
    m_sound->setPath(reminder.soundFile);
    m_program->setProgram(reminder.program);
    m_time->setTime(QTime(reminder.hour, reminder.minute));
    m_onCalendar->setChecked((reminder.flags & ReminderRules::DisplayOnCalendar) != 0);
    m_enabled->setChecked(reminder.enabled != 0);

    // In event mode nDays is a signed day offset: -3 loads as 3 with "after" (index 1), 3 as 3
    // with "before".
    if (m_eventMode) {
        m_eventDays->setValue(qAbs(reminder.nDays));
        m_beforeAfter->setCurrentIndex(reminder.nDays < 0 ? 1 : 0);
    } else if (QAbstractButton *kind = m_kinds->button(reminder.recur)) {
        kind->setChecked(true);
        const QDate date = DateOf(reminder);
        switch (reminder.recur) {
        case ReminderRules::Once:
            if (date.isValid())
                m_onceDate->setDate(date);
            break;
        case ReminderRules::Weekly:
            for (int i = 0; i < 7; ++i)
                m_weekdays[i]->setChecked((reminder.weekdays & WeekdayBit(i)) != 0);
            break;
        case ReminderRules::Monthly:
        case ReminderRules::Yearly:
            // A stored day or month out of range leaves the default instead of handing the
            // controls a value to clamp.
            if (reminder.day >= 1 && reminder.day <= 31)
                m_day->setValue(reminder.day);
            if (reminder.recur == ReminderRules::Yearly && reminder.month >= 1 &&
                reminder.month <= 12)
                m_month->setCurrentIndex(reminder.month - 1);
            break;
        case ReminderRules::EveryNDays:
            if (date.isValid())
                m_everyStart->setDate(date);
            // For EveryNDays nDays is the interval; setValue clamps it to 1..365.
            m_everyCount->setValue(reminder.nDays);
            break;
        default:
            break;
        }
    }
    CalDate end;
    // Until is checked only when dateEnd decodes to a valid date; otherwise it stays unchecked
    // from the defaults.
    if (end.FromDateKey(reminder.dateEnd) && end.IsValid()) {
        m_until->setChecked(true);
        m_untilDate->setDate(end.ToQDate());
    }
    // Delete is offered for a stored reminder and, in event mode, for any entry carrying an
    // editState, such as a new one not yet stored with the event.
    m_delete->setVisible(m_id != -1 || (m_eventMode && m_editState != 0));
    // Run explicitly: checking a radio that is already checked sends no toggle, so the enabling
    // would otherwise stay as it was.
    UpdateKind();
}

void DlgReminderEditor::EnterEventMode(int eventId, const QString &eventName)
{
    m_eventMode = true;
    m_eventId = eventId;
    m_repeat->hide();
    m_eventGroup->show();
    m_eventName->setText(QStringLiteral("Event: ") + eventName);
}

int DlgReminderEditor::Kind() const
{
    // In event mode the hidden radios still hold Once from SetDefaults, so the kind comes from the
    // mode.
    return m_eventMode ? int(ReminderRules::EventLinked) : m_kinds->checkedId();
}

void DlgReminderEditor::UpdateKind()
{
    // Reads the radio even in event mode, where the whole group is hidden.
    const int kind = m_kinds->checkedId();
    m_onceDate->setEnabled(kind == ReminderRules::Once);
    for (QCheckBox *box : m_weekdays)
        box->setEnabled(kind == ReminderRules::Weekly);
    m_day->setEnabled(kind == ReminderRules::Monthly || kind == ReminderRules::Yearly);
    m_month->setEnabled(kind == ReminderRules::Yearly);
    m_everyCount->setEnabled(kind == ReminderRules::EveryNDays);
    m_everyStart->setEnabled(kind == ReminderRules::EveryNDays);
    // One-time reminders have no end date; the hidden controls keep their space (see
    // BuildRepeatGroup).
    const bool untilShown = kind != ReminderRules::Once;
    m_until->setVisible(untilShown);
    m_untilDate->setVisible(untilShown);
    m_untilDate->setEnabled(m_until->isChecked());
}

ReminderRecord DlgReminderEditor::BuildRecord() const
{
    ReminderRecord record;
    record.id = m_id;
    // Fields not used by the chosen kind keep the values of a fresh ReminderRecord.
    record.recur = Kind();
    record.flags = m_onCalendar->isChecked() ? ReminderRules::DisplayOnCalendar : 0;
    record.enabled = m_enabled->isChecked() ? 1 : 0;
    record.eventId = m_eventMode ? m_eventId : -1;
    switch (record.recur) {
    case ReminderRules::Once:
        SetDateParts(record, m_onceDate->date());
        break;
    case ReminderRules::Weekly:
        // Monday and Sunday checked give 2 | 1 = 3.
        for (int i = 0; i < 7; ++i) {
            if (m_weekdays[i]->isChecked())
                record.weekdays = static_cast<quint8>(record.weekdays | WeekdayBit(i));
        }
        break;
    case ReminderRules::Monthly:
        record.day = static_cast<quint8>(m_day->value());
        break;
    case ReminderRules::Yearly:
        record.day = static_cast<quint8>(m_day->value());
        record.month = static_cast<quint8>(m_month->currentIndex() + 1);
        break;
    case ReminderRules::EveryNDays:
        SetDateParts(record, m_everyStart->date());
        break;
    default:
        break;
    }
    // nDays carries the signed event offset in event mode and the Every interval otherwise,
    // whichever repeat kind is chosen.
    if (m_eventMode) {
        const int days = m_eventDays->value();
        record.nDays = m_beforeAfter->currentIndex() == 1 ? -days : days;
    } else {
        record.nDays = m_everyCount->value();
    }
    record.hour = static_cast<quint8>(m_time->time().hour());
    record.minute = static_cast<quint8>(m_time->time().minute());
    record.priority = static_cast<quint8>(m_priority);
    record.text = m_text->text();
    record.soundFile = m_sound->path();
    record.program = m_program->program();
    // An end date only for repeating reminders outside event mode, and only with Until checked.
    if (!m_eventMode && record.recur != ReminderRules::Once && m_until->isChecked())
        record.dateEnd = DayOf(m_untilDate->date()).ToDateKey();
    return record;
}

void DlgReminderEditor::accept()
{
    ReminderRecord record = BuildRecord();
    // An empty text means the record passed; otherwise the message is shown and the dialog stays
    // open with what was entered.
    const QString problem = ReminderValidation::Check(record);
    if (!problem.isEmpty()) {
        Prompt::show(problem, PromptButtons::Ok, PromptIcon::Stop, QStringLiteral("Error"));
        return;
    }
    // The recent sound and program lists change only once the record has passed validation.
    ReminderSettings::AddSound(record.soundFile);
    ReminderSettings::AddExe(record.program);

    if (m_origin == Origin::EventList) {
        // A reminder never stored stays new, however often it is edited before the event is.
        const bool isNew = m_id == -1 || m_editState == NewState;
        // From the event list the record is only handed back; the editState tells the event's
        // writer whether to add or update it.
        record.editState = isNew ? NewState : ChangedState;
        m_result = record;
        QDialog::accept();
        return;
    }
    ReminderSchedule &schedule = ReminderSchedule::instance();
    // m_id -1 means the reminder is not stored yet, so it is added; otherwise the stored one with
    // that id is updated.
    const bool stored = m_id == -1 ? schedule.Add(record) : schedule.Update(record);
    if (!stored) {
        // Closing would throw away what the user entered.
        Prompt::show(QStringLiteral("The reminder could not be saved."), PromptButtons::Ok,
                     PromptIcon::Stop, QStringLiteral("Error"));
        return;
    }
    Notifications::instance().post(Notify::DataChanged);
    m_result = record;
    QDialog::accept();
}

void DlgReminderEditor::QuickSet()
{
    // Quick Set starts from the current text, sound and time; on acceptance its moment is spread
    // over every date field by SetMoment.
    DlgReminderQuickSet quick(m_text->text(), m_sound->path(), m_time->time(), this);
    if (quick.exec() != QDialog::Accepted)
        return;
    m_text->setText(quick.text());
    m_sound->setPath(quick.sound());
    const CalDateTime moment = quick.moment();
    SetMoment(QDate(moment.year, moment.month, moment.day), QTime(moment.hour, moment.minute));
}

void DlgReminderEditor::SetMoment(const QDate &date, const QTime &time)
{
    m_time->setTime(time);
    m_onceDate->setDate(date);
    m_everyStart->setDate(date);
    // In event mode only the day and month are left alone, as they belong to the hidden repeat
    // kinds.
    if (!m_eventMode) {
        m_day->setValue(date.day());
        m_month->setCurrentIndex(date.month() - 1);
    }
}

void DlgReminderEditor::DeleteReminder()
{
    const bool inEventList = m_origin == Origin::EventList;
    // From the calendar a reminder not yet stored has nothing to delete.
    if (!inEventList && m_id == -1)
        return;
    if (Prompt::show(DeleteQuestion(), PromptButtons::OkCancel, PromptIcon::Question,
                     QStringLiteral("Delete Reminder")) != PromptAnswer::Ok)
        return;
    if (inEventList) {
        // The loaded record is returned, not the controls' contents, marked deleted for the
        // event's writer to remove.
        m_result = m_given;
        m_result.editState = DeletedState;
        QDialog::accept();
        return;
    }
    // When the schedule cannot delete it, the dialog stays open.
    if (!ReminderSchedule::instance().Delete(m_id)) {
        Prompt::show(QStringLiteral("The reminder could not be deleted."), PromptButtons::Ok,
                     PromptIcon::Stop, QStringLiteral("Error"));
        return;
    }
    Notifications::instance().post(Notify::DataChanged);
    // The caller gets the record as it was loaded, with its id.
    m_result = m_given;
    QDialog::accept();
}
