/*
 * Turns the program's web-page commands into addresses read from the "Web" settings section, adds
 * the program's version to the update page's address, and finds the help's first page in the
 * program folder. Address asks KeyFor first, so a command without a key never reads the settings.
 */
#include "ui/webpages.h"

#include <QDir>
#include <QStringList>

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "app/datafolder.h"

QString WebPages::KeyFor(int command)
{
    switch (CommandId(command)) {
    case CommandId::WebHome:
        return QStringLiteral("Home");
    case CommandId::WebSupport:
        return QStringLiteral("Support");
    case CommandId::WebFaq:
        return QStringLiteral("Faq");
    case CommandId::WebThemes:
        return QStringLiteral("Themes");
    case CommandId::WebUpdates:
        return QStringLiteral("Updates");
    default:
        return {};
    }
}

QString WebPages::Address(int command)
{
    const QString key = KeyFor(command);
    if (key.isEmpty())
        return {};
    const QString address =
        AppSettings::instance().GetString(QString::fromLatin1(Section), key).trimmed();
    // An empty setting stays empty, so that command keeps no address; only the update page gets
    // the version query.
    if (address.isEmpty() || CommandId(command) != CommandId::WebUpdates)
        return address;
    return address + QStringLiteral("?ver=") + ProgramVersion();
}

QString WebPages::VersionText(int major, int minor, int build, int revision)
{
    // VersionText(3, 0, 7, 0) gives "3.0.7" and VersionText(3, 0, 0, 0) gives "3.0".
    QString text = QStringLiteral("%1.%2").arg(major).arg(minor);
    if (build != 0)
        text += u'.' + QString::number(build);
    if (revision != 0)
        text += u'.' + QString::number(revision);
    return text;
}

QString WebPages::ProgramVersion()
{
    const QStringList parts = QStringLiteral(TOVALO_VERSION).split(u'.');
    // A part that is missing or not a number counts as 0, so "2.4" gives "2.4".
    const auto part = [&parts](int i) { return i < parts.size() ? parts.at(i).toInt() : 0; };
    return VersionText(part(0), part(1), part(2), part(3));
}

QString WebPages::HelpPath()
{
    return QDir(DataFolder::ProgramFolder()).filePath(QStringLiteral("Help/index.html"));
}
