/*
 * Checks that BreloMessageBox shows each BreloQuestion as a parentless QMessageBox with the
 * expected caption, icon, buttons and default, and turns a button click, Escape or closing the box
 * into a BreloAnswer. AskAndAct starts a polling timer before calling ask(), so the poll runs
 * inside the box's own modal loop. There it copies what the box shows into a SeenBox, may save a
 * screenshot, runs the test's action and arms a watchdog.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "brelo/brelotool.h"
#include "brelo/widgets/brelomessagebox.h"
#include "screenshot.h"

namespace {

struct SeenBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Starts true so that a box that was never seen fails the tests that expect no parent.
    bool hasParent = true;
};

// Waits for the box from inside its own modal loop, notes what it shows, then acts on it.
BreloAnswer AskAndAct(const BreloQuestion &question, SeenBox &seen, const QString &screenshot,
                      const std::function<void(QMessageBox *)> &act)
{
    // Polls every 10 ms because ask() blocks in the box's loop, so the timer can only act once
    // that loop runs and a modal box is active.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before acting so the same box is not recorded and acted on a second time.
        poll.stop();
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        // defaultButton() gives a push button or null, and standardButton() maps it back, so a box
        // with no default reads as NoButton.
        seen.defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton())
                                                  : QMessageBox::NoButton;
        seen.hasParent = box->parentWidget() != nullptr;
        if (!screenshot.isEmpty())
            SaveScreenshot(box, screenshot);
        act(box);
        // A box that does not close would hang the test run.
        QTimer::singleShot(5000, box, [box] {
            ADD_FAILURE() << "the box stayed open";
            box->done(-1);
        });
    });
    poll.start();
    // Built only after the poll has started, and ask() returns only when the box closes, with the
    // answer for the way it closed.
    BreloMessageBox prompt;
    return prompt.ask(question);
}

std::function<void(QMessageBox *)> Click(QMessageBox::StandardButton button)
{
    return [button](QMessageBox *box) { box->button(button)->click(); };
}

void PressEscape(QMessageBox *box)
{
    // Delivered at once, as if the key were typed into the box.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
}

TEST(BreloMessageBox, WritableQuestionShowsThreeButtons)
{
    const BreloQuestion q = BreloTool::Question(true);
    SeenBox seen;
    EXPECT_EQ(AskAndAct(q, seen, "brelo_question_writable", Click(QMessageBox::Yes)),
              BreloAnswer::Yes);
    EXPECT_EQ(seen.caption, "Tovalo Calendar");
    EXPECT_EQ(seen.text, q.text);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
    EXPECT_FALSE(seen.hasParent);
}

TEST(BreloMessageBox, ProtectedQuestionShowsOkCancel)
{
    const BreloQuestion q = BreloTool::Question(false);
    SeenBox seen;
    EXPECT_EQ(AskAndAct(q, seen, "brelo_question_protected", Click(QMessageBox::Ok)),
              BreloAnswer::Ok);
    EXPECT_EQ(seen.text, q.text);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Ok);
}

TEST(BreloMessageBox, EveryButtonGivesItsAnswer)
{
    struct Case
    {
        bool writable;
        QMessageBox::StandardButton button;
        BreloAnswer answer;
    };
    // Each row pairs a question kind with a button and the answer it must give, while Yes and Ok
    // are covered by the tests above.
    for (const Case c : {Case{true, QMessageBox::No, BreloAnswer::No},
                         Case{true, QMessageBox::Cancel, BreloAnswer::Cancel},
                         Case{false, QMessageBox::Cancel, BreloAnswer::Cancel}}) {
        SeenBox seen;
        EXPECT_EQ(AskAndAct(BreloTool::Question(c.writable), seen, {}, Click(c.button)), c.answer);
    }
}

TEST(BreloMessageBox, EscapeAndCloseBoxAnswerCancel)
{
    // Both kinds of question run twice, once with Escape and once with close(), and each way must
    // give Cancel.
    for (const bool writable : {true, false}) {
        SeenBox seen;
        EXPECT_EQ(AskAndAct(BreloTool::Question(writable), seen, {}, PressEscape),
                  BreloAnswer::Cancel);
        EXPECT_EQ(AskAndAct(BreloTool::Question(writable), seen, {},
                            [](QMessageBox *box) { box->close(); }),
                  BreloAnswer::Cancel);
    }
}

TEST(BreloMessageBox, ReplaceQuestionDefaultsToNoAndEscapeKeeps)
{
    BreloQuestion q;
    q.caption = "Tovalo Calendar";
    q.text = "The folder \"/x/Settings\" already exists.\n\nDo you want to replace it?";
    q.buttons = BreloButtons::YesNo;
    q.defaultAnswer = BreloAnswer::No;
    SeenBox seen;
    // With only Yes and No shown, Escape must give No, which is the question's default answer.
    EXPECT_EQ(AskAndAct(q, seen, "brelo_replace", PressEscape), BreloAnswer::No);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
    EXPECT_EQ(AskAndAct(q, seen, {}, Click(QMessageBox::Yes)), BreloAnswer::Yes);
}

} // namespace
