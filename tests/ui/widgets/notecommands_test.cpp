/*
 * Tests the note commands ClearNote, EditNote, ShowNotesList, DeleteOldNotes and DeleteAllNotes.
 * They run against a test database seeded with notes on 5 and 6 March 2009 and a clock fixed at
 * noon on 10 March 2009. The callback each command is given records the days it reports as changed
 * in changedDays, and PostedNotifications counts what was announced, so each test checks the
 * stored data and the announcements together. ScriptedPrompt hands out its scripted answers to
 * confirmation questions in order and records what was asked.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "fixedclock.h"
#include "scriptedprompt.h"
#include "ui/ctrlnotetext.h"
#include "ui/dlgnoteedit.h"
#include "ui/dlgnoteslist.h"
#include "ui/notecommands.h"
#include "uitestdatabase.h"

namespace {

class NoteCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UiTestDatabase::StoreNote(QDate(2009, 3, 5), QStringLiteral("keep me"));
        UiTestDatabase::StoreNote(QDate(2009, 3, 6), QStringLiteral("clear me"));
        // Loads March 2009 into the notes cache, so GetNote reads reflect the seeded notes.
        NotesCache::instance().SetMonth(2009, 3);
    }

    NoteDayChanged Record()
    {
        // Each call gives a fresh callback that appends every reported day to changedDays.
        return [this](const QDate &day) { changedDays.append(day); };
    }

    FixedClock clock{FixedClock::local(2009, 3, 10, 12, 0)};
    UiTestDatabase database;
    PostedNotifications posted;
    QList<QDate> changedDays;
};

TEST_F(NoteCommandsTest, ClearNoteDeletesOnlyThatDaysNoteWithoutAsking)
{
    // A prompt with no scripted answers; its asked() list staying empty shows that ClearNote never
    // asks.
    ScriptedPrompt prompt;
    EXPECT_TRUE(ClearNote(2009, 3, 6, Record()));
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_TRUE(UiTestDatabase::StoredNote(QDate(2009, 3, 6)).isEmpty());
    EXPECT_TRUE(NotesCache::instance().GetNote(2009, 3, 6).isEmpty());
    EXPECT_EQ(UiTestDatabase::StoredNote(QDate(2009, 3, 5)), QStringLiteral("keep me"));
    // Only the cleared day is reported, and exactly one DataChanged is posted.
    EXPECT_EQ(changedDays, QList<QDate>({QDate(2009, 3, 6)}));
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
}

TEST_F(NoteCommandsTest, ClearNoteOnADayWithoutANoteChangesNothing)
{
    // 7 March has no note. ClearNote still returns true, but it reports no day, posts nothing and
    // leaves both notes stored.
    EXPECT_TRUE(ClearNote(2009, 3, 7, Record()));
    EXPECT_TRUE(changedDays.isEmpty());
    EXPECT_TRUE(posted.Received().isEmpty());
    QList<NoteRecord> all;
    DbNotes().LoadAll(all);
    EXPECT_EQ(all.size(), 2);
    // 30 February is no date, so ClearNote returns false; it is called here without a callback.
    EXPECT_FALSE(ClearNote(2009, 2, 30));
}

TEST_F(NoteCommandsTest, EditNoteTellsWhetherItWasClosedWithOk)
{
    WhenModal([](QDialog *modal) {
        EXPECT_EQ(qobject_cast<DlgNoteEdit *>(modal)->ShownDay(), QDate(2009, 3, 5));
        modal->findChild<CtrlNoteText *>()->setPlainText(QStringLiteral("rewritten"));
        modal->accept();
    });
    // Closing with OK returns true, stores the new text and reports 5 March once.
    EXPECT_TRUE(EditNote(2009, 3, 5, nullptr, Record()));
    EXPECT_EQ(NotesCache::instance().GetNote(2009, 3, 5), QStringLiteral("rewritten"));
    EXPECT_EQ(changedDays, QList<QDate>({QDate(2009, 3, 5)}));
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);

    // Cancel throws away the typed text: the call returns false, the cache keeps "rewritten" and
    // no further day is reported.
    WhenModal([](QDialog *modal) {
        modal->findChild<CtrlNoteText *>()->setPlainText(QStringLiteral("dropped"));
        modal->reject();
    });
    EXPECT_FALSE(EditNote(2009, 3, 5, nullptr, Record()));
    EXPECT_EQ(NotesCache::instance().GetNote(2009, 3, 5), QStringLiteral("rewritten"));
    EXPECT_EQ(changedDays.size(), 1);
}

TEST_F(NoteCommandsTest, ShowNotesListReportsTheDaysDeletedThere)
{
    // The single Ok answers the confirmation that DeleteSelected asks.
    ScriptedPrompt prompt({PromptAnswer::Ok});
    WhenModal([](QDialog *modal) {
        auto *list = qobject_cast<DlgNotesList *>(modal);
        ASSERT_TRUE(list);
        // The first row holds the 6 March note, as the expected changed day shows.
        list->findChild<QTreeWidget *>()->topLevelItem(0)->setSelected(true);
        list->DeleteSelected();
        list->reject();
    });
    ShowNotesList(nullptr, Record());
    EXPECT_EQ(changedDays, QList<QDate>({QDate(2009, 3, 6)}));
    EXPECT_TRUE(UiTestDatabase::StoredNote(QDate(2009, 3, 6)).isEmpty());
}

} // namespace

namespace {

TEST_F(NoteCommandsTest, DeleteOldNotesAsksWithTodayAndKeepsTodayAndLater)
{
    UiTestDatabase::StoreNote(QDate(2009, 3, 10), QStringLiteral("today"));
    UiTestDatabase::StoreNote(QDate(2009, 3, 12), QStringLiteral("later"));
    // Cancel then Ok: the first call declines and changes nothing, and the second deletes.
    ScriptedPrompt prompt({PromptAnswer::Cancel, PromptAnswer::Ok});
    EXPECT_FALSE(DeleteOldNotes());
    EXPECT_EQ(UiTestDatabase::StoredNote(QDate(2009, 3, 5)), QStringLiteral("keep me"));
    ASSERT_EQ(prompt.asked().size(), 1);
    const PromptRequest &asked = prompt.asked().first();
    EXPECT_EQ(asked.caption, u"Confirm");
    EXPECT_EQ(asked.buttons, PromptButtons::OkCancel);
    EXPECT_EQ(asked.icon, PromptIcon::Question);
    // The date in the question is the clock's today, written as month name, day and year.
    EXPECT_EQ(asked.text, u"Are you sure you want to delete all notes older than today?\n\n"
                          u"Today is: March 10, 2009");

    // Notes dated before 10 March go from both the database and the cache. Those on or after it
    // stay, and one DataChanged covers the whole deletion.
    EXPECT_TRUE(DeleteOldNotes());
    EXPECT_TRUE(UiTestDatabase::StoredNote(QDate(2009, 3, 5)).isEmpty());
    EXPECT_TRUE(UiTestDatabase::StoredNote(QDate(2009, 3, 6)).isEmpty());
    EXPECT_EQ(UiTestDatabase::StoredNote(QDate(2009, 3, 10)), QStringLiteral("today"));
    EXPECT_EQ(UiTestDatabase::StoredNote(QDate(2009, 3, 12)), QStringLiteral("later"));
    EXPECT_TRUE(NotesCache::instance().GetNote(2009, 3, 5).isEmpty());
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
}

TEST_F(NoteCommandsTest, DeleteAllNotesLeavesNoNote)
{
    ScriptedPrompt prompt({PromptAnswer::Ok});
    EXPECT_TRUE(DeleteAllNotes());
    EXPECT_EQ(prompt.lastText(), u"Are you sure you want to delete ALL notes?");
    QList<NoteRecord> all;
    DbNotes().LoadAll(all);
    EXPECT_TRUE(all.isEmpty());
}

} // namespace
