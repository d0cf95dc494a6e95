#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs programs for the tests that install or package the build: a tool (cmake, a validator,
// dpkg-deb) or an installed copy of the program.
namespace InstalledProgram {

struct Result
{
    int exitCode = -1;
    QString output;
};

// The output holds what the program wrote on both channels, or only its standard output when
// `channels` is SeparateChannels.
inline Result RunTool(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                      QProcess::ProcessChannelMode channels = QProcess::MergedChannels)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(channels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, QStringLiteral("did not end")};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput())};
}

// March 2009 drawn by `program` in a home of its own below `folder`. The theme's picture comes
// from the program folder, so a copy that misses its data draws a different month than the build
// tree's copy; an empty picture when the program failed.
inline QImage DrawMonth(const QString &program, const QString &folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    const QString output = folder + QStringLiteral("/month.png");
    const Result drawn = RunTool(program,
                                 {QStringLiteral("--render-month"), QStringLiteral("2009-03"),
                                  QStringLiteral("--size"), QStringLiteral("400x300"),
                                  QStringLiteral("--output"), output},
                                 env);
    return drawn.exitCode == 0 ? QImage(output) : QImage();
}

} // namespace InstalledProgram
