#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Switches begin with "-" (also "--name"); on Windows "/" too.
// Everything else is a parameter, taken by the switch last seen.
class CommandLineOptions
{
public:
    // `arguments` without the program name.
    static CommandLineOptions Parse(const QStringList &arguments);

    // The switches of the commands that run without a window and then end the program.
    static const QStringList HeadlessCommands;

    QString lastSwitch;
    bool startHidden = false;
    QString settingsPath;
    // A bare argument that is an iCalendar file (a file opened from the desktop): its import is
    // offered instead of reading it as the settings file.
    QString openFile;
    QStringList resetWords;
    // A command that runs without a window and then ends the program (the last one given wins):
    // "render-month" with its month (YYYY-MM), "size" (WIDTHxHEIGHT) and "output" (a picture
    // or PDF file); "agenda" with its days (commandArguments) and "json"; "export-ics" with its
    // file (commandArguments) and the days of "from" and "to" (rangeFrom, rangeTo); "import-ics"
    // with its file (commandArguments).
    QString headlessCommand;
    QString renderMonth;
    QString renderSize;
    QString outputPath;
    QStringList commandArguments;
    QString rangeFrom;
    QString rangeTo;
    // A flag: the switch before it stays in force for the parameters after it.
    bool json = false;
    bool IsHeadless() const { return !headlessCommand.isEmpty(); }

    // A name ending in ".ics" (any case), or a file whose text begins with BEGIN:VCALENDAR.
    static bool IsCalendarFile(const QString &path);

private:
    void take(const QString &argument);
};
