#pragma once

#include <map>

#include <QString>

#include "display/picture.h"

// Pictures the calendar draws again and again: event icons by name and pictures by file path,
// each read from disk once; a picture that failed to load is remembered as empty. User-interface
// thread only.
class PictureCache
{
public:
    static PictureCache &instance();

    // The event icon "<name>.png" (or .gif, .bmp, .jpg) in the program's "Images/Events/".
    // Empty when there is none; a name that would leave the folder is none.
    const Picture &EventIcon(const QString &name);
    const Picture &File(const QString &path);
    // Forgets everything, so files changed on disk are read again.
    void Clear();
    // Changes at every Clear: what was drawn from the pictures before may be out of date.
    int generation() const { return m_generation; }

    static QString EventIconFolder();

private:
    std::map<QString, Picture> m_icons;
    std::map<QString, Picture> m_files;
    int m_generation = 0;
};
