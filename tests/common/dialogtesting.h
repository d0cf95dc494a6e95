#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QTimer>

#include "app/notifications.h"

// Texts in failure messages read as texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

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

// The mnemonic letters that more than one shown control of `window` uses ("&Save" gives s).
// Standard dialog buttons count with the letters some desktops give them ("&OK", "&Cancel"),
// though the test platform shows them without one.
inline QStringList MnemonicClashes(QWidget *window)
{
    QStringList seen;
    QStringList clashes;
    const auto add = [&](const QString &text) {
        const qsizetype at = text.indexOf(u'&');
        if (at < 0 || at + 1 >= text.size())
            return;
        const QString letter = text.mid(at + 1, 1).toLower();
        if (seen.contains(letter))
            clashes.append(letter);
        seen.append(letter);
    };
    const auto desktopText = [](QAbstractButton *button) {
        const auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget());
        switch (box ? box->standardButton(button) : QDialogButtonBox::NoButton) {
        case QDialogButtonBox::Ok:
            return QStringLiteral("&OK");
        case QDialogButtonBox::Cancel:
            return QStringLiteral("&Cancel");
        case QDialogButtonBox::Close:
            return QStringLiteral("&Close");
        case QDialogButtonBox::Save:
            return QStringLiteral("&Save");
        case QDialogButtonBox::Yes:
            return QStringLiteral("&Yes");
        case QDialogButtonBox::No:
            return QStringLiteral("&No");
        default:
            return button->text();
        }
    };
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(window))
            add(desktopText(button));
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisibleTo(window) && label->buddy())
            add(label->text());
    }
    return clashes;
}
