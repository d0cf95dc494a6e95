#include "events/widgets/themefiledialog.h"

#include <QFileDialog>

#include "events/eventediting.h"

namespace {

ThemeFileDialog::Chooser &Replacement()
{
    static ThemeFileDialog::Chooser chooser;
    return chooser;
}

} // namespace

QString ThemeFileDialog::Choose(QWidget *parent)
{
    const QString caption = QStringLiteral("Open Theme");
    const QString folder = EventEditing::ThemesFolder();
    const QString filter = QStringLiteral("Themes(*.kzt)");
    const QString path = Replacement()
                             ? Replacement()(parent, caption, folder, filter)
                             : QFileDialog::getOpenFileName(parent, caption, folder, filter);
    return path.isEmpty() ? QString() : EventEditing::StoredThemeName(path);
}

void ThemeFileDialog::SetChooserForTests(Chooser chooser)
{
    Replacement() = std::move(chooser);
}
