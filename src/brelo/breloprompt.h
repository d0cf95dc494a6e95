#pragma once

#include <QString>

enum class BreloButtons
{
    YesNoCancel,
    OkCancel,
    YesNo
};
// None: the box could not be shown at all.
enum class BreloAnswer
{
    None,
    Yes,
    No,
    Ok,
    Cancel
};

// A question with the question icon and no owner window.
struct BreloQuestion
{
    QString caption;
    QString text;
    BreloButtons buttons = BreloButtons::YesNo;
    BreloAnswer defaultAnswer = BreloAnswer::None;
};

// Every question the tool asks goes through here, so tests can give every answer.
class BreloPrompt
{
public:
    virtual ~BreloPrompt() = default;
    // A box closed without a button answers Cancel.
    virtual BreloAnswer ask(const BreloQuestion &question) = 0;
};
