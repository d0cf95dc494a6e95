/*
 * Checks how reset words become flags and a delete question, and that confirming asks through the
 * prompt with Yes and No buttons.
 */
#include <gtest/gtest.h>

#include "app/datareset.h"
#include "scriptedprompt.h"

TEST(DataReset, FlagsAndQuestionList)
{
    const QString lead = QStringLiteral("Are you sure you want to delete the following:\n\n");
    struct Case
    {
        QStringList words;
        int flags;
        QString list;
    } cases[] = {
        {{}, 0, {}},
        {{"unknown", "words"}, 0, {}},
        {{"all"}, 31, "Events\nNotes\nReminders (includes Event-based reminders)\nTodo Items"},
        {{"Notes"}, 4, "Notes"},
        {{"todo", "events"}, 18, "Events\nTodo Items"},
        {{"REMINDERS", "reminders"}, 8, "Reminders (includes Event-based reminders)"},
    };
    // Words match in any case, unknown words are ignored and repeated words count once. The
    // question lists its items in a fixed order whatever order the words come in. It is built only
    // when some flag is set.
    for (const Case &c : cases) {
        const int flags = DataReset::FlagsFromWords(c.words);
        EXPECT_EQ(flags, c.flags) << c.words.join(u' ').toStdString();
        if (flags) {
            EXPECT_EQ(DataReset::Question(flags), lead + c.list);
        }
    }
}

TEST(DataReset, AsksYesNoWithQuestionIcon)
{
    // Answers are given in order, so the first Confirm gets No and returns false.
    ScriptedPrompt prompt({PromptAnswer::No, PromptAnswer::Yes});
    EXPECT_FALSE(DataReset::Confirm(DataReset::Notes));
    EXPECT_TRUE(DataReset::Confirm(DataReset::Notes));
    ASSERT_EQ(prompt.asked().size(), 2);
    const PromptRequest &asked = prompt.asked().first();
    EXPECT_EQ(asked.caption, "Tovalo Calendar");
    EXPECT_EQ(asked.buttons, PromptButtons::YesNo);
    EXPECT_EQ(asked.icon, PromptIcon::Question);
}
