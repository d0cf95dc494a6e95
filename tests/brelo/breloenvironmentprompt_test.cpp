/*
 * Tests BreloEnvironmentPrompt, which answers each question with the next word of a
 * comma-separated list. A leading blank before a word is tolerated. "none", unknown words such as
 * "maybe", and every question after the list is used up all give None.
 */
#include <gtest/gtest.h>

#include "brelo/breloenvironmentprompt.h"

namespace {

TEST(BreloEnvironmentPrompt, AnswersInOrderThenFails)
{
    BreloEnvironmentPrompt prompt("yes, no,ok,cancel,none,maybe");
    const BreloQuestion q;
    // Seven questions against six words, so the last one finds the list empty.
    for (const BreloAnswer expected :
         {BreloAnswer::Yes, BreloAnswer::No, BreloAnswer::Ok, BreloAnswer::Cancel,
          BreloAnswer::None, BreloAnswer::None, BreloAnswer::None}) {
        EXPECT_EQ(prompt.ask(q), expected);
    }
}

TEST(BreloEnvironmentPrompt, EmptyListFailsAndWordsAreCaseSensitive)
{
    BreloEnvironmentPrompt empty("");
    EXPECT_EQ(empty.ask(BreloQuestion()), BreloAnswer::None);
    // Words are matched exactly, so a capitalised "Yes" is not recognised.
    EXPECT_EQ(BreloEnvironmentPrompt::AnswerFromWord("Yes"), BreloAnswer::None);
}

} // namespace
