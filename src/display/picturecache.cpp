/*
 * Stores event icons and file pictures in maps keyed by name or path, so a repeat request returns
 * the stored picture without touching the disk, even an empty one from a failed load. Clear
 * empties both maps and raises the generation counter.
 */
#include "picturecache.h"

#include <QFileInfo>

#include "app/datafolder.h"
#include "app/pathrules.h"

PictureCache &PictureCache::instance()
{
    static PictureCache cache;
    return cache;
}

QString PictureCache::EventIconFolder()
{
    return PathRules::AddBackslash(DataFolder::ProgramFolder()) + QStringLiteral("Images/Events/");
}

const Picture &PictureCache::EventIcon(const QString &name)
{
    auto found = m_icons.find(name);
    if (found != m_icons.end())
        return found->second;
    Picture picture;
    // A name containing a slash or backslash, or "." or "..", is left empty without looking at the
    // disk.
    const bool safe = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
                      name != QLatin1String("..") && name != QLatin1String(".");
    if (safe) {
        const QString base = EventIconFolder() + name;
        // The first extension whose file exists and loads wins: with both name.png and name.gif
        // present, the png is used.
        for (const char *extension : {".png", ".gif", ".bmp", ".jpg"}) {
            const QString path = base + QLatin1String(extension);
            if (QFileInfo(path).isFile() && picture.Load(path))
                break;
        }
    }
    // Stored even when empty; the returned reference stays valid until Clear.
    return m_icons.emplace(name, std::move(picture)).first->second;
}

const Picture &PictureCache::File(const QString &path)
{
    auto found = m_files.find(path);
    if (found == m_files.end()) {
        Picture picture;
        picture.Load(path);
        found = m_files.emplace(path, std::move(picture)).first;
    }
    return found->second;
}

void PictureCache::Clear()
{
    m_icons.clear();
    m_files.clear();
    ++m_generation;
}
