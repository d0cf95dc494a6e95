#pragma once

#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include "app/appsettings.h"

// Installs a settings object read from the given INI text for the lifetime of the object.
class TestSettings
{
public:
    explicit TestSettings(QByteArray contents = {})
    {
        const QString path = m_dir.path() + QStringLiteral("/settings.ini");
        if (!contents.isEmpty()) {
            contents.replace("\n", "\r\n");
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(contents);
        }
        AppSettings::setInstanceForTests(std::make_unique<AppSettings>(path));
    }
    ~TestSettings() { AppSettings::setInstanceForTests(nullptr); }
    TestSettings(const TestSettings &) = delete;
    TestSettings &operator=(const TestSettings &) = delete;

private:
    QTemporaryDir m_dir;
};
