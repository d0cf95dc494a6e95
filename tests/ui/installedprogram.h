#pragma once

#include <QDir>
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

// Where the programs find the sound module, relative to their own folder: the same in the build
// tree as when installed.
inline QString SoundModuleFromPrograms()
{
    return QDir(QStringLiteral(TOVALO_RUNTIME_DIR))
        .relativeFilePath(QStringLiteral(TOVALO_SOUND_MODULE));
}

// The libraries an ELF file names as needed at load time; empty when readelf failed.
inline QStringList NeededLibraries(const QString &binary)
{
    const Result dynamic = RunTool(QStringLiteral("readelf"), {QStringLiteral("-d"), binary});
    QStringList needed;
    if (dynamic.exitCode != 0)
        return needed;
    for (const QString &line : dynamic.output.split(u'\n')) {
        const qsizetype open = line.indexOf(QLatin1String("(NEEDED)"));
        const qsizetype from = line.indexOf(u'[');
        if (open >= 0 && from > open)
            needed.append(line.mid(from + 1, line.indexOf(u']', from) - from - 1));
    }
    return needed;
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
