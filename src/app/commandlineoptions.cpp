/*
 * Turns the command line into CommandLineOptions by handing each argument, in order, to take. take
 * remembers the last switch seen, so each parameter after it lands in the field that switch names.
 * The helpers recognise switches and lower-case their names. A headless command switch clears the
 * commandArguments gathered so far. Bare arguments before any switch become the file to open when
 * they look like an iCalendar file, and the settings path otherwise.
 */
#include "commandlineoptions.h"

#include <QFile>

namespace {
bool isSwitch(const QString &argument)
{
    if (argument.startsWith(u'-'))
        return true;
#ifdef Q_OS_WIN
    return argument.startsWith(u'/');
#else
    return false; // "/" begins an absolute path here
#endif
}

QString switchName(const QString &argument)
{
    // "-Min" gives "min" and "--Output" gives "output", so both forms and any case match the same
    // checks.
    qsizetype lead = 1;
    // A long form "--name" is the same switch as "-name".
    if (argument.startsWith(QLatin1String("--")))
        lead = 2;
    return argument.mid(lead).toLower();
}
} // namespace

const QStringList CommandLineOptions::HeadlessCommands = {
    QStringLiteral("render-month"), QStringLiteral("agenda"), QStringLiteral("weather"),
    QStringLiteral("export-ics"), QStringLiteral("import-ics")};

CommandLineOptions CommandLineOptions::Parse(const QStringList &arguments)
{
    CommandLineOptions options;
    for (const QString &argument : arguments)
        options.take(argument);
    return options;
}

void CommandLineOptions::take(const QString &argument)
{
    if (isSwitch(argument)) {
        const QString name = switchName(argument);
        if (name == QLatin1String("json")) {
            json = true;
            return;
        }
        // "json" returns before this line, so it never replaces lastSwitch: in "-agenda -json 3"
        // the "3" still goes to agenda's commandArguments.
        lastSwitch = name;
        if (lastSwitch == QLatin1String("min"))
            startHidden = true;
        else if (HeadlessCommands.contains(lastSwitch)) {
            headlessCommand = lastSwitch;
            // A second headless switch replaces the first, and the parameters gathered for the
            // first are dropped.
            commandArguments.clear();
        }
        return;
    }
    // When lastSwitch names none of the branches below, the parameter is silently dropped. Before
    // any switch, "a.ics" becomes openFile and "my.ini" becomes settingsPath.
    if (lastSwitch.isEmpty() && IsCalendarFile(argument))
        openFile = argument;
    else if (lastSwitch.isEmpty() || lastSwitch == QLatin1String("i") ||
             lastSwitch == QLatin1String("ini"))
        settingsPath = argument;
    else if (lastSwitch == QLatin1String("reset"))
        resetWords.append(argument);
    else if (lastSwitch == QLatin1String("render-month"))
        renderMonth = argument;
    else if (lastSwitch == QLatin1String("size"))
        renderSize = argument;
    else if (lastSwitch == QLatin1String("output"))
        outputPath = argument;
    else if (lastSwitch == QLatin1String("agenda") || lastSwitch == QLatin1String("export-ics") ||
             lastSwitch == QLatin1String("import-ics"))
        commandArguments.append(argument);
    else if (lastSwitch == QLatin1String("from"))
        rangeFrom = argument;
    else if (lastSwitch == QLatin1String("to"))
        rangeTo = argument;
}

bool CommandLineOptions::IsCalendarFile(const QString &path)
{
    if (path.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Enough for a byte-order mark and blank lines before the first line.
    QByteArray head = file.read(256);
    // The byte-order mark is removed before trimming, because trimmed() would not strip it and the
    // BEGIN check would then fail.
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    return head.trimmed().toUpper().startsWith("BEGIN:VCALENDAR");
}
