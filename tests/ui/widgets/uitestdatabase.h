#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>

#include "../../db/dbtestfolder.h"
#include "app/appsettings.h"
#include "app/notifications.h"
#include "db/dbnotes.h"
#include "db/dbtodo.h"
#include "db/notescache.h"
#include "db/todolist.h"
#include "dialogtesting.h"

// A fresh calendar database with the Notes and Todo tables, a settings file of its own and
// empty program-wide note and to-do lists, all gone with the object.
class UiTestDatabase
{
public:
    UiTestDatabase()
    {
        const QString file = m_folder.path(QStringLiteral("calendar.kzd"));
        EXPECT_TRUE(QFile::copy(DbTestFolder::TemplatePath(), file));
        EXPECT_TRUE(DbBase::Open(file));
        EXPECT_TRUE(DbNotes().CreateTable());
        EXPECT_TRUE(DbTodo().CreateTable());
        NotesCache::Destroy();
        TodoList::Destroy();
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(m_folder.path(QStringLiteral("settings.ini"))));
    }
    ~UiTestDatabase()
    {
        NotesCache::Destroy();
        TodoList::Destroy();
        AppSettings::setInstanceForTests(nullptr);
    }

    QString folder() const { return m_folder.folder(); }

    // The note as the table holds it, past every cache.
    static QString StoredNote(const QDate &day)
    {
        NoteMap ignored;
        return DbNotes().GetNote(day, ignored);
    }
    static void StoreNote(const QDate &day, const QString &text)
    {
        EXPECT_TRUE(NotesCache::instance().SetNote(day.year(), day.month(), day.day(), text));
    }

private:
    DbTestFolder m_folder;
};
