/*
 * Builds the "Tray Icon::Tray Tips" page: eleven check boxes, a format editor, an example label
 * and a character counter. Ticking any box rebuilds the whole format through
 * TrayTip::FormatFromBoxes. Editing the text re-renders the example through RefreshExample, which
 * also runs after each rebuilt format because setPlainText emits textChanged. apply stores only
 * the format text; the boxes are just a way to write it.
 */
#include "ui/pageoptionstraytips.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/appsettings.h"
#include "weather/traytip.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"

namespace {

const QString TrayIcon = QStringLiteral("TrayIcon");
const QString TipFormat = QStringLiteral("TipFormat");

// The boxes in the order of TrayTip::Boxes.
constexpr std::array<bool TrayTip::Boxes::*, PageOptionsTrayTips::BoxCount> Members = {
    &TrayTip::Boxes::temperature, &TrayTip::Boxes::feelsLike, &TrayTip::Boxes::conditions,
    &TrayTip::Boxes::humidity,    &TrayTip::Boxes::barometer, &TrayTip::Boxes::visibility,
    &TrayTip::Boxes::uvIndex,     &TrayTip::Boxes::dewPoint,  &TrayTip::Boxes::wind,
    &TrayTip::Boxes::sun,         &TrayTip::Boxes::location,
};

// Without a running feed, the example is rendered from default-constructed values.
TrayTipValues ProgramValues()
{
    if (!WeatherFeeds::exists())
        return {};
    return TrayTipValues::fromDocument(WeatherFeeds::instance().weatherData().document());
}

} // namespace

PageOptionsTrayTips::PageOptionsTrayTips(QWidget *parent)
    : PageOptionsTrayTips(ProgramValues(), parent)
{}

// The values are copied into m_values once, so the example does not follow later weather updates.
PageOptionsTrayTips::PageOptionsTrayTips(const TrayTipValues &values, QWidget *parent)
    : PageOptions(QStringLiteral("Tray Icon::Tray Tips"), parent)
    , m_values(values)
{
    Build();
}

void PageOptionsTrayTips::Build()
{
    const char *texts[] = {"Temperature", "Feels Like",   "Conditions", "Humidity",
                           "Barometer",   "Visibility",   "UV Index",   "Dew Point",
                           "Wind",        "Sun Rise/Set", "Location"};
    const QString tip =
        QStringLiteral("The information to display when you hover your mouse over the tray icon.");
    auto *grid = new QGridLayout;
    for (int i = 0; i < BoxCount; ++i) {
        auto *box = new QCheckBox(QString::fromLatin1(texts[i]), this);
        box->setObjectName(QStringLiteral("tipBox%1").arg(i));
        box->setToolTip(tip);
        connect(box, &QCheckBox::clicked, this, &PageOptionsTrayTips::BoxesClicked);
        // Three boxes per row; for example, box index 4 lands in row 1, column 1.
        grid->addWidget(box, i / 3, i % 3);
        m_boxes[size_t(i)] = box;
    }
    column()->addLayout(grid);

    m_format = new QPlainTextEdit(this);
    m_format->setObjectName(QStringLiteral("tipFormat"));
    m_format->setToolTip(
        QStringLiteral("Allows you to fine-tune the text and format of the tooltip text"));
    m_format->setFixedHeight(m_format->fontMetrics().lineSpacing() * 3 + 12);
    column()->addWidget(m_format);

    m_example = new QLabel(this);
    m_example->setObjectName(QStringLiteral("tipExample"));
    m_example->setToolTip(
        QStringLiteral("Uses current weather data to display what the tooltip would display"));
    m_example->setFrameShape(QFrame::StyledPanel);
    m_example->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_example->setTextFormat(Qt::PlainText);
    m_example->setMinimumHeight(m_example->fontMetrics().lineSpacing() * 4 + 8);
    column()->addWidget(m_example);

    auto *counterRow = new QHBoxLayout;
    counterRow->addStretch(1);
    counterRow->addWidget(new QLabel(QStringLiteral("Estimated Characters:"), this));
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("tipCounter"));
    m_counter->setToolTip(QStringLiteral("Estimated/Max number of characters; actual number "
                                         "depends on weather data"));
    counterRow->addWidget(m_counter);
    column()->addLayout(counterRow);
    column()->addStretch(1);

    const QString stored =
        AppSettings::instance().GetString(TrayIcon, TipFormat, TrayTip::DefaultFormat());
    m_format->setPlainText(stored);
    // The boxes are derived from the stored format, so a hand-edited format ticks only what
    // TrayTip::BoxesFromFormat recognises in it.
    const TrayTip::Boxes ticked = TrayTip::BoxesFromFormat(stored);
    for (int i = 0; i < BoxCount; ++i)
        m_boxes[size_t(i)]->setChecked(ticked.*Members[size_t(i)]);
    RefreshExample();
    // This is connected after the initial setPlainText, so loading causes no extra refresh;
    // RefreshExample is called once directly instead.
    connect(m_format, &QPlainTextEdit::textChanged, this, &PageOptionsTrayTips::RefreshExample);
}

QString PageOptionsTrayTips::format() const
{
    return m_format->toPlainText();
}

void PageOptionsTrayTips::BoxesClicked()
{
    TrayTip::Boxes boxes;
    for (int i = 0; i < BoxCount; ++i)
        boxes.*Members[size_t(i)] = m_boxes[size_t(i)]->isChecked();
    // Replaces any hand edits with the format built from the boxes.
    m_format->setPlainText(TrayTip::FormatFromBoxes(boxes));
}

void PageOptionsTrayTips::RefreshExample()
{
    // The tip as the tray would show it, line breaks and all.
    const QString text = TrayTip::tipText(format(), m_values);
    // Carriage returns are removed only for the label. The counter below counts the unstripped
    // text, so a CR LF line break counts as two characters.
    m_example->setText(QString(text).remove(QLatin1Char('\r')));
    m_counter->setText(QStringLiteral("%1 / %2").arg(text.size()).arg(TrayTip::Capacity));
}

void PageOptionsTrayTips::apply()
{
    noteWrite(AppSettings::instance().SetString(TrayIcon, TipFormat, format()));
}
