/*
 * Builds the options page that picks a weather icon set from the subfolders of an icon root and
 * previews six of its pictures. The constructor fills the box, selects the saved set and loads the
 * samples; each later selection reloads them and repaints. paintEvent draws the samples over an
 * empty placeholder widget, and apply stores the chosen folder name.
 */
#include "ui/pageoptionsweathericons.h"

#include <algorithm>

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>

#include "app/appsettings.h"
#include "weather/weathericoncache.h"
#include "weather/weathericonset.h"

namespace {

const QString Theme = QStringLiteral("Theme");
const QString WeatherIcons = QStringLiteral("WeatherIcons");
constexpr int Gap = 12;

// Three pictures 01 to 03 with the extension found in folder.
void LoadRow(std::array<QImage, PageOptionsWeatherIcons::SampleCount> &samples, int first,
             const QString &folder)
{
    const QString extension = WeatherIconSet::findExtension(folder, QStringLiteral("png"));
    // For first = 3 the files 01, 02 and 03 land in slots 3, 4 and 5; a missing file leaves a null
    // image there.
    for (int i = 0; i < 3; ++i)
        samples[size_t(first + i)] = QImage(folder + QStringLiteral("0%1.").arg(i + 1) + extension);
}

} // namespace

PageOptionsWeatherIcons::PageOptionsWeatherIcons(QWidget *parent, const QString &iconRoot)
    : PageOptions(QStringLiteral("Weather Icons"), parent)
    , m_root(iconRoot.isEmpty() ? WeatherIconSet::ProgramIconRoot() : iconRoot)
{
    auto *form = new QFormLayout;
    m_sets = new QComboBox(this);
    m_sets->setObjectName(QStringLiteral("iconSet"));
    m_sets->setToolTip(QStringLiteral("The set of pictures that shows the weather conditions"));
    // Each subfolder of the root is a set, sorted by name; a missing or empty root gives an empty
    // box.
    m_sets->addItems(QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    form->addRow(QStringLiteral("Icon Set:"), m_sets);
    column()->addLayout(form);
    column()->addWidget(new QLabel(QStringLiteral("Samples:"), this));
    m_frames = new QWidget(this);
    // The placeholder only reserves room for two rows of three frames: 3*64+2*12 = 216 wide,
    // 2*64+12 = 140 high.
    m_frames->setFixedSize(3 * SampleSize + 2 * Gap, 2 * SampleSize + Gap);
    column()->addWidget(m_frames);
    column()->addStretch(1);

    const QString current = AppSettings::instance().GetString(
        Theme, WeatherIcons, QString::fromLatin1(WeatherIconSet::DefaultSet));
    // With no case-insensitive match the index stays -1, the box shows nothing, and both
    // LoadSamples and apply treat that as no set.
    int selected = -1;
    for (int i = 0; i < m_sets->count(); ++i) {
        if (m_sets->itemText(i).compare(current, Qt::CaseInsensitive) == 0) {
            selected = i;
            break;
        }
    }
    m_sets->setCurrentIndex(selected);
    // The selection above came before the connect below, so its signal loaded nothing; the first
    // load is done here.
    LoadSamples();
    connect(m_sets, &QComboBox::currentIndexChanged, this, [this] {
        LoadSamples();
        update();
    });
}

void PageOptionsWeatherIcons::LoadSamples()
{
    // Cleared first, so pictures of the previous set never stay behind when the new set lacks
    // some.
    m_samples = {};
    if (m_sets->currentIndex() < 0)
        return;
    const QString folder = m_root + m_sets->currentText() + QDir::separator();
    // The 32 folder fills the upper row, slots 0 to 2, and the 64 folder the lower row, slots 3 to
    // 5.
    LoadRow(m_samples, 0, folder + QStringLiteral("32") + QDir::separator());
    LoadRow(m_samples, 3, folder + QStringLiteral("64") + QDir::separator());
    const bool none = std::all_of(m_samples.begin(), m_samples.end(),
                                  [](const QImage &picture) { return picture.isNull(); });
    // A set with neither size folder is read flat: its own folder fills the upper row and the
    // lower row stays empty.
    if (none)
        LoadRow(m_samples, 0, folder);
}

QRect PageOptionsWeatherIcons::sampleRect(int index) const
{
    const QPoint origin = m_frames->geometry().topLeft();
    // For index 4, column 4 % 3 = 1 and row 4 / 3 = 1 put the frame 76 pixels right of and below
    // the placeholder's corner.
    return QRect(origin.x() + (index % 3) * (SampleSize + Gap),
                 origin.y() + (index / 3) * (SampleSize + Gap), SampleSize, SampleSize);
}

void PageOptionsWeatherIcons::paintEvent(QPaintEvent *event)
{
    PageOptions::paintEvent(event);
    QPainter painter(this);
    for (int i = 0; i < SampleCount; ++i) {
        const QRect frame = sampleRect(i);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame.adjusted(-1, -1, 0, 0));
        const QImage &picture = m_samples[size_t(i)];
        if (!picture.isNull())
            painter.drawImage(WeatherIconCache::placement(picture.size(), frame, false), picture);
    }
}

void PageOptionsWeatherIcons::apply()
{
    if (m_sets->currentIndex() < 0)
        return; // a set that is gone stays named until the user picks one
    // The name is stored as the folder is spelled, so a saved name differing only in case is
    // rewritten.
    noteWrite(AppSettings::instance().SetString(Theme, WeatherIcons, m_sets->currentText()));
}
