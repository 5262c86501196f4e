// Where the dialogs of game code appear: one back end, chosen when the first dialog is shown. The
// desktop's shows message, question and error boxes through SDL and asks for text, logins and files
// through zenity; without a display every dialog answers its default. Tests install their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class DialogKind { Input, Question, Message, Login, Error, OpenFile, SaveFile };
enum class DialogButton { Ok, Cancel, Yes, No, Abort, Ignore, Copy, Clear };

// A file-dialog filter entry: its name and its patterns, ';' between them ("*.png;*.jpg").
struct DialogFilter {
    std::string name;
    std::string patterns;
};

struct DialogShow {
    DialogKind kind = DialogKind::Message;
    std::string caption;
    std::string prompt;     // the input prompt, the question, the message, the error text
    std::string text;       // the default text, the default user name, the default file name
    std::string second;     // the default password
    bool canIgnore = false; // the error dialog offers Ignore
    std::vector<DialogFilter> filters;
    std::string folder; // the file dialogs' first folder (empty: the current one)
};

struct DialogAnswer {
    DialogButton button = DialogButton::Cancel;
    std::string text;   // the entered text, the user name, the chosen path
    std::string second; // the password
};

// What the user would answer when nothing can be shown: OK, No, Cancel, Ignore where offered, else
// Abort.
DialogAnswer Dialog_DefaultAnswer(const DialogShow& dialog);

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // Shows the dialog and waits for its answer.
    virtual DialogAnswer Run(const DialogShow& dialog) = 0;
    // Puts an asynchronous dialog on screen; at most one is open at a time.
    virtual void Open(const DialogShow& dialog) = 0;
    // The open dialog's answer once it has one (it is then closed); never waits for the user.
    virtual std::optional<DialogAnswer> Poll() = 0;
};

// The installed back end, else the desktop's.
DialogBackend& Dialog_Backend();
// Null goes back to the desktop's.
void Dialog_SetBackend(DialogBackend* backend);
// The desktop's back end (Files/Debug/Win32).
DialogBackend& Dialog_DesktopBackend();
