/*
 * Implements a go-to-date dialog, deleted on close, in which a month calendar and month, day and
 * year fields show the same date. A change on either side updates the other, and m_filling keeps
 * that update from feeding back. A single-shot timer then posts the selected date as a GoToDate
 * notification, so quick changes in a row end in one post after the delay; Today posts at once.
 */
#include "ui/dlggotodate.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/appconstants.h"
#include "app/caldate.h"
#include "app/notifications.h"
#include "events/datetimetext.h"

DlgGoToDate::DlgGoToDate(const QDate &start, QWidget *parent)
    : QDialog(parent)
    , m_calendar(new QCalendarWidget(this))
    , m_month(new QComboBox(this))
    , m_day(new QSpinBox(this))
    , m_year(new QSpinBox(this))
{
    setObjectName(QStringLiteral("dlgGoToDate"));
    setWindowTitle(QStringLiteral("Go to date"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_calendar->setObjectName(QStringLiteral("monthCalendar"));
    m_calendar->setGridVisible(true);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The calendar and the year box both stop at FirstYear and LastYear, so no date outside that
    // span can be selected.
    m_calendar->setDateRange(QDate(FirstYear, 1, 1), QDate(LastYear, 12, 31));
    m_month->setObjectName(QStringLiteral("month"));
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(DateTimeText::MonthName(month));
    m_day->setObjectName(QStringLiteral("day"));
    // The day box allows 31 in every month; onFieldChanged clamps it to the month's length.
    m_day->setRange(1, 31);
    m_year->setObjectName(QStringLiteral("year"));
    m_year->setRange(FirstYear, LastYear);

    auto *fields = new QHBoxLayout;
    fields->addWidget(m_month, 1);
    fields->addWidget(m_day);
    fields->addWidget(m_year);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *today = buttons->addButton(QStringLiteral("Today"), QDialogButtonBox::ActionRole);
    today->setObjectName(QStringLiteral("today"));
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("close"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // Nothing in it grows: the window keeps its size, without a maximise box.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_follow.setSingleShot(true);
    connect(&m_follow, &QTimer::timeout, this, &DlgGoToDate::post);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &DlgGoToDate::onCalendarChanged);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &DlgGoToDate::onPageChanged);
    connect(m_month, &QComboBox::currentIndexChanged, this, &DlgGoToDate::onFieldChanged);
    connect(m_day, &QSpinBox::valueChanged, this, &DlgGoToDate::onFieldChanged);
    connect(m_year, &QSpinBox::valueChanged, this, &DlgGoToDate::onFieldChanged);
    connect(today, &QPushButton::clicked, this, &DlgGoToDate::onToday);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // An invalid start date falls back to today.
    const QDate first = start.isValid() ? start : CalDate::Today().ToQDate();
    {
        // Blocking signals keeps the first selection from starting a post; fillFields below fills
        // the fields without one.
        const QSignalBlocker blocker(m_calendar);
        m_calendar->setSelectedDate(first);
    }
    fillFields(m_calendar->selectedDate());
}

QDate DlgGoToDate::date() const
{
    return m_calendar->selectedDate();
}

QDate DlgGoToDate::FromParameters(qint64 wparam, qint64 lparam)
{
    // The year comes from wparam, the month from the low 16 bits of lparam and the day from the
    // next 16 bits, so lparam 0x000F0003 gives month 3, day 15.
    return QDate(int(wparam), int(lparam & 0xffff), int((lparam >> 16) & 0xffff));
}

void DlgGoToDate::fillFields(const QDate &day)
{
    // While the flag is set, the fields' change signals return early instead of moving the
    // calendar back.
    m_filling = true;
    m_month->setCurrentIndex(day.month() - 1);
    m_day->setValue(day.day());
    m_year->setValue(day.year());
    m_filling = false;
}

void DlgGoToDate::onCalendarChanged()
{
    if (m_filling)
        return;
    fillFields(m_calendar->selectedDate());
    startFollow(FollowDelayMs);
}

void DlgGoToDate::onPageChanged(int year, int month)
{
    if (m_filling)
        return;
    const QDate selected = m_calendar->selectedDate();
    // Paging to the month that already holds the selection changes nothing.
    if (selected.year() == year && selected.month() == month)
        return;
    // The shown month alone would leave the fields and the calendar behind; the selection
    // change fills them.
    const int day = std::min(selected.day(), QDate(year, month, 1).daysInMonth());
    m_calendar->setSelectedDate(QDate(year, month, day));
}

void DlgGoToDate::onFieldChanged()
{
    if (m_filling)
        return;
    const int month = m_month->currentIndex() + 1;
    const int year = m_year->value();
    // A day the month does not have (the 31st of April) goes to the month's last day.
    const int day = std::min(m_day->value(), QDate(year, month, 1).daysInMonth());
    // The flag stops onCalendarChanged from refilling the fields, so a clamped day stays as typed
    // in the day box.
    m_filling = true;
    m_calendar->setSelectedDate(QDate(year, month, day));
    m_filling = false;
    startFollow(FollowDelayMs);
}

void DlgGoToDate::onToday()
{
    // The flag suppresses onCalendarChanged, so the fields are filled explicitly here and the post
    // starts with no delay.
    m_filling = true;
    m_calendar->setSelectedDate(CalDate::Today().ToQDate());
    m_filling = false;
    fillFields(m_calendar->selectedDate());
    startFollow(0);
}

void DlgGoToDate::startFollow(int delayMs)
{
    // Restarting the single-shot timer drops any pending post, so only the last change within the
    // delay is posted.
    m_follow.start(delayMs);
}

void DlgGoToDate::post()
{
    // Stops any pending timeout, so a date posted here is not posted again by the timer.
    m_follow.stop();
    const QDate day = m_calendar->selectedDate();
    Notifications::instance().post(Notify::GoToDate, day.year(), DayParameter(day));
}
