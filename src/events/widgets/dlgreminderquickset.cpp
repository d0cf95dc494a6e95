/*
 * Sets a one-time reminder either as an hours-and-minutes offset from now or as a time of day, and
 * keeps the two in step. TimeChanged turns a time into an offset through ReminderMaker::OffsetTo;
 * OffsetChanged turns an offset into a time through ReminderMaker::Moment. Each one blocks the
 * other side's signals so the update does not echo back. A single-shot timer, re-armed by every
 * Refresh, wakes the dialog each minute to redraw the clock and recompute the offset. accept()
 * takes m_moment from the offset when OK is pressed, records the sound as recent, and stores a
 * reminder only in the store mode of the parameterless constructor.
 */
#include "dlgreminderquickset.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/clock.h"
#include "app/notifications.h"
#include "events/datetimetext.h"
#include "events/remindermaker.h"
#include "events/reminderschedule.h"
#include "events/remindersettings.h"
#include "events/widgets/ctrlsoundpicker.h"
#include "events/widgets/reminderwidgets.h"

// The quick-reminder command starts with no text, the default sound and the clock's current time,
// and passes true so that OK stores the reminder.
DlgReminderQuickSet::DlgReminderQuickSet(QWidget *parent)
    : DlgReminderQuickSet(QString(), ReminderSettings::DefaultSound(),
                          Clock::instance().nowLocal().time(), true, parent)
{}

DlgReminderQuickSet::DlgReminderQuickSet(const QString &text, const QString &sound,
                                         const QTime &time, QWidget *parent)
    : DlgReminderQuickSet(text, sound, time, false, parent)
{}

DlgReminderQuickSet::DlgReminderQuickSet(const QString &text, const QString &sound,
                                         const QTime &time, bool store, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_text(new QLineEdit(this))
    , m_hours(new QSpinBox(this))
    , m_minutes(new QSpinBox(this))
    , m_time(ReminderWidgets::MakeTimeEdit(this))
    , m_now(new QLabel(this))
    , m_day(new QLabel(this))
    , m_sound(new CtrlSoundPicker(this))
    , m_timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Reminder: Quick Set"));
    setObjectName(QStringLiteral("dlgReminderQuickSet"));

    m_text->setObjectName(QStringLiteral("descriptionEdit"));
    m_text->setMaxLength(ReminderWidgets::MaxTextLength);
    m_text->setText(text);
    m_hours->setObjectName(QStringLiteral("hoursSpin"));
    // Neither spin box is limited to a clock range, so an entry such as 0 hours 90 minutes stays
    // as typed and goes to Moment unchanged.
    m_hours->setRange(0, 999);
    m_minutes->setObjectName(QStringLiteral("minutesSpin"));
    m_minutes->setRange(0, 999);
    m_time->setObjectName(QStringLiteral("timeEdit"));
    m_now->setObjectName(QStringLiteral("currentTimeLabel"));
    m_day->setObjectName(QStringLiteral("dayLabel"));
    QFont bold = m_day->font();
    bold.setBold(true);
    m_day->setFont(bold);
    m_sound->setObjectName(QStringLiteral("soundPicker"));
    m_sound->setRecent(ReminderSettings::Sounds());
    m_sound->setPath(sound);

    auto *relative = new QGroupBox(QStringLiteral("Relative Time"), this);
    auto *relativeRow = new QHBoxLayout(relative);
    auto *hoursLabel = new QLabel(QStringLiteral("&Hours:"), relative);
    hoursLabel->setBuddy(m_hours);
    auto *minutesLabel = new QLabel(QStringLiteral("&Minutes:"), relative);
    minutesLabel->setBuddy(m_minutes);
    relativeRow->addWidget(hoursLabel);
    relativeRow->addWidget(m_hours);
    relativeRow->addSpacing(16);
    relativeRow->addWidget(minutesLabel);
    relativeRow->addWidget(m_minutes);
    relativeRow->addStretch(1);

    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(m_time);
    timeRow->addSpacing(16);
    timeRow->addWidget(new QLabel(QStringLiteral("Current Time:"), this));
    timeRow->addWidget(m_now);
    timeRow->addStretch(1);

    auto *timeLabel = new QLabel(QStringLiteral("&Time:"), this);
    timeLabel->setBuddy(m_time);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Description:"), m_text);
    form->addRow(relative);
    form->addRow(timeLabel, timeRow);
    form->addRow(QString(), m_day);
    form->addRow(QStringLiteral("&Sound:"), m_sound);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(buttons);

    setTabOrder(m_text, m_hours);
    setTabOrder(m_hours, m_minutes);
    setTabOrder(m_minutes, m_time);
    setTabOrder(m_time, m_sound->comboBox());
    setTabOrder(m_sound->comboBox(), m_sound->browseButton());
    setTabOrder(m_sound->browseButton(), m_sound->playButton());
    setTabOrder(m_sound->playButton(), m_ok);

    // Any edit to the text only re-checks whether OK may be enabled; the two time paths below also
    // re-check it at their end.
    connect(m_text, &QLineEdit::textChanged, this, &DlgReminderQuickSet::UpdateState);
    connect(m_hours, &QSpinBox::valueChanged, this, &DlgReminderQuickSet::OffsetChanged);
    connect(m_minutes, &QSpinBox::valueChanged, this, &DlgReminderQuickSet::OffsetChanged);
    connect(m_time, &QTimeEdit::timeChanged, this, &DlgReminderQuickSet::TimeChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgReminderQuickSet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgReminderQuickSet::reject);
    m_timer->setObjectName(QStringLiteral("minuteTimer"));
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &DlgReminderQuickSet::Refresh);

    // Seconds are dropped so that the time box and the offset both count whole minutes.
    m_time->setTime(QTime(time.hour(), time.minute()));
    // Called directly because setTime emits timeChanged only when the time actually changes. This
    // call makes sure the offset and the OK state are set even if the edit already held this time.
    TimeChanged(m_time->time());
    // Fills the current-time label and arms the timer for the first time; without this call the
    // minute tick would never start.
    Refresh();
    m_text->setFocus();
    m_text->selectAll();
}

QString DlgReminderQuickSet::text() const
{
    return m_text->text();
}

QString DlgReminderQuickSet::sound() const
{
    return m_sound->path();
}

void DlgReminderQuickSet::TimeChanged(const QTime &time)
{
    const ReminderMaker::Offset offset = ReminderMaker::OffsetTo(time);
    // Without the blockers, each setValue would fire OffsetChanged, which would rebuild the time
    // from the offset and could move the time the user just typed.
    const QSignalBlocker blockHours(m_hours);
    const QSignalBlocker blockMinutes(m_minutes);
    m_hours->setValue(offset.hours);
    m_minutes->setValue(offset.minutes);
    UpdateState();
}

void DlgReminderQuickSet::OffsetChanged()
{
    const CalDateTime moment = ReminderMaker::Moment(m_hours->value(), m_minutes->value());
    // Blocking the time edit stops TimeChanged from running and overwriting the offset the user is
    // typing.
    const QSignalBlocker block(m_time);
    m_time->setTime(QTime(moment.hour, moment.minute));
    UpdateState();
}

void DlgReminderQuickSet::Refresh()
{
    const CalDateTime now = CalDateTime::Now();
    // Written as the time box writes it, so the two times beside each other read alike.
    m_now->setText(DateTimeText::TimeOfDayText(
        now.hour, now.minute, -1,
        DateTimeText::ClockStyle::FromTimeFormat(m_time->displayFormat())));
    // A reminder set for a time of day stays at that time as the clock moves on; with none set
    // yet the time of day follows the clock.
    if (m_hours->value() != 0 || m_minutes->value() != 0) {
        // The time of day stays as chosen and the offset is recomputed from it against the new
        // current time.
        TimeChanged(m_time->time());
    } else {
        const QSignalBlocker block(m_time);
        // With a zero offset, the box just takes the clock's current time; blocking it keeps the
        // offset at zero.
        m_time->setTime(QTime(now.hour, now.minute));
    }
    UpdateState();
    ArmTimer();
}

void DlgReminderQuickSet::ArmTimer()
{
    // The timer is single-shot and the delay is recomputed from the clock on every arm, so each
    // tick lands one second past a minute without drifting.
    m_timer->start(int(Clock::instance().msecsToSecondPastMinute(1)));
}

void DlgReminderQuickSet::UpdateState()
{
    // A zero offset means "now", which OK does not accept.
    const bool someTime = m_hours->value() != 0 || m_minutes->value() != 0;
    m_ok->setEnabled(!m_text->text().isEmpty() && someTime);
    // The day label uses the same Moment computation as accept(), so it names the day the reminder
    // will actually be stored for.
    const CalDateTime moment = ReminderMaker::Moment(m_hours->value(), m_minutes->value());
    m_day->setText(ReminderMaker::DayText(moment));
}

void DlgReminderQuickSet::accept()
{
    // Return can reach accept() while OK is disabled; this guard keeps that route from storing an
    // empty or zero-offset reminder.
    if (!m_ok->isEnabled())
        return;
    // The moment is taken at the press rather than at the last tick, so a dialog left open still
    // counts the offset from the time OK is pressed.
    m_moment = ReminderMaker::Moment(m_hours->value(), m_minutes->value());
    ReminderSettings::AddSound(sound());
    if (m_store) {
        ReminderRecord reminder = ReminderMaker::QuickReminder(text(), sound(), m_moment);
        // DataChanged is posted only when Add reports success.
        if (ReminderSchedule::instance().Add(reminder))
            Notifications::instance().post(Notify::DataChanged);
    }
    QDialog::accept();
}
