#pragma once

#include <QList>
#include <QString>

#include "brelo/breloprompt.h"

// Test hook for tests that run the built executable: answers from a comma-separated list such as
// "yes" or "yes,no" (words: yes, no, ok, cancel, none), one per question in order; an unknown
// word or a used-up list answers None, as a box that failed. Each question is logged as
// "question: <buttons>" so such a test can see which box it would have been.
class BreloEnvironmentPrompt : public BreloPrompt
{
public:
    explicit BreloEnvironmentPrompt(const QString &answers);

    BreloAnswer ask(const BreloQuestion &question) override;

    static BreloAnswer AnswerFromWord(const QString &word);
    static QString ButtonsWord(BreloButtons buttons);

private:
    QList<BreloAnswer> m_answers;
};
