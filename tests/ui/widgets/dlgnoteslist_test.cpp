/*
 * Tests the notes list dialog over a database of three notes. The list shows one row per note,
 * newest first, with the date and the text folded onto one line, and a selection enables Edit and
 * Delete. Delete asks with the selected count; on OK it removes the notes from the database, the
 * notes cache and the list, emitting noteChanged per day. Edit, a double click, Return and New
 * open the note editor as a modal dialog, driven through WhenModal. Once the editor closes, OK or
 * Cancel, the list is refilled from the database.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "fixedclock.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "ui/ctrlnotetext.h"
#include "ui/dlgnoteedit.h"
#include "ui/dlgnoteslist.h"
#include "uitestdatabase.h"

namespace {

class DlgNotesListTest : public ::testing::Test
{
protected:
    // The notes are stored before the dialog is built, so it lists all three.
    void SetUp() override
    {
        UiTestDatabase::StoreNote(QDate(2009, 3, 5), QStringLiteral("a\nb"));
        UiTestDatabase::StoreNote(QDate(2009, 3, 6), QStringLiteral("x\r\ny\n\nz"));
        UiTestDatabase::StoreNote(QDate(2008, 12, 31), QStringLiteral("New Year's Eve party"));
        dialog = std::make_unique<DlgNotesList>();
        list = dialog->findChild<QTreeWidget *>(QStringLiteral("notesList"));
        ASSERT_TRUE(list);
    }

    // Each row as date and text joined by " | ", top to bottom.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(0) + QStringLiteral(" | ") +
                        list->topLevelItem(i)->text(1));
        return rows;
    }
    // Clears first so only the given rows stay selected.
    void Select(std::initializer_list<int> rows)
    {
        list->clearSelection();
        for (const int row : rows)
            list->topLevelItem(row)->setSelected(true);
    }
    QPushButton *Button(const char *name) const
    {
        return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // Counts notes in the database, not rows in the list.
    static int StoredCount()
    {
        QList<NoteRecord> all;
        DbNotes().LoadAll(all);
        return int(all.size());
    }

    // 10 March 2009, the day New opens on.
    FixedClock clock{FixedClock::local(2009, 3, 10, 12, 0)};
    UiTestDatabase database;
    std::unique_ptr<DlgNotesList> dialog;
    QTreeWidget *list = nullptr;
};

TEST_F(DlgNotesListTest, ListsEveryNoteNewestFirstOnOneLine)
{
    dialog->show();
    SaveScreenshot(dialog.get(), QStringLiteral("notes-list"));
    EXPECT_TRUE(MnemonicClashes(dialog.get()).isEmpty())
        << MnemonicClashes(dialog.get()).join(u' ').toStdString();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Notes"));
    // Each line break becomes three spaces, "\r\n" counting once, so "x\r\ny\n\nz" gives three
    // spaces then six.
    EXPECT_EQ(Rows(), QStringList({QStringLiteral("March 6, 2009 | x   y      z"),
                                   QStringLiteral("March 5, 2009 | a   b"),
                                   QStringLiteral("December 31, 2008 | New Year's Eve party")}));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Date"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Text"));
    // Wide enough for the longest date, and never below the designed 120 pixels.
    EXPECT_GE(list->columnWidth(0), 120);
    // The first column fits the date text "September 30, 2000".
    EXPECT_GT(list->columnWidth(0),
              list->fontMetrics().horizontalAdvance(QStringLiteral("September 30, 2000")));
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    // Nothing is selected yet, so nothing can be edited or deleted.
    EXPECT_FALSE(Button("editButton")->isEnabled());
    EXPECT_FALSE(Button("deleteButton")->isEnabled());
    Select({1});
    EXPECT_TRUE(Button("editButton")->isEnabled());
    EXPECT_TRUE(Button("deleteButton")->isEnabled());
}

TEST(DlgNotesList, OneLineAndDayOfKey)
{
    EXPECT_EQ(DlgNotesList::OneLine(QStringLiteral("a\nb")), QStringLiteral("a   b"));
    // The "\r\n" gives three spaces and the trailing "\r" leaves nothing.
    EXPECT_EQ(DlgNotesList::OneLine(QStringLiteral("a\r\nb\r")), QStringLiteral("a   b"));
    EXPECT_EQ(DlgNotesList::OneLine(QStringLiteral("\n")), QStringLiteral("   "));
    EXPECT_EQ(DlgNotesList::DayOfKey(QStringLiteral("20090305")), QDate(2009, 3, 5));
    // Keys are eight digits of year, month and day; seven digits or an empty key give an invalid
    // date.
    EXPECT_FALSE(DlgNotesList::DayOfKey(QStringLiteral("2009035")).isValid());
    EXPECT_FALSE(DlgNotesList::DayOfKey(QString()).isValid());
}

TEST_F(DlgNotesListTest, DeletingAsksWithTheCountAndCancelKeepsEveryNote)
{
    // The only answer is Cancel.
    ScriptedPrompt prompt({PromptAnswer::Cancel});
    PostedNotifications posted;
    Select({0, 1, 2});
    Button("deleteButton")->click();
    ASSERT_EQ(prompt.asked().size(), 1);
    const PromptRequest &asked = prompt.asked().first();
    EXPECT_EQ(asked.text, QStringLiteral("There are 3 note(s) selected.\n\nAre you sure you want "
                                         "to delete these notes?"));
    EXPECT_EQ(asked.caption, QStringLiteral("Delete Notes"));
    EXPECT_EQ(asked.buttons, PromptButtons::OkCancel);
    EXPECT_EQ(asked.icon, PromptIcon::Question);
    // Rows, stored notes and notifications are all unchanged.
    EXPECT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(StoredCount(), 3);
    EXPECT_TRUE(posted.Received().isEmpty());
}

TEST_F(DlgNotesListTest, OkDeletesTheSelectedNotesAndTheirRows)
{
    ScriptedPrompt prompt({PromptAnswer::Ok});
    PostedNotifications posted;
    QSignalSpy changed(dialog.get(), &DlgNotesList::noteChanged);
    // March is loaded into the cache so the deleted 6th can be seen leaving it.
    NotesCache::instance().SetMonth(2009, 3);
    // Rows 0 and 2 are 6 March 2009 and 31 December 2008.
    Select({0, 2});
    Button("deleteButton")->click();
    EXPECT_EQ(prompt.lastText().left(15), QStringLiteral("There are 2 not"));
    EXPECT_EQ(Rows(), QStringList({QStringLiteral("March 5, 2009 | a   b")}));
    EXPECT_TRUE(UiTestDatabase::StoredNote(QDate(2009, 3, 6)).isEmpty());
    EXPECT_TRUE(UiTestDatabase::StoredNote(QDate(2008, 12, 31)).isEmpty());
    EXPECT_EQ(UiTestDatabase::StoredNote(QDate(2009, 3, 5)), QStringLiteral("a\nb"));
    // The cache the calendar draws from forgot them too.
    EXPECT_TRUE(NotesCache::instance().GetNote(2009, 3, 6).isEmpty());
    // One DataChanged and one noteChanged per deleted note, in row order.
    EXPECT_EQ(posted.Count(Notify::DataChanged), 2);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toDate(), QDate(2009, 3, 6));
    EXPECT_EQ(changed.at(1).at(0).toDate(), QDate(2008, 12, 31));
}

TEST_F(DlgNotesListTest, TheDeleteKeyAsksTooButOnlyForASelection)
{
    // No scripted answers; Cancel is given as the second argument.
    ScriptedPrompt prompt({}, PromptAnswer::Cancel);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    list->setFocus();
    // Delete with no selection asks nothing.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_TRUE(prompt.asked().isEmpty());
    Select({1});
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.lastText().left(15), QStringLiteral("There are 1 not"));
}

TEST_F(DlgNotesListTest, EditOpensTheSelectedDayAndRefillsAfterOk)
{
    QDate opened;
    // Runs once the editor opens modally: notes its day, types new text and accepts.
    WhenModal([&](QDialog *modal) {
        auto *editor = qobject_cast<DlgNoteEdit *>(modal);
        ASSERT_TRUE(editor);
        opened = editor->ShownDay();
        editor->findChild<CtrlNoteText *>()->setPlainText(QStringLiteral("edited\ntwice"));
        editor->accept();
    });
    Select({1});
    Button("editButton")->click();
    EXPECT_EQ(opened, QDate(2009, 3, 5));
    // The list is refilled and the edited row keeps its place and its selection.
    EXPECT_EQ(Rows().at(1), QStringLiteral("March 5, 2009 | edited   twice"));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first(), list->topLevelItem(1));
}

TEST_F(DlgNotesListTest, ANoteKeptByMovingOnShowsEvenAfterCancel)
{
    WhenModal([](QDialog *modal) {
        // Typing then moving forward stores the 5th before the editor is rejected.
        modal->findChild<CtrlNoteText *>()->setPlainText(QStringLiteral("kept"));
        modal->findChild<QPushButton *>(QStringLiteral("forwardButton"))->click();
        modal->reject();
    });
    Select({1});
    Button("editButton")->click();
    // The kept text shows even though the editor was cancelled.
    EXPECT_EQ(Rows().at(1), QStringLiteral("March 5, 2009 | kept"));
}

TEST_F(DlgNotesListTest, ADoubleClickEditsTheRow)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Counts the tree's own signal, to check the double click is seen once.
    QSignalSpy doubled(list, &QTreeWidget::itemDoubleClicked);
    QDate opened;
    WhenModal([&](QDialog *modal) {
        opened = qobject_cast<DlgNoteEdit *>(modal)->ShownDay();
        modal->reject();
    });
    const QRect row = list->visualItemRect(list->topLevelItem(2));
    // As the window system delivers one: a click, then the second press as a double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(doubled.count(), 1);
    // Row 2 is 31 December 2008.
    EXPECT_EQ(opened, QDate(2008, 12, 31));
}

TEST_F(DlgNotesListTest, ReturnOnASelectedRowEditsItOnce)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    list->setFocus();
    // The current item is set without a click, so only Return opens the editor.
    list->setCurrentItem(list->topLevelItem(1));
    QList<QDate> opened;
    WhenModal([&](QDialog *modal) {
        opened.append(qobject_cast<DlgNoteEdit *>(modal)->ShownDay());
        modal->reject();
    });
    QTest::keyClick(list, Qt::Key_Return);
    // A single day: Return opens the editor once, not twice.
    EXPECT_EQ(opened, QList<QDate>({QDate(2009, 3, 5)}));
}

TEST_F(DlgNotesListTest, NewOpensTodayAndRefillsEvenAfterCancel)
{
    QDate opened;
    WhenModal([&](QDialog *modal) {
        opened = qobject_cast<DlgNoteEdit *>(modal)->ShownDay();
        // Changed elsewhere while the editor was open: only a refill shows it.
        UiTestDatabase::StoreNote(QDate(2009, 1, 1), QStringLiteral("from elsewhere"));
        modal->reject();
    });
    Button("newButton")->click();
    // New opens on today by the fixed clock.
    EXPECT_EQ(opened, QDate(2009, 3, 10));
    EXPECT_EQ(list->topLevelItemCount(), 4);
    // Newest first, 1 January 2009 falls between 5 March and 31 December.
    EXPECT_EQ(Rows().at(2), QStringLiteral("January 1, 2009 | from elsewhere"));
}

TEST_F(DlgNotesListTest, NewNoteStoredWithOkJoinsTheList)
{
    QSignalSpy changed(dialog.get(), &DlgNotesList::noteChanged);
    WhenModal([](QDialog *modal) {
        modal->findChild<CtrlNoteText *>()->setPlainText(QStringLiteral("today's"));
        modal->accept();
    });
    Button("newButton")->click();
    // 10 March is the newest day, so the new note heads the list.
    EXPECT_EQ(Rows().first(), QStringLiteral("March 10, 2009 | today's"));
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
