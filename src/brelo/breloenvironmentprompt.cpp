/*
 * Answers questions from a list parsed once from a comma-separated string, handing the answers out
 * front to back.
 */
#include "breloenvironmentprompt.h"

#include "brelo/brelolog.h"

BreloEnvironmentPrompt::BreloEnvironmentPrompt(const QString &answers)
{
    // With an empty string the list stays empty, so every question answers None.
    if (answers.isEmpty())
        return;
    for (const QString &word : answers.split(QLatin1Char(',')))
        m_answers.append(AnswerFromWord(word.trimmed()));
}

BreloAnswer BreloEnvironmentPrompt::ask(const BreloQuestion &question)
{
    // The question is logged before the list is checked, so it shows up even when no answer is
    // left.
    qCDebug(lcBrelo).noquote() << "question:" << ButtonsWord(question.buttons);
    if (m_answers.isEmpty())
        return BreloAnswer::None;
    return m_answers.takeFirst();
}

BreloAnswer BreloEnvironmentPrompt::AnswerFromWord(const QString &word)
{
    if (word == QLatin1String("yes"))
        return BreloAnswer::Yes;
    if (word == QLatin1String("no"))
        return BreloAnswer::No;
    if (word == QLatin1String("ok"))
        return BreloAnswer::Ok;
    if (word == QLatin1String("cancel"))
        return BreloAnswer::Cancel;
    // Matching is case-sensitive; "none" and every unknown word land here.
    return BreloAnswer::None;
}

QString BreloEnvironmentPrompt::ButtonsWord(BreloButtons buttons)
{
    switch (buttons) {
    case BreloButtons::YesNoCancel:
        return QStringLiteral("yes/no/cancel");
    case BreloButtons::OkCancel:
        return QStringLiteral("ok/cancel");
    case BreloButtons::YesNo:
        return QStringLiteral("yes/no");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}
