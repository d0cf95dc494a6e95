#pragma once

#include <QString>

enum class PromptButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel
};
enum class PromptIcon
{
    None,
    Information,
    Question,
    Warning,
    Stop
};
// None: the box could not be shown at all.
enum class PromptAnswer
{
    None,
    Ok,
    Cancel,
    Yes,
    No,
    Retry
};

struct PromptRequest
{
    QString caption;
    QString text;
    PromptButtons buttons = PromptButtons::Ok;
    PromptIcon icon = PromptIcon::None;
    bool systemModal = false;
};

// Every message box and question of the program goes through here, so tests can answer them.
class Prompt
{
public:
    virtual ~Prompt() = default;
    virtual PromptAnswer ask(const PromptRequest &request) = 0;
    // Closes a box that is open as if the user had closed it (never with Yes or OK where the box
    // offers No or Cancel): a shut-down that cannot wait for an answer.
    virtual void closeOpen() {}

    static Prompt &instance();
    static void setInstance(Prompt *prompt);

    // Shorthand with the program title as caption when none is given.
    static PromptAnswer show(const QString &text, PromptButtons buttons = PromptButtons::Ok,
                             PromptIcon icon = PromptIcon::None, const QString &caption = {});
};

// Used until the user interface installs message boxes: answers without asking, and logs.
class SilentPrompt : public Prompt
{
public:
    PromptAnswer ask(const PromptRequest &request) override;
};
