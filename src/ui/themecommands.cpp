/*
 * Carries out the File menu's theme commands over the shared settings and theme selector. Each
 * command first records Theme/Type (0 for a chosen file, 1 for random) and then loads. Load either
 * opens a pack and evaluates its month theme, or closes any pack and loads one theme file. Only
 * after a successful load does MakeCurrent store the path as General/Theme, add it to the recent
 * list and call the retheme callback. Recent entries are read back resolved against the program
 * folder.
 */
#include "ui/themecommands.h"

#include <QDir>
#include <QFileInfo>

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "app/pathrules.h"
#include "app/prompt.h"
#include "app/widgets/filechooser.h"
#include "display/themedata.h"
#include "display/themeselector.h"

namespace {

const QString ThemeSection = QStringLiteral("Theme");
const QString ListName = QStringLiteral("Theme");

// The suffix is lowercased first, so "Spring.WTP" counts as a pack.
bool IsPack(const QString &path)
{
    return QFileInfo(path).suffix().toLower() == u"wtp";
}

QString Absolute(const QString &stored)
{
    return PathRules::AbsolutePath(DataFolder::ProgramFolder(), stored, true);
}

} // namespace

ThemeCommands::ThemeCommands(Retheme retheme)
    : m_retheme(std::move(retheme))
{}

QStringList ThemeCommands::RecentPaths()
{
    QStringList paths;
    for (const QString &stored : AppSettings::instance().GetList(ThemeSection, ListName))
        paths.append(Absolute(stored));
    return paths;
}

int ThemeCommands::CurrentRecentIndex()
{
    const ThemeSelector &selector = ThemeSelector::instance();
    // An open pack takes precedence over the single theme it loaded, so the pack's recent entry is
    // the one marked.
    const QString current = selector.PackIsOpen() ? selector.packPath()
                            : ThemeData::exists() ? TheTheme().path()
                                                  : QString();
    if (current.isEmpty())
        return -1;
    // Both sides are cleaned and compared without case, so "C:/Themes/./a.kzt" matches
    // "c:/themes/a.kzt".
    const QString wanted = QDir::cleanPath(current);
    const QStringList paths = RecentPaths();
    for (int i = 0; i < paths.size(); ++i) {
        if (QDir::cleanPath(paths.at(i)).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ThemeCommands::Load(const QString &path)
{
    ThemeSelector &selector = ThemeSelector::instance();
    if (IsPack(path)) {
        // A pack that cannot be opened returns before any setting is written.
        if (!selector.OpenPack(path))
            return false;
        // The pack names this month's theme; a full evaluation re-reads the pack it names.
        AppSettings::instance().SetPath(QStringLiteral("General"), ThemeSection, path);
        selector.ApplyMonthTheme(ThemeSelector::FullReason);
        return true;
    }
    // Closing the pack first matters because CurrentRecentIndex would otherwise still mark the
    // pack instead of this file.
    selector.ClosePack();
    return TheTheme().LoadTheme(path);
}

void ThemeCommands::MakeCurrent(const QString &path)
{
    AppSettings &settings = AppSettings::instance();
    settings.SetPath(QStringLiteral("General"), ThemeSection, path);
    settings.AddToList(ThemeSection, ListName, path, true);
    if (m_retheme)
        m_retheme();
}

bool ThemeCommands::OpenRecent(int index, QWidget *)
{
    // The index is checked against the stored list. The entry is removed by its stored text rather
    // than by the absolute path, so it matches the list entry exactly.
    const QStringList stored = AppSettings::instance().GetList(ThemeSection, ListName);
    if (index < 0 || index >= stored.size())
        return false;
    AppSettings::instance().SetInt(ThemeSection, QStringLiteral("Type"), 0);
    const QString path = Absolute(stored.at(index));
    if (!Load(path)) {
        Prompt::show(QStringLiteral("The file could not be found."));
        AppSettings::instance().RemoveFromList(ThemeSection, ListName, stored.at(index));
        return false;
    }
    MakeCurrent(path);
    return true;
}

bool ThemeCommands::LoadFromDialog(bool images, QWidget *parent)
{
    FileRequest request;
    request.title = QStringLiteral("Open Theme");
    const QDir themes(DataFolder::ProgramFolder() + QStringLiteral("/Themes"));
    request.start = images ? themes.filePath(QStringLiteral("Images")) : themes.path();
    request.filters = {
        {QStringLiteral("Themes and Packs (*.kzt; *.wtp)"), QStringLiteral("*.kzt *.wtp")},
        {QStringLiteral("Theme Packs (*.wtp)"), QStringLiteral("*.wtp")},
        {QStringLiteral("Themes (*.kzt)"), QStringLiteral("*.kzt")},
        {QStringLiteral("Images (*.jpg; *.gif; *.bmp)"), QStringLiteral("*.jpg *.gif *.bmp")},
        {QStringLiteral("All Files (*.*)"), QStringLiteral("*")},
    };
    // Index 3 is the Images filter and index 0 is "Themes and Packs", in the order listed above.
    request.selectedFilter = images ? 3 : 0;
    const QString path = FileChooser::instance().openFile(parent, request);
    // An empty path means no file was picked; nothing is written then.
    if (path.isEmpty())
        return false;
    AppSettings::instance().SetInt(ThemeSection, QStringLiteral("Type"), 0);
    if (!Load(path))
        return false;
    MakeCurrent(path);
    return true;
}

bool ThemeCommands::LoadRandom()
{
    AppSettings::instance().SetInt(ThemeSection, QStringLiteral("Type"), 1);
    const QString path = TheTheme().RandomTheme();
    if (path.isEmpty())
        return false;
    // A random draw is a single theme file, so it skips Load: it closes any pack itself and loads
    // the file directly.
    ThemeSelector::instance().ClosePack();
    if (!TheTheme().LoadTheme(path))
        return false;
    MakeCurrent(path);
    return true;
}
