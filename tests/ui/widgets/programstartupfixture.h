#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../../db/dbtestfolder.h"
#include "app/appsettings.h"
#include "app/calendarapp.h"
#include "app/datafolder.h"
#include "app/notifications.h"
#include "screenshot.h"
#include "ui/mainframe.h"
#include "ui/programstartup.h"

// The whole start-up and shut-down of the program, in a portable installation of its own (the
// marker keeps the migration tool out), answering its questions from a script.
class ProgramStartupFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("program")));
        ASSERT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), programFile("bldc.kzd")));
        ASSERT_TRUE(DbTestFolder::WriteFile(programFile("local.dat"), {}));
        DataFolder::setProgramFolderForTests(m_root.filePath(QStringLiteral("program")));
        DataFolder::setPerUserRootForTests(m_root.filePath(QStringLiteral("user")));
        DataFolder::resetForTests();
    }
    void TearDown() override
    {
        AppSettings::Destroy();
        DbBase::Close();
        DataFolder::setProgramFolderForTests({});
        DataFolder::setPerUserRootForTests({});
        DataFolder::resetForTests();
    }

    QString programFile(const char *name) const
    {
        return m_root.filePath(QStringLiteral("program/") + QLatin1String(name));
    }
    QString database() const { return programFile("Settings/datacomp.kzd"); }
    ProgramStartup &running() const { return *m_running; }

    // One run of the program: start-up with the arguments, then the shut-down. Whether the
    // start-up got as far as the event loop. `during` runs while the program is up, when
    // running() is the program's start-up.
    bool run(const QStringList &arguments, const QString &screenshot = {},
             const std::function<void()> &during = {})
    {
        ProgramStartup startup;
        CalendarApp app(startup);
        app.setSingleInstanceName({});
        const bool started = app.Start(arguments);
        if (started && !screenshot.isEmpty())
            SaveScreenshot(startup.mainFrame(), screenshot);
        if (started && during) {
            m_running = &startup;
            during();
            m_running = nullptr;
        }
        app.Shutdown();
        // What the run posted for its event loop (the first weather actions) goes with it.
        QCoreApplication::removePostedEvents(&Notifications::instance());
        return started;
    }

    static int Count(const char *table)
    {
        SqlStatement rows = DbBase::Connection().query(
            QStringLiteral("SELECT count(*) AS n FROM %1").arg(QLatin1String(table)));
        return rows.next() ? int(rows.integer(QStringLiteral("n"))) : -1;
    }

    QTemporaryDir m_root;
    ProgramStartup *m_running = nullptr;
};
