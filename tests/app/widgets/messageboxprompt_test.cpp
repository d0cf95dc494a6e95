/*
 * Checks that MessageBoxPrompt shows its box with the normal pointer while a wait cursor is in
 * force, and that the wait cursor is in force again once the box closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/widgets/messageboxprompt.h"

namespace {

TEST(MessageBoxPrompt, ABoxShownUnderTheWaitCursorShowsThePointer)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Qt::CursorShape shown = Qt::WaitCursor;
    // A zero-delay timer fires once the box's modal loop is running. It records the cursor at that
    // moment and accepts the box so that ask() returns.
    QTimer::singleShot(0, qApp, [&shown] {
        shown = QApplication::overrideCursor()->shape();
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    MessageBoxPrompt prompt;
    prompt.ask(PromptRequest{QString(), QStringLiteral("The database is locked"), PromptButtons::Ok,
                             PromptIcon::None, false});
    EXPECT_EQ(shown, Qt::ArrowCursor);
    // The busy work goes on under its wait cursor.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Pops the override pushed at the start so that later tests begin with no override cursor.
    QApplication::restoreOverrideCursor();
}

} // namespace
