/*
 * Locates the pictures of the weather icon set chosen in the settings and loads them. refresh()
 * reads the set name, picks the 32- and 64-pixel folders from the sub-folders that exist and
 * forgets the file type. extension() then finds the type lazily, looking in the 32-pixel folder,
 * then the 64-pixel folder, then the set folder. loadWeatherIcon() rejects numbers with path
 * parts, then tries the preferred size's folder, the other size's folder and the set folder,
 * stopping at the first readable file.
 */
#include "weather/weathericonset.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "app/pathrules.h"

namespace {

bool LoadPicture(QImage &picture, const QString &path)
{
    // False when the file is absent or cannot be decoded, in which case picture is null.
    QImageReader reader(path);
    picture = reader.read();
    return !picture.isNull();
}

// Icon numbers come from the weather feed; keep them inside the set's folders.
bool IsSafeNumber(const QString &number)
{
    return !number.contains(u'/') && !number.contains(u'\\') &&
           !number.contains(QStringLiteral(".."));
}

} // namespace

WeatherIconSet &WeatherIconSet::instance()
{
    // Constructed with no root, so it follows the program folder on every refresh.
    static WeatherIconSet set;
    return set;
}

QString WeatherIconSet::ProgramIconRoot()
{
    return PathRules::AddBackslash(DataFolder::ProgramFolder()) + QStringLiteral("Images/Weather/");
}

// An empty iconRoot is recorded as not given, which makes refresh() rebuild the root from the
// program folder each time.
WeatherIconSet::WeatherIconSet(const QString &iconRoot)
    : m_root(iconRoot.isEmpty() ? ProgramIconRoot() : PathRules::AddBackslash(iconRoot))
    , m_rootGiven(!iconRoot.isEmpty())
{
    refresh();
}

void WeatherIconSet::refresh()
{
    if (!m_rootGiven)
        m_root = ProgramIconRoot();
    // Emptied so that the next extension() call searches the new set.
    m_extension.clear();
    m_folder32.clear();
    m_folder64.clear();
    m_setName = AppSettings::instance().GetString(
        QStringLiteral("Theme"), QStringLiteral("WeatherIcons"), QString::fromLatin1(DefaultSet));
    const QString base = m_root + m_setName;
    // With both sub-folders, each size has its own; with only one, both sizes use it; with
    // neither, both use the set folder itself.
    if (QFileInfo(base + QStringLiteral("/32")).isDir()) {
        m_folder32 = base + QStringLiteral("/32/");
        m_folder64 = m_folder32;
    }
    if (QFileInfo(base + QStringLiteral("/64")).isDir()) {
        m_folder64 = base + QStringLiteral("/64/");
        if (m_folder32.isEmpty())
            m_folder32 = m_folder64;
    }
    if (m_folder32.isEmpty()) {
        m_folder32 = setFolder();
        m_folder64 = m_folder32;
    }
}

QString WeatherIconSet::setFolder() const
{
    return m_root + m_setName + u'/';
}

QString WeatherIconSet::folder32() const
{
    return m_folder32.isEmpty() ? setFolder() : m_folder32;
}

QString WeatherIconSet::folder64() const
{
    return m_folder64.isEmpty() ? setFolder() : m_folder64;
}

QString WeatherIconSet::extension()
{
    // Each search runs only while nothing has been found yet. Only the last search has a default,
    // so a set with no pictures settles on "png" and is not searched again until refresh().
    if (m_extension.isEmpty())
        m_extension = findExtension(folder32() + u'*', {});
    if (m_extension.isEmpty())
        m_extension = findExtension(folder64() + u'*', {});
    if (m_extension.isEmpty())
        m_extension = findExtension(setFolder() + u'*', QStringLiteral("png"));
    return m_extension;
}

QString WeatherIconSet::findExtension(const QString &prefix, const QString &def)
{
    const qsizetype slash = prefix.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : prefix.left(slash + 1);
    const QString namePrefix = prefix.mid(slash + 1);
    const QDir dir(folder);
    for (const char *type : {"png", "gif", "jpg"}) {
        const QStringList found =
            dir.entryList({namePrefix + QStringLiteral("*.") + QLatin1String(type)},
                          QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        if (found.isEmpty())
            continue;
        const QString &name = found.first();
        const qsizetype dot = name.lastIndexOf(u'.');
        // The file's own suffix is returned, so "01.PNG" gives "PNG".
        return dot < 0 ? QString() : name.mid(dot + 1);
    }
    return def;
}

bool loadWeatherIcon(QImage &picture, const QString &number, bool small)
{
    return loadWeatherIcon(picture, number, small, WeatherIconSet::instance());
}

bool loadWeatherIcon(QImage &picture, const QString &number, bool small, WeatherIconSet &set)
{
    // Cleared first, so every failing return leaves picture null.
    picture = QImage();
    if (!IsSafeNumber(number))
        return false;
    const QString extension = set.extension();
    // For small the order is 32, 64, then the set folder; otherwise 64, 32, then the set folder.
    // Where folders coincide, the same path is simply tried again.
    const QString first = small ? set.folder32() : set.folder64();
    const QString second = small ? set.folder64() : set.folder32();
    const auto path = [&](const QString &folder) { return folder + number + u'.' + extension; };
    return LoadPicture(picture, path(first)) || LoadPicture(picture, path(second)) ||
           LoadPicture(picture, path(set.setFolder()));
}
