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

private:
    void take(const QString &argument);
};
