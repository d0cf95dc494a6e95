#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

// The File menu's theme commands: a recent theme, a theme or pack loaded from a file, and the
// random theme. Each success makes the theme current: General/Theme names it, it heads the
// recent list, and the views take it on.
class ThemeCommands
{
public:
    // The views take on the loaded theme.
    using Retheme = std::function<void()>;

    explicit ThemeCommands(Retheme retheme);

    // Recent entry index (0 to 9). A file that cannot be loaded is reported and leaves the list.
    bool OpenRecent(int index, QWidget *parent);
    // "Load Theme..." (images false) and "Load Theme (Image)...": a file picked in a dialog. A
    // file that cannot be loaded leaves everything as it was, without a message.
    bool LoadFromDialog(bool images, QWidget *parent);
    // "Random Theme": random themes on, and one drawn now.
    bool LoadRandom();

    // The recent entries as absolute paths.
    static QStringList RecentPaths();
    // The entry to mark: the open theme pack's, else the loaded theme's; -1 for none.
    static int CurrentRecentIndex();

private:
    // A theme pack (".wtp") or a theme file or picture; true when it was loaded.
    bool Load(const QString &path);
    void MakeCurrent(const QString &path);

    Retheme m_retheme;
};
