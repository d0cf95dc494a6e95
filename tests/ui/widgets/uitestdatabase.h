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

// The notifications posted to the main window, in order.
class PostedNotifications
{
public:
    struct Posted
    {
        int code;
        qint64 wparam;
        bool operator==(const Posted &) const = default;
    };

    PostedNotifications()
    {
        Flush();
        m_connection = QObject::connect(&Notifications::instance(), &Notifications::notified,
                                        [this](int code, qint64 wparam, qint64) {
                                            m_posted.append({code, wparam});
                                        });
    }
    ~PostedNotifications() { QObject::disconnect(m_connection); }

    // Delivers what is still queued and returns everything received so far.
    const QList<Posted> &Received()
    {
        Flush();
        return m_posted;
    }
    int Count(Notify code)
    {
        int n = 0;
        for (const Posted &posted : Received())
            n += posted.code == int(code) ? 1 : 0;
        return n;
    }

private:
    static void Flush() { QCoreApplication::sendPostedEvents(&Notifications::instance()); }

    QMetaObject::Connection m_connection;
    QList<Posted> m_posted;
};

// Runs `action` on the modal dialog that the next exec() shows, from inside its event loop. A
// dialog the action leaves open is rejected, so a failing test never hangs in exec().
inline void WhenModal(std::function<void(QDialog *)> action)
{
    QTimer::singleShot(0, qApp, [action] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog was shown";
            return;
        }
        action(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}
