/*
 * Exercises the note editor dialog over a test database holding notes for 5 and 6 March 2009. The
 * dialog shows one day at a time, moved by back and forward buttons or the date picker. Text typed
 * for a day is stored before any move, and OK stores the shown day; each store emits noteStored
 * and posts one DataChanged notification. A failed store raises a stop prompt and leaves the
 * dialog on its day with its text. A second fixture adds a note with addresses and checks that
 * left clicks on them open the address through a recording shell, while other clicks, drags and
 * edits do not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "fixedclock.h"
#include "recordingshell.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "ui/ctrlnotetext.h"
#include "ui/dlgnoteedit.h"
#include "uitestdatabase.h"

namespace {

// The day the fixed clock sits on and the day of the fixture's first note.
const QDate March5(2009, 3, 5);

class DlgNoteEditTest : public ::testing::Test
{
protected:
    // SetUp runs after the members are built, so the test database already exists when the notes
    // are stored.
    void SetUp() override
    {
        UiTestDatabase::StoreNote(March5, QStringLiteral("Dentist at 9\nbring the card"));
        UiTestDatabase::StoreNote(March5.addDays(1), QStringLiteral("Friday"));
    }

    // Each helper finds a dialog child by object name.
    static CtrlNoteText *Text(DlgNoteEdit &dialog)
    {
        return dialog.findChild<CtrlNoteText *>(QStringLiteral("noteText"));
    }
    static QString FullDate(DlgNoteEdit &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("fullDate"))->text();
    }
    static QDateEdit *Picker(DlgNoteEdit &dialog)
    {
        return dialog.findChild<QDateEdit *>(QStringLiteral("datePicker"));
    }
    static void Click(DlgNoteEdit &dialog, const char *name)
    {
        dialog.findChild<QPushButton *>(QString::fromLatin1(name))->click();
    }

    // Built in order: clock, database, then the recorder of posted notifications, so a test sees
    // only what its own dialog posts.
    FixedClock clock{FixedClock::local(2009, 3, 5, 10, 0)};
    UiTestDatabase database;
    PostedNotifications posted;
};

TEST_F(DlgNoteEditTest, OpensOnTheDayWithItsNoteAndLongDate)
{
    DlgNoteEdit dialog(March5);
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("note-editor"));
    // The failure message lists each clash when there are any.
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty())
        << MnemonicClashes(&dialog).join(u' ').toStdString();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Notes"));
    EXPECT_EQ(dialog.ShownDay(), March5);
    EXPECT_EQ(Picker(dialog)->date(), March5);
    EXPECT_EQ(FullDate(dialog), QStringLiteral("Thursday, 5 March 2009"));
    EXPECT_EQ(Text(dialog)->toPlainText(), QStringLiteral("Dentist at 9\nbring the card"));
    // The caret starts at the beginning of the note.
    EXPECT_EQ(Text(dialog)->textCursor().position(), 0);
}

TEST_F(DlgNoteEditTest, MovingWithoutTypingShowsEachDayAndWritesNothing)
{
    DlgNoteEdit dialog(March5);
    Click(dialog, "forwardButton");
    EXPECT_EQ(dialog.ShownDay(), March5.addDays(1));
    EXPECT_EQ(Picker(dialog)->date(), March5.addDays(1));
    EXPECT_EQ(FullDate(dialog), QStringLiteral("Friday, 6 March 2009"));
    EXPECT_EQ(Text(dialog)->toPlainText(), QStringLiteral("Friday"));

    Click(dialog, "backButton");
    EXPECT_EQ(dialog.ShownDay(), March5);
    EXPECT_EQ(Text(dialog)->toPlainText(), QStringLiteral("Dentist at 9\nbring the card"));

    // The picker moves the dialog the same way, across a month's end too.
    Picker(dialog)->setDate(QDate(2009, 2, 28));
    EXPECT_EQ(dialog.ShownDay(), QDate(2009, 2, 28));
    // 28 February has no note, so the editor is empty.
    EXPECT_TRUE(Text(dialog)->toPlainText().isEmpty());
    Click(dialog, "forwardButton");
    // Forward across the month's end reaches 1 March.
    EXPECT_EQ(dialog.ShownDay(), QDate(2009, 3, 1));

    // Moving with nothing typed stores nothing for the day left, and posts nothing.
    EXPECT_TRUE(UiTestDatabase::StoredNote(QDate(2009, 2, 28)).isEmpty());
    EXPECT_TRUE(posted.Received().isEmpty());
}

// Every way of leaving a day keeps what was typed for it (Alt+Left and Alt+Right are the
// arrow buttons' shortcuts).
TEST_F(DlgNoteEditTest, MovingToAnotherDayStoresTheTypedTextFirst)
{
    // Each case names a way of leaving the 5th and the day it should land on.
    struct Move
    {
        const char *name;
        std::function<void(DlgNoteEdit &)> run;
        QDate reached;
    };
    const std::vector<Move> moves = {
        {"forward button", [](DlgNoteEdit &d) { Click(d, "forwardButton"); }, March5.addDays(1)},
        {"back button", [](DlgNoteEdit &d) { Click(d, "backButton"); }, March5.addDays(-1)},
        {"date picker", [](DlgNoteEdit &d) { Picker(d)->setDate(QDate(2009, 2, 28)); },
         QDate(2009, 2, 28)},
    };
    for (const Move &move : moves) {
        SCOPED_TRACE(move.name);
        // Restored each pass because the previous pass overwrote the 5th's note.
        UiTestDatabase::StoreNote(March5, QStringLiteral("Dentist at 9"));
        // A recorder per pass, so the count checked below is only this dialog's.
        PostedNotifications movePosted;
        DlgNoteEdit dialog(March5);
        dialog.show();
        // The window must be active for setFocus to give the editor focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QSignalSpy stored(&dialog, &DlgNoteEdit::noteStored);
        Text(dialog)->setFocus();
        Text(dialog)->setPlainText(QStringLiteral("typed for the 5th"));

        move.run(dialog);
        EXPECT_EQ(dialog.ShownDay(), move.reached);
        EXPECT_EQ(UiTestDatabase::StoredNote(March5), QStringLiteral("typed for the 5th"));
        // Exactly one store, for the day being left, not the day reached.
        ASSERT_EQ(stored.count(), 1);
        EXPECT_EQ(stored.at(0).at(0).toDate(), March5);
        EXPECT_EQ(movePosted.Count(Notify::DataChanged), 1);

        // Coming back shows the kept text; Cancel afterwards does not take it back.
        dialog.SetDay(March5);
        EXPECT_EQ(Text(dialog)->toPlainText(), QStringLiteral("typed for the 5th"));
        // Cancel does not undo the store made when the day was left.
        Click(dialog, "cancelButton");
        EXPECT_EQ(UiTestDatabase::StoredNote(March5), QStringLiteral("typed for the 5th"));
    }
}

TEST_F(DlgNoteEditTest, AFailedStoreWhenMovingStaysOnTheDayWithTheText)
{
    // Two scripted answers; the test expects three prompts, one per failed move.
    ScriptedPrompt prompt({PromptAnswer::Ok, PromptAnswer::Ok});
    DlgNoteEdit dialog(March5);
    Text(dialog)->setPlainText(QStringLiteral("precious words"));
    // With the database closed every store fails.
    DbBase::Close();
    // Each button tries to store the text first, and the failure keeps the dialog on the 5th.
    for (const char *button : {"forwardButton", "backButton"}) {
        Click(dialog, button);
        EXPECT_EQ(dialog.ShownDay(), March5);
        EXPECT_EQ(Picker(dialog)->date(), March5);
        EXPECT_EQ(Text(dialog)->toPlainText(), QStringLiteral("precious words"));
    }
    Picker(dialog)->setDate(March5.addDays(3));
    // The picker is turned back to the 5th after its failed move.
    EXPECT_EQ(Picker(dialog)->date(), March5);
    ASSERT_EQ(prompt.asked().size(), 3);
    EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Stop);
    EXPECT_TRUE(posted.Received().isEmpty());
}

TEST_F(DlgNoteEditTest, OkStoresTheTextForTheShownDayAndPostsTheChange)
{
    DlgNoteEdit dialog(March5);
    QSignalSpy stored(&dialog, &DlgNoteEdit::noteStored);
    Click(dialog, "forwardButton");
    // The text is typed after moving to the 6th, so it belongs to the 6th.
    Text(dialog)->setPlainText(QStringLiteral("It's Friday"));
    Click(dialog, "okButton");

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(UiTestDatabase::StoredNote(March5.addDays(1)), QStringLiteral("It's Friday"));
    // The cache the calendar draws from sees the new text at once.
    EXPECT_EQ(NotesCache::instance().GetNote(2009, 3, 6), QStringLiteral("It's Friday"));
    EXPECT_EQ(UiTestDatabase::StoredNote(March5), QStringLiteral("Dentist at 9\nbring the card"));
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.at(0).at(0).toDate(), March5.addDays(1));
    EXPECT_EQ(posted.Count(Notify::DataChanged), 1);
}

TEST_F(DlgNoteEditTest, OkWithAnEmptyTextRemovesTheNote)
{
    // Loads March into the cache first, so the empty GetNote below shows the note removed rather
    // than never loaded.
    NotesCache::instance().SetMonth(2009, 3);
    DlgNoteEdit dialog(March5);
    Text(dialog)->clear();
    Click(dialog, "okButton");
    EXPECT_TRUE(UiTestDatabase::StoredNote(March5).isEmpty());
    EXPECT_TRUE(NotesCache::instance().GetNote(2009, 3, 5).isEmpty());
    QList<NoteRecord> all;
    // Only the 6th's note is left, keyed by year, month and day as eight digits.
    DbNotes().LoadAll(all);
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().key, QStringLiteral("20090306"));
}

TEST_F(DlgNoteEditTest, CancelStoresNothing)
{
    DlgNoteEdit dialog(March5);
    QSignalSpy stored(&dialog, &DlgNoteEdit::noteStored);
    Text(dialog)->setPlainText(QStringLiteral("changed my mind"));
    Click(dialog, "cancelButton");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(UiTestDatabase::StoredNote(March5), QStringLiteral("Dentist at 9\nbring the card"));
    // Neither the signal nor a notification follows Cancel.
    EXPECT_EQ(stored.count(), 0);
    EXPECT_TRUE(posted.Received().isEmpty());
}

TEST_F(DlgNoteEditTest, AFailedStoreKeepsTheDialogOpenWithTheText)
{
    ScriptedPrompt prompt({PromptAnswer::Ok});
    DlgNoteEdit dialog(March5);
    dialog.show();
    Text(dialog)->setPlainText(QStringLiteral("precious words"));
    // Closed after the text is set, so only the store fails.
    DbBase::Close();
    Click(dialog, "okButton");
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Stop);
    // After the failure OK leaves the dialog open.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Text(dialog)->toPlainText(), QStringLiteral("precious words"));
    EXPECT_TRUE(posted.Received().isEmpty());
}

TEST_F(DlgNoteEditTest, FocusWithEverythingSelectedPutsTheCaretAtTheStart)
{
    DlgNoteEdit dialog(March5);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    CtrlNoteText *text = Text(dialog);
    // Focus starts on the picker so the editor receives a real focus-in.
    Picker(dialog)->setFocus();
    text->selectAll();
    // With the whole text selected, a tab focus-in drops the selection and puts the caret at 0.
    text->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(text->hasFocus());
    EXPECT_FALSE(text->textCursor().hasSelection());
    EXPECT_EQ(text->textCursor().position(), 0);

    // A partial selection is the user's and stays.
    Picker(dialog)->setFocus();
    // Positions 2 to 5 of "Dentist at 9" select "nti".
    QTextCursor part = text->textCursor();
    part.setPosition(2);
    part.setPosition(5, QTextCursor::KeepAnchor);
    text->setTextCursor(part);
    text->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(text->textCursor().selectedText(), QStringLiteral("nti"));
}

// The centre of the character at a document position, in viewport coordinates.
QPoint CentreOf(CtrlNoteText *text, int position)
{
    // The x lies midway between the caret positions before and after the character; the y is the
    // middle of the caret's line.
    QTextCursor cursor(text->document());
    cursor.setPosition(position);
    const QRect before = text->cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = text->cursorRect(cursor);
    return QPoint((before.left() + after.left()) / 2, before.center().y());
}

// SetUp is overridden without calling the base, so the 5th holds only this two-line note, one bare
// address and one with a scheme, and no note is stored for the 6th.
class NoteEditorLinks : public DlgNoteEditTest
{
protected:
    void SetUp() override
    {
        UiTestDatabase::StoreNote(March5,
                                  QStringLiteral("Tickets: www.example.com/tickets\n"
                                                 "plain words, then https://example.org/x."));
        dialog = std::make_unique<DlgNoteEdit>(March5);
        // Sized, shown and given its events so the text is laid out before cursorRect is asked for
        // positions.
        dialog->resize(600, 300);
        dialog->show();
        QApplication::processEvents();
        text = Text(*dialog);
        // The document position where the second line starts, used to place clicks on it.
        secondLine = text->document()->findBlockByNumber(1).position();
    }

    void ClickAt(int position)
    {
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, CentreOf(text, position));
    }

    // Its calls() lists each open request with its target.
    RecordingShell shell;
    std::unique_ptr<DlgNoteEdit> dialog;
    CtrlNoteText *text = nullptr;
    int secondLine = 0;
};

TEST_F(NoteEditorLinks, ALeftClickOnALinkOpensItsAddress)
{
    SaveScreenshot(dialog.get(), QStringLiteral("note-editor-links"));
    // Position 9 follows "Tickets: ".
    ClickAt(9);                                                             // the first "w"
    ClickAt(int(QStringLiteral("Tickets: www.example.com/ticket").size())); // its last "s"
    // A position inside the https address on the second line.
    ClickAt(secondLine + int(QStringLiteral("plain words, then https://exa").size()));
    ASSERT_EQ(shell.calls().size(), 3);
    EXPECT_EQ(shell.calls().at(0).target, QStringLiteral("http://www.example.com/tickets"));
    EXPECT_FALSE(shell.calls().at(0).program);
    EXPECT_EQ(shell.calls().at(1).target, QStringLiteral("http://www.example.com/tickets"));
    // The full stop after the address is not part of it.
    EXPECT_EQ(shell.calls().at(2).target, QStringLiteral("https://example.org/x"));
}

TEST_F(NoteEditorLinks, ClicksBesideALinkOpenNothing)
{
    ClickAt(3); // "Tickets"
    ClickAt(secondLine +
            int(QStringLiteral("plain words, then https://example.org/x").size())); // the full stop
    // Beyond the end of the first line, level with it: the nearest caret is at the link's end.
    QTextCursor endOfLine(text->document());
    // secondLine - 1 is the end of the first line, just after the link.
    endOfLine.setPosition(secondLine - 1);
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {},
                      text->cursorRect(endOfLine).center() + QPoint(40, 0));
    // Other buttons do not open links.
    QTest::mouseClick(text->viewport(), Qt::RightButton, {}, CentreOf(text, 12));
    EXPECT_TRUE(shell.calls().isEmpty());
}

TEST_F(NoteEditorLinks, DraggingOverALinkSelectsInsteadOfOpening)
{
    QTest::mousePress(text->viewport(), Qt::LeftButton, {}, CentreOf(text, 10));
    // Built by hand so the move reports the left button as held, which makes it a drag.
    QMouseEvent move(QEvent::MouseMove, CentreOf(text, 20),
                     text->viewport()->mapToGlobal(CentreOf(text, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(text->viewport(), &move);
    QTest::mouseRelease(text->viewport(), Qt::LeftButton, {}, CentreOf(text, 20));
    // The drag selects text and nothing is opened on release.
    EXPECT_TRUE(text->textCursor().hasSelection());
    EXPECT_TRUE(shell.calls().isEmpty());
}

TEST_F(NoteEditorLinks, LinksFollowTheTextAsItIsTyped)
{
    // Replacing the text rescans it for links.
    text->setPlainText(QStringLiteral("call mailto:desk@example.com"));
    NoteLinks::Link link;
    // Position 8 lies inside the mailto address, after "call ".
    EXPECT_TRUE(text->LinkAt(CentreOf(text, 8), link));
    EXPECT_EQ(link.address, QStringLiteral("mailto:desk@example.com"));
    EXPECT_FALSE(text->LinkAt(CentreOf(text, 2), link));
    text->setPlainText(QStringLiteral("call mailto"));
    // With the address cut to "mailto" there is no link any more.
    EXPECT_FALSE(text->LinkAt(CentreOf(text, 8), link));
}

} // namespace
