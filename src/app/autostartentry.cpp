/*
 * Writes, reads and removes a desktop autostart entry that starts the program with the -min
 * switch. install writes the whole entry at once through QSaveFile. isInstalled reads the entry
 * back, treats a Hidden or disabled entry as absent, and compares the unescaped, split Exec line
 * with the expected program and switch. The quoting in ExecLine and the parsing in SplitExec
 * mirror each other, so an entry written here is recognised again. apply installs or removes the
 * entry only when the current state differs from the one wanted.
 */
#include "app/autostartentry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/appconstants.h"

namespace {

const QString EntryName = QStringLiteral("tovalo.desktop");
const QString MinSwitch = QStringLiteral("-min");

// Characters that make an Exec argument need quotes in a desktop entry.
bool NeedsQuotes(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument needs quotes, or it would vanish when the line is split.
    if (argument.isEmpty())
        return true;
    for (const QChar c : argument)
        if (reserved.contains(c))
            return true;
    return false;
}

QString QuoteArgument(const QString &argument)
{
    QString text = argument;
    // Percent signs are doubled first, since Exec treats % as the start of a field code; SplitExec
    // halves them again after splitting.
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!NeedsQuotes(argument))
        return text;
    QString quoted = QStringLiteral("\"");
    // Inside quotes, the four characters that keep a special meaning get a backslash: the argument
    // /opt/my "app" becomes "/opt/my \"app\"".
    for (const QChar c : std::as_const(text)) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The string-level escapes of a desktop entry value: \s \n \t \r \\.
QString UnescapeValue(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A lone backslash at the end of the value is kept as it is.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        default:
            out += next;
            break; // "\\" and anything else stands for itself
        }
    }
    return out;
}

QString EscapeValue(const QString &value)
{
    QString out = value;
    // Only backslashes are doubled, so the backslashes QuoteArgument added survive UnescapeValue's
    // string-level pass.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}

// The values of the [Desktop Entry] group.
QString EntryValue(const QString &text, const QString &key)
{
    bool inGroup = false;
    // The first matching key in a [Desktop Entry] group wins; other groups and comment lines are
    // skipped.
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inGroup || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Requiring equals > 0 skips lines that begin with '=', which have no key.
        if (equals > 0 && line.left(equals).trimmed() == key)
            return UnescapeValue(line.mid(equals + 1).trimmed());
    }
    return {};
}

QString &PathForTests()
{
    static QString path;
    return path;
}

} // namespace

void AutostartEntry::setDefaultPathForTests(const QString &path)
{
    PathForTests() = path;
}

QString AutostartEntry::DefaultPath()
{
    // A path set for tests takes precedence; otherwise the entry lives in the autostart folder
    // under the user's config location.
    if (!PathForTests().isEmpty())
        return PathForTests();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("autostart/") + EntryName);
}

QString AutostartEntry::ExecLine(const QString &program)
{
    return QuoteArgument(program) + QLatin1Char(' ') + MinSwitch;
}

QStringList AutostartEntry::SplitExec(const QString &exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            // Inside quotes, a backslash takes the next character literally, undoing
            // QuoteArgument's escapes.
            if (c == u'\\' && i + 1 < exec.size()) {
                current += exec.at(++i);
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
            continue;
        }
        if (c == u' ' || c == u'\t') {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        // A quote may open mid-argument, joining quoted and unquoted text into one argument: ab"c
        // d" gives abc d.
        if (c == u'"')
            quoted = true;
        else
            current += c;
    }
    // An unterminated quote invalidates the whole line, and isInstalled then reports the entry as
    // not installed.
    if (quoted)
        return {};
    if (inArgument)
        arguments.append(current);
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arguments;
}

// An empty program path falls back to the running executable's path.
AutostartEntry::AutostartEntry(const QString &entryPath, const QString &programPath)
    : m_entryPath(entryPath)
    , m_programPath(programPath.isEmpty() ? QCoreApplication::applicationFilePath() : programPath)
{}

bool AutostartEntry::isInstalled() const
{
    QFile file(m_entryPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 64 KiB are read; keys beyond that point are not seen.
    const QString text = QString::fromUtf8(file.read(64 * 1024));
    // Desktops switch an entry off without deleting it.
    const bool hidden = EntryValue(text, QStringLiteral("Hidden"))
                            .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    const bool disabled = EntryValue(text, QStringLiteral("X-GNOME-Autostart-enabled"))
                              .compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
    if (hidden || disabled)
        return false;
    const QStringList arguments = SplitExec(EntryValue(text, QStringLiteral("Exec")));
    // The Exec line must be exactly the program path followed by the switch. An entry naming
    // another path counts as not installed, so apply rewrites it.
    return arguments == QStringList{m_programPath, MinSwitch};
}

bool AutostartEntry::install() const
{
    // The autostart folder may not exist yet.
    if (!QDir().mkpath(QFileInfo(m_entryPath).absolutePath()))
        return false;
    QSaveFile file(m_entryPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString title = QString::fromLatin1(AppTitle);
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Comment=Run %1 minimized when the session starts\n"
                                        "Exec=%2\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(title, EscapeValue(ExecLine(m_programPath)));
    file.write(text.toUtf8());
    // The old entry is replaced only if every write succeeded; when commit fails, the previous
    // file stays.
    return file.commit();
}

bool AutostartEntry::remove() const
{
    // A missing file counts as already removed.
    return !QFileInfo::exists(m_entryPath) || QFile::remove(m_entryPath);
}

bool AutostartEntry::apply(bool wanted) const
{
    // Nothing is written when the state already matches the one wanted.
    if (wanted == isInstalled())
        return true;
    return wanted ? install() : remove();
}
