/*
 * Builds the Print Calendar dialog from the stored PrintSettings. Six item boxes sit in a
 * two-column grid with the centring box under them, next to a column of four buttons. Store builds
 * a new PrintSettings from the boxes' current states rather than editing the one read at
 * construction. Print and Preview go through Choose, which stores the boxes and then ends exec()
 * with the matching Choice value. Printer stores them and runs the caller's callback while the
 * dialog stays open.
 */
#include "dlgprintcalsetup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "display/printsettings.h"

namespace {

// The object name lets the box be found by name, as with every other widget the dialog names.
QCheckBox *Box(QWidget *parent, const char *text, const char *name, bool checked)
{
    auto *box = new QCheckBox(QLatin1String(text), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

QPushButton *Button(QWidget *parent, const char *text, const char *name)
{
    auto *button = new QPushButton(QLatin1String(text), parent);
    button->setObjectName(QLatin1String(name));
    // With auto-default off, a button that gets focus does not take over the Enter key, so Enter
    // stays on Print, which is made the default below.
    button->setAutoDefault(false);
    return button;
}

} // namespace

DlgPrintCalSetup::DlgPrintCalSetup(std::function<void()> printerSetup, QWidget *parent)
    : QDialog(parent)
    , m_printerSetup(std::move(printerSetup))
{
    setObjectName(QStringLiteral("dlgPrintCalSetup"));
    setWindowTitle(QStringLiteral("Print Calendar"));
    // Each box starts from the switches last stored.
    const PrintSettings settings = PrintSettings::Read();
    m_weather = Box(this, "Weather Forecasts", "weather", settings.weather);
    m_moon = Box(this, "Moon Phases", "moon", settings.moon);
    m_events = Box(this, "Events", "events", settings.events);
    m_eventIcons = Box(this, "Event Icons", "eventIcons", settings.eventIcons);
    m_notes = Box(this, "Notes", "notes", settings.notes);
    m_reminders = Box(this, "Reminders", "reminders", settings.reminders);
    m_center = Box(this, "Center calendar on page", "center", settings.center);

    // Three rows by two columns hold the six item boxes in pairs. The centring box goes outside
    // the grid, under a small gap.
    auto *items = new QGridLayout;
    items->addWidget(m_weather, 0, 0);
    items->addWidget(m_moon, 0, 1);
    items->addWidget(m_events, 1, 0);
    items->addWidget(m_eventIcons, 1, 1);
    items->addWidget(m_notes, 2, 0);
    items->addWidget(m_reminders, 2, 1);

    auto *left = new QVBoxLayout;
    auto *text = new QLabel(QStringLiteral("Print the following calendar items:"), this);
    text->setObjectName(QStringLiteral("text"));
    left->addWidget(text);
    left->addLayout(items);
    left->addSpacing(8);
    left->addWidget(m_center);
    left->addStretch(1);

    QPushButton *print = Button(this, "Print...", "print");
    print->setDefault(true);
    QPushButton *preview = Button(this, "Preview...", "preview");
    QPushButton *printer = Button(this, "Printer...", "printer");
    QPushButton *close = Button(this, "Close", "close");
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {print, preview, printer, close})
        buttons->addWidget(button);
    buttons->addStretch(1);

    // Stretch factor 1 gives the left column any spare width. SetFixedSize then holds the dialog
    // at its layout's size hint, so the user cannot resize it.
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(print, &QPushButton::clicked, this, [this] { Choose(PrintChosen); });
    connect(preview, &QPushButton::clicked, this, [this] { Choose(PreviewChosen); });
    connect(printer, &QPushButton::clicked, this, [this] {
        // The boxes are stored before the setup runs, so they are kept even if the dialog is later
        // left through Close, which stores nothing.
        Store();
        if (m_printerSetup)
            m_printerSetup();
    });
    // reject makes exec() return 0, the value of Closed.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void DlgPrintCalSetup::Store()
{
    PrintSettings settings;
    settings.weather = m_weather->isChecked();
    settings.moon = m_moon->isChecked();
    settings.events = m_events->isChecked();
    settings.eventIcons = m_eventIcons->isChecked();
    settings.notes = m_notes->isChecked();
    settings.reminders = m_reminders->isChecked();
    settings.center = m_center->isChecked();
    settings.Store();
}

void DlgPrintCalSetup::Choose(Choice choice)
{
    Store();
    // done ends exec() with the choice's integer, 1 for PrintChosen or 2 for PreviewChosen.
    // Because Store runs first, the boxes are kept whichever of the two is chosen.
    done(choice);
}
