/*
 * Checks the to-do view against a to-do list that each test fills through the list's Add and reads
 * back from the list and the database. SetUp points the data folder at the runtime folder and
 * loads a theme, because the colour of open rows depends on the theme's background; TearDown
 * undoes both. MakeView relays the notifications signal into the view's OnNotify.
 * PostedNotifications keeps what the view posts, and Received returns those notices and delivers
 * them, which is what makes the view refill. A separate test checks RowColour on its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "app/datafolder.h"
#include "display/themedata.h"
#include "fixedclock.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "ui/itemlist.h"
#include "ui/viewtodo.h"
#include "uitestdatabase.h"

namespace {

// A to-do list of the test's own, with a view whose 1099 and 1100 come back to it as the main
// window relays them.
class ViewTodoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The theme path loaded below is relative, so this folder is set first.
        DataFolder::setProgramFolderForTests(QStringLiteral(TOVALO_RUNTIME_DIR));
        // Clears any theme left by another test before this one loads.
        ThemeData::Destroy();
        ASSERT_TRUE(TheTheme().LoadTheme(QStringLiteral("Themes/BlueSky.kzt")));
    }
    void TearDown() override
    {
        ThemeData::Destroy();
        DataFolder::setProgramFolderForTests({});
    }

    // Each item's notes are "notes of " followed by its description, which the notes test reads
    // back; a failed Add stops only this helper, not the test.
    void AddItems(const QList<std::pair<const char *, const char *>> &items)
    {
        for (const auto &[desc, completion] : items) {
            TodoItem item;
            item.desc = QString::fromUtf8(desc);
            item.completion = QString::fromUtf8(completion);
            item.notes = QStringLiteral("notes of ") + item.desc;
            ASSERT_TRUE(TodoList::instance().Add(item));
        }
    }

    std::unique_ptr<ViewTodo> MakeView()
    {
        auto view = std::make_unique<ViewTodo>();
        view->resize(640, 420);
        QObject::connect(
            &Notifications::instance(), &Notifications::notified, view.get(),
            [v = view.get()](int code, qint64 wparam, qint64) { v->OnNotify(code, wparam); });
        return view;
    }

    // Delivers what the view posted, so that it refills.
    void Deliver() { posted.Received(); }

    static QStringList Rows(const ViewTodo &view, int column = ViewTodo::DescriptionColumn)
    {
        QStringList rows;
        for (int row = 0; row < view.list()->topLevelItemCount(); ++row)
            rows.append(view.list()->topLevelItem(row)->text(column));
        return rows;
    }
    // Joins description and completion with a space, as in "Buy stamps 100%", in stored order.
    static QStringList Stored()
    {
        TodoSequence items;
        DbTodo().LoadAll(items);
        QStringList descs;
        for (const TodoItem &item : items)
            descs.append(item.desc + u' ' + item.completion);
        return descs;
    }
    // Position in the list's own order, which a header sort of the view does not change.
    static int IdAt(int index) { return TodoList::instance().Items().at(size_t(index)).id; }

    FixedClock clock{FixedClock::local(2009, 3, 10, 12, 0)};
    UiTestDatabase database;
    PostedNotifications posted;
};

TEST_F(ViewTodoTest, CheckingMakesAnItemCompleteAndGreyAndUncheckingStartsItAgain)
{
    AddItems({{"Buy stamps", "50%"},
              {"Call the plumber about the boiler", "10%"},
              {"Renew passport", "100%"}});
    auto view = MakeView();
    view->show();
    QTreeWidgetItem *row = view->list()->topLevelItem(0);
    EXPECT_EQ(row->checkState(ViewTodo::CompletionColumn), Qt::Unchecked);
    EXPECT_EQ(view->list()->topLevelItem(2)->checkState(ViewTodo::CompletionColumn), Qt::Checked);

    row->setCheckState(ViewTodo::CompletionColumn, Qt::Checked);
    EXPECT_EQ(posted.Received(), QList<PostedNotifications::Posted>(
                                     {{int(Notify::TodoItemChanged), qint64(IdAt(0))}}));
    EXPECT_EQ(Stored(), QStringList({"Buy stamps 100%", "Call the plumber about the boiler 10%",
                                     "Renew passport 100%"}));
    // Received delivered the notice and the view refilled, so the row pointer is fetched again.
    row = view->list()->topLevelItem(0);
    EXPECT_EQ(row->text(ViewTodo::CompletionColumn), QStringLiteral("100%"));
    EXPECT_EQ(row->foreground(ViewTodo::DescriptionColumn).color(), QColor(160, 160, 160));
    // The theme's dark navigation colour as background: open items in white.
    EXPECT_EQ(view->list()->topLevelItem(1)->foreground(1).color(), QColor(Qt::white));
    // The refill kept the changed item selected.
    EXPECT_TRUE(row->isSelected());
    view->list()->setCurrentItem(view->list()->topLevelItem(1));
    SaveScreenshot(view.get(), QStringLiteral("view-todo"));

    // Unchecking sets the completion to 0%, not back to the 50% the item started with.
    view->list()->topLevelItem(0)->setCheckState(ViewTodo::CompletionColumn, Qt::Unchecked);
    Deliver();
    EXPECT_EQ(Rows(*view, ViewTodo::CompletionColumn), QStringList({"0%", "10%", "100%"}));
    EXPECT_EQ(Stored().first(), QStringLiteral("Buy stamps 0%"));
}

TEST_F(ViewTodoTest, MoveCompletedPutsCompleteItemsBehindTheLastOpenOne)
{
    // Open items b and d stay first in their order; the complete items a and c follow in theirs.
    AddItems({{"a", "100%"}, {"b", "0%"}, {"c", "100%"}, {"d", "25%"}});
    auto view = MakeView();
    auto *move = view->findChild<QPushButton *>(QStringLiteral("moveCompletedButton"));
    ASSERT_TRUE(move->isEnabled());
    move->click();
    EXPECT_EQ(posted.Received(),
              QList<PostedNotifications::Posted>({{int(Notify::TodoListChanged), qint64(-1)}}));
    EXPECT_EQ(Rows(*view), QStringList({"b", "d", "a", "c"}));
    EXPECT_EQ(Stored(), QStringList({"b 0%", "d 25%", "a 100%", "c 100%"}));

    // Already at the end: nothing moves and nothing is posted.
    view->MoveCompleted();
    EXPECT_EQ(posted.Received().size(), 1);

    // Without complete items both "Completed" buttons are off.
    TodoList::instance().Delete(TodoList::instance().CompletedIds());
    // Deleting straight through the list posts nothing to the view, so Refill is called to update
    // the buttons.
    view->Refill();
    EXPECT_FALSE(move->isEnabled());
    EXPECT_FALSE(
        view->findChild<QPushButton *>(QStringLiteral("deleteCompletedButton"))->isEnabled());
}

TEST_F(ViewTodoTest, DroppingARowMovesItsItemBeforeTheTargetRow)
{
    AddItems({{"a", "0%"}, {"b", "0%"}, {"c", "0%"}, {"d", "0%"}});
    auto view = MakeView();
    view->show();
    struct Case
    {
        const char *drag;
        int targetRow; // -1: below the last row
        const char *order;
        bool moves;
    };
    // DropOn takes the dragged item's id and a target row and returns whether anything moved; each
    // case starts from the order the previous case left. A drop on the item's own row, or on the
    // row just below it, would put the item where it already is, so nothing moves or is posted.
    const Case cases[] = {
        {"a", 2, "b a c d", true},                              // before c
        {"d", 0, "d b a c", true},  {"b", 1, "d b a c", false}, // on itself
        {"b", 2, "d b a c", false},                             // on the row just below
        {"d", -1, "b a c d", true}, {"c", 3, "b a c d", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.drag);
        const int from = int(Rows(*view).indexOf(QLatin1String(c.drag)));
        QTreeWidgetItem *dragged = view->list()->topLevelItem(from);
        view->list()->setCurrentItem(dragged);
        const int before = int(posted.Received().size());
        // Column 0's user-role data holds the item id.
        EXPECT_EQ(view->DropOn(dragged->data(0, Qt::UserRole).toInt(), c.targetRow), c.moves);
        EXPECT_EQ(int(posted.Received().size()) - before, c.moves ? 1 : 0);
        EXPECT_EQ(Rows(*view).join(u' '), QLatin1String(c.order));
    }
    EXPECT_EQ(Stored(), QStringList({"b 0%", "a 0%", "c 0%", "d 0%"}));

    // A drop that did not start in the list (another program's) moves nothing.
    view->list()->setCurrentItem(view->list()->topLevelItem(0));
    // The drop carries only text, not a row dragged from the list, so the stored order must stay
    // as it was.
    QMimeData data;
    data.setText(QStringLiteral("elsewhere"));
    QDropEvent drop(QPointF(view->list()->visualItemRect(view->list()->topLevelItem(2)).center()),
                    Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->list()->viewport(), &drop);
    EXPECT_EQ(Stored(), QStringList({"b 0%", "a 0%", "c 0%", "d 0%"}));
}

TEST_F(ViewTodoTest, HeaderClicksSortTheShownRowsAndARefillRestoresTheListOrder)
{
    AddItems({{"walk Dog", "9%"},
              {"Answer mail", "100%"},
              {"buy bread", "10%"},
              {"clean", "10% done"},
              {"zebra", "later"}});
    auto view = MakeView();
    // 9% coming before 10% shows the order is numeric, not textual; "later" has no number and
    // comes first, and a second click on the same column reverses the order.
    view->SortBy(ViewTodo::CompletionColumn);
    EXPECT_EQ(Rows(*view, ViewTodo::CompletionColumn),
              QStringList({"later", "9%", "10%", "10% done", "100%"}));
    view->SortBy(ViewTodo::CompletionColumn);
    EXPECT_EQ(Rows(*view, ViewTodo::CompletionColumn),
              QStringList({"100%", "10% done", "10%", "9%", "later"}));
    view->SortBy(ViewTodo::DescriptionColumn);
    EXPECT_EQ(Rows(*view), QStringList({"Answer mail", "buy bread", "clean", "walk Dog", "zebra"}));
    // The stored order is untouched, and a refill shows it again.
    view->Refill();
    EXPECT_EQ(Rows(*view), QStringList({"walk Dog", "Answer mail", "buy bread", "clean", "zebra"}));
}

TEST_F(ViewTodoTest, NotesFollowTheSelectionAndAreSavedWhenTheEditLosesTheFocus)
{
    AddItems({{"a", "0%"}, {"b", "0%"}});
    auto view = MakeView();
    auto *notes = view->findChild<QPlainTextEdit *>(QStringLiteral("notesEdit"));
    // -1 means no item's notes are open; the edit stays empty until a row becomes current.
    EXPECT_EQ(view->notesId(), -1);
    EXPECT_TRUE(notes->toPlainText().isEmpty());

    view->list()->setCurrentItem(view->list()->topLevelItem(1));
    EXPECT_EQ(view->notesId(), IdAt(1));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("notes of b"));

    notes->setPlainText(QStringLiteral("new notes of b"));
    // Notes are saved when the edit loses focus, so a focus-out event is sent straight to it; both
    // the list in memory and the database must get the new text.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(notes, &focusOut);
    TodoItem stored;
    ASSERT_TRUE(TodoList::instance().Find(IdAt(1), stored));
    EXPECT_EQ(stored.notes, QStringLiteral("new notes of b"));
    TodoSequence items;
    DbTodo().LoadAll(items);
    EXPECT_EQ(items.back().notes, QStringLiteral("new notes of b"));

    // Clearing the selection releases the notes and disables the edit.
    view->list()->clearSelection();
    EXPECT_EQ(view->notesId(), -1);
    EXPECT_FALSE(notes->isEnabled());
}

TEST_F(ViewTodoTest, DeletingAsksFirstAndPostsWhatWasDeleted)
{
    AddItems({{"a", "100%"}, {"b", "0%"}, {"c", "100%"}});
    auto view = MakeView();
    // Answers are used in order: Cancel for the first DeleteTodo, Ok for the second, and Ok for
    // DeleteCompleted.
    ScriptedPrompt prompt({PromptAnswer::Cancel, PromptAnswer::Ok, PromptAnswer::Ok});
    view->list()->setCurrentItem(view->list()->topLevelItem(1));

    view->DeleteTodo();
    EXPECT_EQ(Stored().size(), 3);
    EXPECT_TRUE(posted.Received().isEmpty());
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked()[0].text,
              QStringLiteral("Are you sure you want to delete the selected item(s)?"));
    EXPECT_EQ(prompt.asked()[0].caption, QStringLiteral("Delete?"));
    EXPECT_EQ(prompt.asked()[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompt.asked()[0].icon, PromptIcon::Question);

    // Only the selected b goes; the notice carries -2, where DeleteCompleted's carries -1.
    view->DeleteTodo();
    EXPECT_EQ(Stored(), QStringList({"a 100%", "c 100%"}));
    EXPECT_EQ(posted.Received().last(),
              (PostedNotifications::Posted{int(Notify::TodoListChanged), -2}));
    // The selection stays on the row, clamped to the last one.
    EXPECT_TRUE(view->list()->topLevelItem(1)->isSelected());

    view->DeleteCompleted();
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Are you sure you want to delete all completed item(s)?"));
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_EQ(posted.Received().last(),
              (PostedNotifications::Posted{int(Notify::TodoListChanged), -1}));
    EXPECT_EQ(view->list()->topLevelItemCount(), 0);

    // Nothing complete, nothing selected: nothing is asked.
    view->DeleteCompleted();
    view->DeleteTodo();
    // Still three: with nothing complete and nothing selected, neither call reaches the prompt.
    EXPECT_EQ(prompt.asked().size(), 3);
}

TEST(ViewTodoColours, RowsAreGreyWhenCompleteElseContrastWithTheBackground)
{
    // A complete row is this grey on any background.
    const QColor grey(160, 160, 160);
    EXPECT_EQ(ViewTodo::RowColour(true, Qt::white), grey);
    EXPECT_EQ(ViewTodo::RowColour(true, Qt::black), grey);
    // Lightness (largest + smallest) / 2, rounded: 128 and above is light.
    EXPECT_EQ(ViewTodo::RowColour(false, QColor(255, 0, 0)), QColor(Qt::black));
    EXPECT_EQ(ViewTodo::RowColour(false, QColor(254, 0, 0)), QColor(Qt::white));
    // 0x6B + 0x17 = 107 + 23 = 130, halved to 65, which is dark, so the text is white.
    EXPECT_EQ(ViewTodo::RowColour(false, QColor(0x17, 0x3A, 0x6B)), QColor(Qt::white));
}

} // namespace
