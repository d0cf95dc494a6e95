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

    QString lastSwitch;
    bool startHidden = false;
    QString settingsPath;
    QStringList resetWords;

    // A command that runs without a window and then ends the program: "render-month" with its
    // month (YYYY-MM), "size" (WIDTHxHEIGHT) and "output" (a picture file).
    QString headlessCommand;
    QString renderMonth;
    QString renderSize;
    QString outputPath;
    bool IsHeadless() const { return !headlessCommand.isEmpty(); }

private:
    void take(const QString &argument);
};
