/*
 * Shows the program's file chooser for theme files, starting in the themes folder. It turns the
 * chosen path into the name an event stores.
 */
#include "events/widgets/themefiledialog.h"

#include "app/widgets/filechooser.h"
#include "events/eventediting.h"

QString ThemeFileDialog::Choose(QWidget *parent)
{
    FileRequest request;
    request.title = QStringLiteral("Open Theme");
    request.start = EventEditing::ThemesFolder();
    request.filters = {{QStringLiteral("Themes(*.kzt)"), QStringLiteral("*.kzt")}};
    const QString path = FileChooser::instance().openFile(parent, request);
    // An empty path means the user cancelled, and it is returned as an empty string without being
    // converted.
    return path.isEmpty() ? QString() : EventEditing::StoredThemeName(path);
}
