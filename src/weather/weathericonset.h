#pragma once

#include <QImage>
#include <QString>

// The current weather icon set: a folder below the icon root ("Images/Weather/" in the program
// folder) named by the setting Theme/WeatherIcons, holding pictures named by the provider's icon
// number in sub-folders "32" and "64", in one of them, or directly in the set folder.
// Not locked: it is refreshed only under the icon cache's lock and read on the user-interface
// thread.
class WeatherIconSet
{
public:
    static constexpr char DefaultSet[] = "Option_04";

    // The program-wide set, created on first use below the program folder.
    static WeatherIconSet &instance();
    // The program folder's icon root, ending in a separator.
    static QString ProgramIconRoot();

    // iconRoot ends in a separator; empty means ProgramIconRoot(). Runs refresh().
    explicit WeatherIconSet(const QString &iconRoot = {});

    // Reads the set name again, finds its folders and forgets the extension.
    void refresh();

    QString iconRoot() const { return m_root; }
    QString setName() const { return m_setName; }
    // Icon root + set name + separator.
    QString setFolder() const;
    // The folder of the 32-pixel (64-pixel) pictures, ending in a separator; the set folder when
    // the set has no sub-folders.
    QString folder32() const;
    QString folder64() const;
    // The set's picture file type without the point ("png" when nothing is found); searched once
    // per refresh.
    QString extension();

    // The extension of the first file matching prefix + "*.png", else prefix + "*.gif", else
    // prefix + "*.jpg" (names compared without regard to case); def when none matches. The
    // extension keeps the letter case of the file's name, so that paths built from it open on a
    // case-sensitive file system.
    static QString findExtension(const QString &prefix, const QString &def);

private:
    QString m_root;
    // Given by the caller, rather than followed from the program folder.
    bool m_rootGiven = false;
    QString m_setName;
    QString m_extension;
    QString m_folder32;
    QString m_folder64;
};

// Fills picture with the icon of number for the 32-pixel (small) or the 64-pixel use: from the
// preferred size's folder, else the other size's, else the set folder. On failure picture is
// empty. The number is used as given ("7" and "07" are different files); a number that would
// leave the set's folders (a separator or "..") loads nothing.
bool loadWeatherIcon(QImage &picture, const QString &number, bool small);
bool loadWeatherIcon(QImage &picture, const QString &number, bool small, WeatherIconSet &set);
