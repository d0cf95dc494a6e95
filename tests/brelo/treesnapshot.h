#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Every entry below a folder by relative path: a file's contents, a link's target as written,
// "<dir>" or "<other>". Tests compare snapshots to see that a tree arrived whole or that nothing
// was touched.
using Tree = std::map<std::string, std::string>;

inline Tree TreeSnapshot(const QString &folder)
{
    Tree entries;
    const QDir base(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        std::string value;
        if (info.isSymLink()) {
            std::error_code ec;
            value =
                "<link>" +
                std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), ec).string();
        } else if (info.isDir()) {
            value = "<dir>";
        } else if (!info.isFile()) {
            value = "<other>"; // a pipe, which a read would block on
        } else {
            QFile file(path);
            value = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<unreadable>";
        }
        entries[base.relativeFilePath(path).toStdString()] = value;
    }
    return entries;
}

// One entry of a snapshot, "<missing>" when there is none.
inline std::string Entry(const Tree &tree, const std::string &name)
{
    const auto it = tree.find(name);
    return it == tree.end() ? "<missing>" : it->second;
}

// Takes one entry out of a snapshot, so the rest can be compared with an earlier one.
inline std::string Take(Tree &tree, const std::string &name)
{
    const std::string value = Entry(tree, name);
    tree.erase(name);
    return value;
}

inline bool WriteFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// A settings folder as an older installation leaves it: settings, database, cache, backups.
inline void WriteOldSettingsTree(const QString &settingsFolder)
{
    WriteFile(settingsFolder + "/settings.ini", "[General]\nDatabase=datacomp.kzd\n");
    WriteFile(settingsFolder + "/datacomp.kzd", QByteArray(4096, '\x5a'));
    WriteFile(settingsFolder + "/settings.ini.bak", "[General]\n");
    WriteFile(settingsFolder + "/cache/Current.xml", "<adc_database/>");
    WriteFile(settingsFolder + "/cache/deep/er/Hourly.xml", "<hourly/>");
    QDir().mkpath(settingsFolder + "/empty");
}
