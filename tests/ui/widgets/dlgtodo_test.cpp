#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "fixedclock.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "ui/dlgtodo.h"
#include "uitestdatabase.h"

namespace {

class DlgTodoTest : public ::testing::Test
{
protected:
    // Runs after the fixture members are built, so the adds happen with the clock, database and
    // notification recorder already in place; an ASSERT failure ends SetUp and the test body.
    void SetUp() override
    {
        for (const char *desc : {"first", "second"}) {
            TodoItem item;
            item.desc = QString::fromLatin1(desc);
            item.completion = QStringLiteral("10%");
            ASSERT_TRUE(TodoList::instance().Add(item));
        }
    }

    // Finds a child by object name. findChild returns null if the name does not match, so a
    // renamed widget crashes the test on first use.
    static QLineEdit *Desc(QDialog *dialog)
    {
        return dialog->findChild<QLineEdit *>(QStringLiteral("descriptionEdit"));
    }
    static QComboBox *Completion(QDialog *dialog)
    {
        return dialog->findChild<QComboBox *>(QStringLiteral("completionCombo"));
    }
    static QPlainTextEdit *Notes(QDialog *dialog)
    {
        return dialog->findChild<QPlainTextEdit *>(QStringLiteral("notesEdit"));
    }
    // Lists every drop-down entry in index order, so a whole entry list can be compared with one
    // EXPECT_EQ.
    static QStringList Entries(QComboBox *combo)
    {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.append(combo->itemText(i));
        return entries;
    }
    // The stored rows, read past the list in memory.
    static TodoSequence Stored()
    {
        TodoSequence items;
        DbTodo().LoadAll(items);
        return items;
    }

    // Members are built in declaration order and destroyed in reverse, so the clock outlives the
    // database and the notification recorder.
    FixedClock clock{FixedClock::local(2009, 3, 10, 12, 0)};
    UiTestDatabase database;
    PostedNotifications posted;
};

TEST_F(DlgTodoTest, AddStoresANewItemAtTheEndAndPostsItsId)
{
    // The callback is registered before AddTodo opens the dialog, because the modal loop blocks
    // until the callback clicks a button.
    WhenModal([](QDialog *dialog) {
        SaveScreenshot(dialog, QStringLiteral("todo-dialog-new"));
        EXPECT_TRUE(MnemonicClashes(dialog).isEmpty())
            << MnemonicClashes(dialog).join(u' ').toStdString();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Todo"));
        EXPECT_TRUE(Desc(dialog)->text().isEmpty());
        EXPECT_EQ(Entries(Completion(dialog)), DlgTodo::CompletionEntries());
        EXPECT_TRUE(Completion(dialog)->currentText().isEmpty());
        EXPECT_TRUE(Notes(dialog)->toPlainText().isEmpty());
        QTest::keyClicks(Desc(dialog), QStringLiteral("Buy stamps"));
        // Index 4 of CompletionEntries is stored as "50%", as the check on added.completion below
        // shows.
        Completion(dialog)->setCurrentIndex(4);
        Notes(dialog)->setPlainText(QStringLiteral("Post office, it's\nnear the bank"));
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    EXPECT_TRUE(DlgTodo::AddTodo());
    const TodoSequence stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    const TodoItem &added = stored.back();
    EXPECT_EQ(added.desc, QStringLiteral("Buy stamps"));
    EXPECT_EQ(added.completion, QStringLiteral("50%"));
    EXPECT_EQ(added.notes, QStringLiteral("Post office, it's\nnear the bank"));
    // The two seeded items come first in order, so the new item lands at order 2.
    EXPECT_EQ(added.order, 2);
    EXPECT_EQ(TodoList::instance().Count(), 3);
    EXPECT_EQ(posted.Received(), QList<PostedNotifications::Posted>(
                                     {{int(Notify::TodoListChanged), qint64(added.id)}}));
}

TEST_F(DlgTodoTest, CancelStoresAndPostsNothing)
{
    WhenModal([](QDialog *dialog) {
        Desc(dialog)->setText(QStringLiteral("never mind"));
        dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    });
    // Cancelling makes AddTodo return false, with the row count still 2 and nothing posted.
    EXPECT_FALSE(DlgTodo::AddTodo());
    EXPECT_EQ(Stored().size(), 2u);
    EXPECT_TRUE(posted.Received().isEmpty());
}

TEST_F(DlgTodoTest, EditUpdatesTheItemInPlaceAndPostsItsId)
{
    const int id = TodoList::instance().Items().front().id;
    WhenModal([](QDialog *dialog) {
        EXPECT_EQ(Desc(dialog)->text(), QStringLiteral("first"));
        EXPECT_EQ(Completion(dialog)->currentText(), QStringLiteral("10%"));
        // "10%" is entry 1 of the standard list, so the stored text selects that entry rather than
        // appearing as extra text.
        EXPECT_EQ(Completion(dialog)->currentIndex(), 1);
        Desc(dialog)->setText(QStringLiteral("first, done"));
        Completion(dialog)->setCurrentText(QStringLiteral("100%"));
        dialog->accept();
    });
    EXPECT_TRUE(DlgTodo::EditTodo(id));
    const TodoSequence stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.front().id, id);
    EXPECT_EQ(stored.front().desc, QStringLiteral("first, done"));
    EXPECT_TRUE(stored.front().IsComplete());
    EXPECT_EQ(stored.front().order, 0);
    EXPECT_EQ(TodoList::instance().Items().front().desc, QStringLiteral("first, done"));
    EXPECT_EQ(posted.Received(),
              QList<PostedNotifications::Posted>({{int(Notify::TodoItemChanged), qint64(id)}}));
    // An item that is not in the list opens no dialog.
    EXPECT_FALSE(DlgTodo::EditTodo(id + 100));
}

TEST_F(DlgTodoTest, ATypedCompletionIsStoredAsTypedAndShownFirstNextTime)
{
    const int id = TodoList::instance().Items().back().id;
    WhenModal([](QDialog *dialog) {
        QComboBox *combo = Completion(dialog);
        combo->setFocus();
        // Selecting everything first makes the typed "40%" replace "10%" instead of being appended
        // to it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("40%"));
        dialog->accept();
    });
    ASSERT_TRUE(DlgTodo::EditTodo(id));
    EXPECT_EQ(Stored().back().completion, QStringLiteral("40%"));

    TodoItem item;
    ASSERT_TRUE(TodoList::instance().Find(id, item));
    // Reopening on the stored item shows that a value outside the standard entries is put first,
    // at index 0, ahead of them.
    DlgTodo again(item);
    again.show();
    SaveScreenshot(&again, QStringLiteral("todo-dialog-edit"));
    QStringList expected = DlgTodo::CompletionEntries();
    expected.prepend(QStringLiteral("40%"));
    EXPECT_EQ(Entries(Completion(&again)), expected);
    EXPECT_EQ(Completion(&again)->currentIndex(), 0);
    EXPECT_EQ(Completion(&again)->currentText(), QStringLiteral("40%"));
}

TEST_F(DlgTodoTest, TextsAreHeldToTheirStoredLengths)
{
    TodoItem item;
    DlgTodo dialog(item);
    QLineEdit *desc = Desc(&dialog);
    // 300 characters go in, but the field keeps only MaxDescription of them; the 19 digits and
    // 3000 characters below are cut the same way.
    desc->insert(QString(300, QLatin1Char('d')));
    EXPECT_EQ(desc->text().size(), DlgTodo::MaxDescription);
    QLineEdit *completion = Completion(&dialog)->lineEdit();
    completion->insert(QStringLiteral("1234567890123456789"));
    EXPECT_EQ(completion->text().size(), DlgTodo::MaxCompletion);
    QPlainTextEdit *notes = Notes(&dialog);
    notes->insertPlainText(QString(3000, QLatin1Char('n')));
    EXPECT_EQ(notes->toPlainText().size(), DlgTodo::MaxNotes);
    // Typing at the limit adds nothing.
    QTest::keyClicks(notes, QStringLiteral("xyz"));
    EXPECT_EQ(notes->toPlainText().size(), DlgTodo::MaxNotes);
    EXPECT_FALSE(notes->toPlainText().contains(QLatin1Char('x')));

    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TodoItem stored = Stored().back();
    EXPECT_EQ(stored.desc.size(), DlgTodo::MaxDescription);
    EXPECT_EQ(stored.completion.size(), DlgTodo::MaxCompletion);
    EXPECT_EQ(stored.notes.size(), DlgTodo::MaxNotes);
}

TEST_F(DlgTodoTest, ARefusedStoreKeepsTheDialogOpenAndPostsNothing)
{
    // Answers one prompt with Ok and records what was asked.
    ScriptedPrompt prompt({PromptAnswer::Ok});
    DlgTodo dialog;
    dialog.show();
    Desc(&dialog)->setText(QStringLiteral("keep what I typed"));
    // With the database closed, the store on OK fails. The dialog shows one Stop prompt and stays
    // open with the typed text, and the list and notifications stay unchanged.
    DbBase::Close();
    dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Stop);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Desc(&dialog)->text(), QStringLiteral("keep what I typed"));
    EXPECT_EQ(TodoList::instance().Count(), 2);
    EXPECT_TRUE(posted.Received().isEmpty());
}

TEST_F(DlgTodoTest, EditingAnItemDeletedMeanwhileAddsItAgain)
{
    TodoItem item = TodoList::instance().Items().front();
    DlgTodo dialog(item);
    ASSERT_TRUE(TodoList::instance().Delete({item.id}));
    Desc(&dialog)->setText(QStringLiteral("still wanted"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(TodoList::instance().Count(), 2);
    const TodoItem &back = TodoList::instance().Items().back();
    EXPECT_EQ(back.desc, QStringLiteral("still wanted"));
    EXPECT_NE(back.id, item.id);
    EXPECT_EQ(posted.Received(), QList<PostedNotifications::Posted>(
                                     {{int(Notify::TodoListChanged), qint64(back.id)}}));
}

} // namespace
