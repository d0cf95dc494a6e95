/*
 * Builds the alert for a due reminder and records in m_outcome how it was closed, for the caller
 * to read after exec. Snooze adds a one-time reminder made by ReminderMaker to the schedule and
 * keeps the chosen minutes as the next default; Open Tovalo only sets its outcome and accepts;
 * Dismiss rejects, leaving Dismissed. Each close passes through done, which saves the geometry
 * that the constructor restores next time. The mode decides focus: only FromBalloon activates the
 * window, in showEvent.
 */
#include "dlgreminderalert.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include "app/appconstants.h"
#include "app/notifications.h"
#include "app/settingsfile.h"
#include "app/widgets/windowplacer.h"
#include "app/windowplacement.h"
#include "events/remindermaker.h"
#include "events/reminderschedule.h"
#include "events/remindersettings.h"

DlgReminderAlert::DlgReminderAlert(Mode mode, const ReminderRecord &reminder, QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_reminder(reminder)
    , m_text(new QLabel(reminder.text, this))
    , m_minutes(new QSpinBox(this))
{
    setWindowTitle(QString::fromLatin1(AppTitle) + QStringLiteral(" Reminder"));
    setObjectName(QStringLiteral("dlgReminderAlert"));

    auto *icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);

    m_text->setObjectName(QStringLiteral("reminderText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setMinimumWidth(300);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont large = m_text->font();
    large.setPointSizeF(large.pointSizeF() * 1.25);
    large.setBold(true);
    m_text->setFont(large);

    m_minutes->setObjectName(QStringLiteral("snoozeSpin"));
    m_minutes->setRange(1, 1440);
    // The delay is saved as the spin box's text (see Snooze) and turned back into a number here;
    // setValue clamps it to 1..1440.
    m_minutes->setValue(DecimalPrefix(ReminderSettings::Delay()));
    auto *snoozeLabel = new QLabel(QStringLiteral("Snooze: Remind me again in "), this);
    snoozeLabel->setBuddy(m_minutes);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *snooze =
        buttons->addButton(QStringLiteral("&Snooze"), QDialogButtonBox::AcceptRole);
    snooze->setObjectName(QStringLiteral("snoozeButton"));
    snooze->setDefault(true);
    QPushButton *open =
        buttons->addButton(QStringLiteral("&Open Tovalo"), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("openButton"));
    QPushButton *dismiss =
        buttons->addButton(QStringLiteral("&Dismiss"), QDialogButtonBox::RejectRole);
    dismiss->setObjectName(QStringLiteral("dismissButton"));

    auto *message = new QHBoxLayout;
    message->addWidget(icon, 0, Qt::AlignTop);
    message->addSpacing(8);
    message->addWidget(m_text, 1);

    auto *snoozeRow = new QHBoxLayout;
    snoozeRow->addWidget(snoozeLabel);
    snoozeRow->addWidget(m_minutes);
    snoozeRow->addWidget(new QLabel(QStringLiteral("minutes"), this));
    snoozeRow->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(message, 1);
    layout->addSpacing(8);
    layout->addLayout(snoozeRow);
    layout->addWidget(buttons);

    setTabOrder(m_minutes, snooze);
    setTabOrder(snooze, open);
    setTabOrder(open, dismiss);

    connect(snooze, &QPushButton::clicked, this, &DlgReminderAlert::Snooze);
    connect(open, &QPushButton::clicked, this, &DlgReminderAlert::OpenMainWindow);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgReminderAlert::reject);

    // Whatever the user is typing elsewhere goes on; a balloon click asked for this window.
    setAttribute(Qt::WA_ShowWithoutActivating, mode == FromMinuteCheck);
    resize(sizeHint().expandedTo(QSize(380, 0)));
    // When Parse gives no placement, the window keeps the size set above and the position Qt
    // chooses.
    const auto placement = WindowPlacement::Parse(ReminderSettings::Window());
    // A place on a screen that is gone would hide the alert.
    if (placement && QGuiApplication::screenAt(placement->normal.center()))
        setGeometry(placement->normal);
    // Focus starts on the minutes so they can be typed at once, and Enter then triggers the
    // default Snooze button.
    m_minutes->setFocus();
}

void DlgReminderAlert::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Raising after the base handler brings the alert above other windows in both modes;
    // activation, which moves the keyboard focus, happens only for a balloon click.
    raise();
    if (m_mode == FromBalloon)
        activateWindow();
}

void DlgReminderAlert::Snooze()
{
    // The snoozed reminder takes the text as shown in the label.
    ReminderRecord snoozed = ReminderMaker::Snooze(m_reminder, m_text->text(), m_minutes->value());
    // DataChanged is posted only when Add succeeds; the alert closes as Snoozed either way.
    if (ReminderSchedule::instance().Add(snoozed))
        Notifications::instance().post(Notify::DataChanged);
    // Saved before closing so the next alert opens with these minutes.
    ReminderSettings::SetDelay(m_minutes->text());
    m_outcome = Outcome::Snoozed;
    accept();
}

void DlgReminderAlert::OpenMainWindow()
{
    m_outcome = Outcome::OpenMainWindow;
    accept();
}

void DlgReminderAlert::done(int result)
{
    // Captured before the base class closes the window.
    ReminderSettings::SetWindow(WindowPlacer::Capture(*this));
    QDialog::done(result);
}
