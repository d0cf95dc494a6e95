#pragma once

#include <QString>
#include <QStringList>

// "Run at Startup": an XDG autostart entry whose Exec line starts this program minimised
// (its full path and "-min"). The desktop session reads the entry at log-in.
class AutostartEntry
{
public:
    // <config home>/autostart/tovalo.desktop.
    static QString DefaultPath();
    // Tests that run side by side each give their own; empty goes back to the real one.
    static void setDefaultPathForTests(const QString &path);
    // The Exec value that runs program with "-min", quoted and escaped as desktop entries want.
    static QString ExecLine(const QString &program);
    // The arguments an Exec value stands for (quotes, escapes and "%%" undone); empty for a
    // value that does not parse (an open quote).
    static QStringList SplitExec(const QString &exec);

    explicit AutostartEntry(const QString &entryPath = DefaultPath(),
                            const QString &programPath = {});

    // True when the entry exists, is not switched off by the desktop (Hidden,
    // X-GNOME-Autostart-enabled) and runs this very program with "-min"; an entry for another
    // path or with other arguments is not ours.
    bool isInstalled() const;
    // Writes (replacing whatever entry has the name) or deletes the entry. False when the file
    // or its folder cannot be written; nothing changes then.
    bool install() const;
    bool remove() const;
    // Installs or removes only when wanted differs from isInstalled().
    bool apply(bool wanted) const;

    QString entryPath() const { return m_entryPath; }
    QString programPath() const { return m_programPath; }

private:
    QString m_entryPath;
    QString m_programPath;
};
