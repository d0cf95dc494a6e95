/*
 * Builds the navigation pane: view buttons, a clock, and a weather summary with the alert, icon,
 * conditions, temperature, summary lines chosen in the settings and the provider credit. The
 * buttons select a view by emitting viewRequested. While the pane is visible and its window not
 * minimised, a one-second timer drives the clock. Otherwise a single-shot timer fires just after
 * midnight, so dayChanged and the month theme still follow the date. RefreshWeather re-reads
 * everything from the weather feeds. ApplyTheme sets colours and the background and then
 * refreshes. FitAlertLabel shrinks the alert font to the pane's width, and paintEvent draws the
 * background picture and a shade behind the visible summary.
 */
#include "viewnavigation.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include "app/appsettings.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/shell.h"
#include "display/colourslots.h"
#include "display/displayfont.h"
#include "display/themedata.h"
#include "display/themeselector.h"
#include "display/widgets/ctrlclock.h"
#include "ui/navbutton.h"
#include "weather/clockstyle.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"
#include "weather/weathericonset.h"
#include "weather/weatherlinks.h"
#include "weather/weathersource.h"
#include "weather/weathertext.h"
#include "weather/weatherupdater.h"

namespace {

constexpr int Margin = 6;
constexpr int Spacing = 6;
// Alpha of the summary shade, out of 255.
constexpr int PanelAlpha = 0x70;

const QString CustomUI = QStringLiteral("CustomUI");
const QString Weather = QStringLiteral("Weather");

// A string from the settings, or `def` when the key is absent.
QString Setting(const QString &section, const char *key, const char *def)
{
    return AppSettings::instance().GetString(section, QLatin1String(key), QLatin1String(def));
}

// The current weather record, or none before the feeds exist.
const WeatherData *CurrentWeather()
{
    return WeatherFeeds::exists() ? &WeatherFeeds::instance().weatherData() : nullptr;
}

// The live source without a provider site of the deployment's: its data are credited to
// Open-Meteo, linked.
bool LiveCredit()
{
    return WeatherSource::IsLive() && WeatherLinks::ProviderSite().isEmpty();
}

QString Plain(const QString &providerText)
{
    return WeatherText::decodeEntities(providerText);
}

// Plain text with word wrap, so provider text is never read as markup and long values break onto
// further lines.
QLabel *MakeLabel(QWidget *parent, const char *name, Qt::Alignment align = Qt::AlignHCenter)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(align | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

ViewNavigation::ViewNavigation(QWidget *parent)
    : QWidget(parent)
    , m_lastDay(CalDate::Today())
{
    setObjectName(QStringLiteral("viewNavigation"));
    setMinimumWidth(140);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(Spacing);

    BuildButtons();
    for (NavButton *button : m_buttons)
        layout->addWidget(button);

    m_clock = new CtrlClock(this);
    m_clock->setFixedHeight(ClockHeight);
    m_clock->Set24Hour(!ClockStyle::system().twelveHour);
    m_clock->SetTime(Clock::instance().nowLocal().time());
    layout->addWidget(m_clock);

    m_updateButton = new QPushButton(QStringLiteral("Update Weather"), this);
    m_updateButton->setObjectName(QStringLiteral("updateWeatherButton"));
    m_updateButton->hide();
    connect(m_updateButton, &QPushButton::clicked, this, &ViewNavigation::UpdateWeather);

    m_alert = MakeLabel(this, "alertLabel");
    // Clicks on the alert are caught in eventFilter and open the alert page.
    m_alert->installEventFilter(this);
    layout->addWidget(m_alert);

    m_picture = MakeLabel(this, "weatherPicture");
    // The icon is a picture only; wrapping would not help it.
    m_picture->setWordWrap(false);
    layout->addWidget(m_picture);
    m_conditions = MakeLabel(this, "conditions");
    QFont bold = m_conditions->font();
    bold.setBold(true);
    m_conditions->setFont(bold);
    layout->addWidget(m_conditions);
    m_temperature = MakeLabel(this, "temperature");
    m_temperature->setFont(DisplayFont::Make(QStringLiteral("Arial"), 13, true));
    layout->addWidget(m_temperature);
    // The lines are named summaryLine1, summaryLine2 and onward, so a style sheet can reach each
    // one.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const QByteArray name = "summaryLine" + QByteArray::number(int(i) + 1);
        m_lines[i] = MakeLabel(this, name.constData(), Qt::AlignLeft);
        m_lines[i]->setIndent(6);
        layout->addWidget(m_lines[i]);
    }

    m_logo = MakeLabel(this, "providerLogo");
    m_logo->setCursor(Qt::PointingHandCursor);
    m_logo->installEventFilter(this);
    layout->addWidget(m_logo);
    m_providedBy = MakeLabel(this, "providedBy");
    m_providedBy->setText(QStringLiteral("Weather data provided by"));
    layout->addWidget(m_providedBy);
    m_provider = MakeLabel(this, "providerLink");
    m_provider->setTextFormat(Qt::RichText);
    m_provider->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_provider, &QLabel::linkActivated, this, &ViewNavigation::OpenProviderPage);
    layout->addWidget(m_provider);
    layout->addStretch(1);

    // ApplyTheme touches the alert, clock and buttons, so it runs only after all of them exist.
    ApplyTheme();
    RefreshWeather();

    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, &ViewNavigation::Tick);
    // The day timer is single-shot. Its handler calls FollowVisibility, which arms it again while
    // the pane stays unseen.
    m_dayTimer.setSingleShot(true);
    connect(&m_dayTimer, &QTimer::timeout, this, [this] {
        Tick();
        FollowVisibility();
    });
    // At construction the pane is not yet visible, so this starts the day timer rather than the
    // clock.
    FollowVisibility();
    // The zero-delay Tick runs once control is back in the event loop, after the constructor has
    // returned.
    QTimer::singleShot(0, this, &ViewNavigation::Tick);
    RestartWeatherTimer();
}

void ViewNavigation::BuildButtons()
{
    const struct
    {
        const char *caption;
        const char *name;
        NavButton::Picture picture;
    } buttons[] = {
        {"Calendar", "calendarButton", NavButton::CalendarPicture},
        {"Weather", "weatherButton", NavButton::WeatherPicture},
        {"Reminders", "remindersButton", NavButton::RemindersPicture},
        {"Todo", "todoButton", NavButton::TodoPicture},
    };
    // The same index runs over the table above and m_buttons; the current view's button starts
    // checked.
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        auto *button = new NavButton(QLatin1String(buttons[i].caption), buttons[i].picture, this);
        button->setObjectName(QLatin1String(buttons[i].name));
        button->setChecked(i == m_currentView);
        // A click on the current view's button leaves it pressed and does nothing.
        connect(button, &QAbstractButton::clicked, this, [this, i, button] {
            button->setChecked(i == m_currentView);
            ShowView(i);
        });
        m_buttons[size_t(i)] = button;
    }
}

void ViewNavigation::ShowView(int index)
{
    // Out-of-range indices and the current view change nothing and emit nothing.
    if (index < 0 || index >= int(m_buttons.size()) || index == m_currentView)
        return;
    m_currentView = index;
    for (int i = 0; i < int(m_buttons.size()); ++i)
        m_buttons[size_t(i)]->setChecked(i == index);
    emit viewRequested(index);
}

void ViewNavigation::UpdateWeather()
{
    weatherUpdater().startUpdate(false);
}

// An empty result means there is no page to link. RefreshWeather then hides the credit, and
// OpenProviderPage does nothing.
QString ViewNavigation::ProviderPageUrl()
{
    // The live source's data are credited to their source, linked.
    if (LiveCredit())
        return QLatin1StringView(WeatherLinks::LiveSite);
    return WeatherLinks::CurrentPageUrl(WeatherLinks::ProviderSite(), Setting(Weather, "LocId", ""),
                                        Setting(Weather, "Metric", "0"));
}

WeatherUpdater &ViewNavigation::weatherUpdater()
{
    // The updater is created on first use and parented to the pane.
    if (!m_updater)
        m_updater = new WeatherUpdater(WeatherFeeds::instance(), this);
    return *m_updater;
}

void ViewNavigation::OpenProviderPage()
{
    const QString url = ProviderPageUrl();
    if (!url.isEmpty())
        Shell::instance().openDocument(url);
}

void ViewNavigation::OpenAlertPage()
{
    const WeatherData *weather = CurrentWeather();
    // The alert URL arrives entity-encoded; it is decoded and trimmed before it is opened.
    const QString url = weather ? Plain(weather->alertUrl()).trimmed() : QString();
    if (!url.isEmpty())
        Shell::instance().openDocument(url);
}

// The setting is matched without case against the table, for example "WIND" gives "Wind: "
// followed by the value. A known word without a value gives a single blank, so the line stays
// shown and keeps its place. An unknown word gives an empty text, which SetLine hides.
QString ViewNavigation::SummaryLine(const QString &setting, const WeatherData *weather)
{
    using Value = QString (WeatherData::*)() const;
    const struct
    {
        const char *word;
        const char *caption;
        Value value;
    } lines[] = {
        {"humidity", "Humidity: ", &WeatherData::humidity},
        {"uv", "UV: ", &WeatherData::uvIndex},
        {"visibility", "Visibility: ", &WeatherData::visibility},
        {"wind", "Wind: ", &WeatherData::wind},
    };
    const QString word = setting.toLower();
    for (const auto &line : lines) {
        if (word != QLatin1String(line.word))
            continue;
        // The table's member pointer calls the matching WeatherData getter.
        const QString value = weather ? Plain((weather->*line.value)()) : QString();
        return value.isEmpty() ? QStringLiteral(" ") : QLatin1String(line.caption) + value;
    }
    return QString();
}

void ViewNavigation::SetLine(QLabel *label, const QString &text)
{
    label->setText(text);
    // An empty text hides the label and disables it, so the layout closes the gap.
    label->setVisible(!text.isEmpty());
    label->setEnabled(!text.isEmpty());
}

void ViewNavigation::RefreshWeather()
{
    const WeatherData *weather = CurrentWeather();

    QImage icon;
    if (weather)
        loadWeatherIcon(icon, weather->iconNumber(), false);
    m_picture->setPixmap(icon.isNull() ? QPixmap() : QPixmap::fromImage(icon));
    m_picture->setVisible(!icon.isNull());

    // The logo name comes without an extension; findExtension picks one, with "png" as the
    // fallback.
    const QString logoPrefix = DataFolder::ProgramFolder() + QStringLiteral("/Images/Logo/") +
                               Setting(QStringLiteral("Logo"), "Logo32", "TWClogo_32px");
    QImage logo;
    logo.load(logoPrefix + u'.' + WeatherIconSet::findExtension(logoPrefix, QStringLiteral("png")));
    m_logo->setPixmap(logo.isNull() ? QPixmap() : QPixmap::fromImage(logo));
    m_logo->setVisible(!logo.isNull());

    SetLine(m_alert, weather ? Plain(weather->alertTitle()) : QString());
    // The hand cursor shows only when there is an alert to click.
    m_alert->setCursor(m_alert->text().isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    SetLine(m_conditions, weather ? Plain(weather->conditionText()) : QString());
    SetLine(m_temperature,
            weather ? Plain(weather->temperature(true, false)).trimmed() : QString());
    const char *keys[] = {"NavLine1", "NavLine2", "NavLine3", "NavLine4"};
    const char *defaults[] = {"Humidity", "UV", "Visibility", "Wind"};
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const QString setting = Setting(CustomUI, keys[i], defaults[i]);
        SetLine(m_lines[i], SummaryLine(setting, weather));
    }

    // There is no credit without a page. The live source without a provider site is credited by
    // LiveName; otherwise the provider's own name is used.
    const QString name = ProviderPageUrl().isEmpty() ? QString()
                         : LiveCredit()              ? QLatin1StringView(WeatherLinks::LiveName)
                                                     : WeatherLinks::ProviderName();
    SetLine(m_provider,
            name.isEmpty()
                ? QString()
                : QStringLiteral("<a href=\"provider\" style=\"color:%1\">"
                                 "%2</a>")
                      .arg(ToQColor(TheTheme().SlotColour(ColourSlot::HiliteColor)).name(),
                           name.toHtmlEscaped()));
    SetLine(m_providedBy, name.isEmpty() ? QString() : QStringLiteral("Weather data provided by"));
    FitAlertLabel();
}

// Tries sizes from AlertLargestPoints downwards and returns the first whose word-wrapped text fits
// the width. Text that does not fit at any tried size, such as one long unbroken word, gets
// AlertSmallestPoints.
int ViewNavigation::AlertPoints(const QString &text, int width)
{
    for (int points = AlertLargestPoints; points > AlertSmallestPoints; --points) {
        const QFontMetrics metrics(DisplayFont::Make(QStringLiteral("Arial"), points));
        // The huge height means only the width can make the text not fit.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
        if (needed.width() <= width)
            return points;
    }
    return AlertSmallestPoints;
}

void ViewNavigation::FitAlertLabel()
{
    const QString text = m_alert->text();
    // Before the layout gives the pane its width there is nothing to fit to; the first resize
    // fits it, before anything is drawn.
    if (text.isEmpty() || !m_sized)
        return;
    // At least 1, so a very narrow pane still gives a positive width to measure against.
    const int width = std::max(1, contentsRect().width() - 2 * Margin);
    // The label's height for its width follows the font, and the layout moves what is below.
    m_alert->setFont(DisplayFont::Make(QStringLiteral("Arial"), AlertPoints(text, width)));
}

void ViewNavigation::RestartWeatherTimer()
{
    weatherUpdater().applyUpdateTime();
}

void ViewNavigation::ApplyTheme()
{
    const ThemeData &theme = TheTheme();
    // Clearing first means a theme without a navigation picture leaves none behind.
    m_background.Clear();
    if (!theme.navImagePath().isEmpty())
        m_background.Load(theme.navImagePath(), Picture::LargestScreen());
    // A width or height of zero or less is read in paintEvent as "up to the picture's edge".
    m_backgroundPart = QRect(theme.navBmpStartX(), theme.navBmpStartY(), theme.navBmpWidth(),
                             theme.navBmpHeight());

    const Colour back = theme.SlotColour(ColourSlot::NavBackColor);
    const Colour text = theme.SlotColour(ColourSlot::NavTextColor);
    const Colour highlight = theme.SlotColour(ColourSlot::HiliteColor);
    QPalette palette = this->palette();
    // A theme colour slot holding NoColour keeps the palette's existing colour.
    if (back != NoColour)
        palette.setColor(QPalette::Window, ToQColor(back));
    if (text != NoColour)
        palette.setColor(QPalette::WindowText, ToQColor(text));
    setPalette(palette);
    // The alert uses a copy of the pane's palette, with only its text colour changed to the severe
    // colour.
    QPalette severe = palette;
    const Colour alert = theme.SlotColour(ColourSlot::SevereColor);
    if (alert != NoColour)
        severe.setColor(QPalette::WindowText, ToQColor(alert));
    m_alert->setPalette(severe);
    for (NavButton *button : m_buttons)
        button->SetColours(back, text, highlight);

    m_clock->SetColours(theme.SlotColour(ColourSlot::ClockColorOn),
                        theme.SlotColour(ColourSlot::ClockColorOff));
    m_clock->MarkDirty();
    RefreshWeather();
    update();
}

void ViewNavigation::Tick()
{
    const QString text = m_clock->TimeText();
    if (text != m_clockText) {
        m_clockText = text;
        m_clock->SetTime(Clock::instance().nowLocal().time());
        m_clock->update();
        emit clockTextChanged();
    }
    const CalDate today = CalDate::Today();
    // Only the day and month are compared to detect a new day.
    if (today.day != m_lastDay.day || today.month != m_lastDay.month) {
        m_lastDay = today;
        emit dayChanged();
        // The new day may bring an event's theme, or the next random one.
        ThemeSelector::instance().ApplyMonthTheme(ThemeSelector::TodayReason);
        update();
    }
}

void ViewNavigation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_background.IsNull()) {
        // The theme's part of the picture, scaled to cover the pane and kept in proportion.
        QRect part = m_backgroundPart;
        // For example, a part starting at x 100 with width 0 on an 800-pixel picture becomes 700
        // wide.
        if (part.width() <= 0)
            part.setWidth(m_background.width() - part.left());
        if (part.height() <= 0)
            part.setHeight(m_background.height() - part.top());
        // The part is clipped to the picture; anything fully outside it draws nothing.
        part &= QRect(0, 0, m_background.width(), m_background.height());
        if (!part.isEmpty()) {
            // The larger of the two ratios covers the pane. For a 140x600 pane and a 200x400 part,
            // the ratios are 0.7 and 1.5, so the part is drawn at 300x600 from the top-left, and
            // the overflow to the right falls outside the pane.
            const double scale =
                std::max(double(width()) / part.width(), double(height()) / part.height());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(0, 0, part.width() * scale, part.height() * scale),
                              m_background.image(), m_background.PixelRect(part));
        }
    }
    // A shade behind the weather summary keeps its texts readable on any picture.
    // Lines holding only their blank (no weather yet) get no shade of their own.
    QRect summary;
    for (const QLabel *child :
         {m_alert, m_picture, m_conditions, m_temperature, m_lines[0], m_lines[1], m_lines[2],
          m_lines[3], m_logo, m_providedBy, m_provider}) {
        // Trimming leaves out lines that hold only their blank placeholder; labels showing only a
        // pixmap still count.
        if (child->isVisible() && (!child->text().trimmed().isEmpty() || !child->pixmap().isNull()))
            summary |= child->geometry();
    }
    if (!summary.isEmpty()) {
        QColor shade = palette().color(QPalette::Window);
        shade.setAlpha(PanelAlpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        // The shade reaches 4 pixels past the summary on each side, with 6-pixel corners.
        painter.drawRoundedRect(QRectF(summary.adjusted(-4, -4, 4, 4)), 6, 6);
    }
}

void ViewNavigation::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // From the first resize on the pane has a width, so FitAlertLabel can measure against it.
    m_sized = true;
    FitAlertLabel();
    m_clock->MarkDirty();
}

void ViewNavigation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Minimising changes the window's state, not this pane's visibility.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        // The top-level window can change when the pane is reparented, so the filter moves to the
        // new window.
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    FollowVisibility();
}

void ViewNavigation::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    FollowVisibility();
}

void ViewNavigation::FollowVisibility()
{
    // A minimised window leaves this widget visible, so both conditions are checked.
    const bool seen = isVisible() && !window()->isMinimized();
    if (seen) {
        m_dayTimer.stop();
        if (!m_clockTimer.isActive()) {
            m_clockTimer.start();
            Tick(); // the clock shows the time of now, not of when it was hidden
        }
        return;
    }
    m_clockTimer.stop();
    const QDateTime now = Clock::instance().nowLocal();
    // One second past the next midnight, so the date has already changed when Tick runs. The wait
    // is clamped to between 1 s and a day. For example, at 22:00 the wait is 7,201,000 ms.
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0, 1), now.timeZone());
    m_dayTimer.start(int(std::clamp<qint64>(now.msecsTo(midnight), 1000, 86400000)));
}

bool ViewNavigation::eventFilter(QObject *watched, QEvent *event)
{
    // Minimising or restoring the watched window switches between the clock timer and the day
    // timer.
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange)
        FollowVisibility();
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_alert)
            OpenAlertPage();
        else if (watched == m_logo)
            OpenProviderPage();
    }
    // Events are passed on unchanged after this, so the labels still receive their clicks.
    return QWidget::eventFilter(watched, event);
}
