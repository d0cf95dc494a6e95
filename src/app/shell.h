#pragma once

#include <QString>
#include <QStringList>

// Opening documents and addresses and starting programs, replaceable in tests.
class Shell
{
public:
    virtual ~Shell() = default;
    // A local file path or a web address. On failure `error` holds the system's reason.
    virtual bool openDocument(const QString &pathOrUrl, QString *error = nullptr) = 0;
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              QString *error = nullptr) = 0;

    static Shell &instance();
    static void setInstance(Shell *shell);
};

class DesktopShell : public Shell
{
public:
    bool openDocument(const QString &pathOrUrl, QString *error = nullptr) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      QString *error = nullptr) override;
};
