// The desktop's dialogs: message, question and error boxes through SDL's message boxes; text,
// login and file dialogs through zenity, always run with an argument vector. An asynchronous dialog
// is a zenity process that the asynchronous phase polls; where zenity is missing a message or a
// question is shown as an SDL box when it is polled (the step waits for it) and the others count as
// cancelled. Without a display each dialog goes to the standard error and answers its default.
#include <cstdio>
#include <memory>

#include "Files/Debug/InputQuery_Backend.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Shim/Win32/Win32MessageBox.h"
#include "Win32/PumpMessages.h"

namespace {
constexpr const char* kDialogProgram = "zenity";
constexpr const char* kErrorCaption = "Code Error";
// The error dialog's buttons by their control ids.
constexpr int kErrorAbort = 3;
constexpr int kErrorIgnore = 4;
constexpr int kErrorCopy = 1063;
constexpr int kErrorClear = 1064;

DialogAnswer Headless(const DialogShow& dialog) {
    std::fprintf(stderr, "%s: %s\n", dialog.caption.c_str(), dialog.prompt.c_str());
    return Dialog_DefaultAnswer(dialog);
}

DialogAnswer ErrorBox(const DialogShow& dialog) {
    const Win32BoxButton withIgnore[] = {
        {kErrorAbort, "Abort"}, {kErrorIgnore, "Ignore"}, {kErrorCopy, "Copy"}, {kErrorClear, "Clear"}};
    const Win32BoxButton withoutIgnore[] = {
        {kErrorAbort, "Abort"}, {kErrorCopy, "Copy"}, {kErrorClear, "Clear"}};
    const int fallback = dialog.canIgnore ? kErrorIgnore : kErrorAbort;
    const int pressed = dialog.canIgnore ? Win32_ShowButtonBox(nullptr, dialog.prompt.c_str(), kErrorCaption,
                                                               MB_ICONERROR, withIgnore, 4, fallback)
                                         : Win32_ShowButtonBox(nullptr, dialog.prompt.c_str(), kErrorCaption,
                                                               MB_ICONERROR, withoutIgnore, 3, fallback);
    switch (pressed) {
    case kErrorIgnore:
        return {DialogButton::Ignore, {}, {}};
    case kErrorCopy:
        return {DialogButton::Copy, {}, {}};
    case kErrorClear:
        return {DialogButton::Clear, {}, {}};
    default:
        return {DialogButton::Abort, {}, {}};
    }
}

DialogAnswer Box(const DialogShow& dialog) {
    switch (dialog.kind) {
    case DialogKind::Question:
        return {MessageBoxW(nullptr, dialog.prompt.c_str(), dialog.caption.c_str(),
                            MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES
                    ? DialogButton::Yes
                    : DialogButton::No,
                {},
                {}};
    case DialogKind::Error:
        return ErrorBox(dialog);
    default:
        MessageBoxW(nullptr, dialog.prompt.c_str(), dialog.caption.c_str(), MB_OK | MB_TOPMOST);
        return {DialogButton::Ok, {}, {}};
    }
}

bool IsBox(DialogKind kind) {
    return kind == DialogKind::Message || kind == DialogKind::Question || kind == DialogKind::Error;
}

// zenity's pattern list: the patterns separated by spaces instead of ';'.
std::string FilterArgument(const DialogFilter& filter) {
    std::string patterns = filter.patterns;
    for (char& c : patterns)
        if (c == ';') c = ' ';
    return "--file-filter=" + filter.name + " | " + patterns;
}

std::vector<std::string> ProgramArguments(const DialogShow& dialog) {
    std::vector<std::string> args;
    switch (dialog.kind) {
    case DialogKind::Input:
        args = {"--entry", "--text=" + dialog.prompt, "--entry-text=" + dialog.text};
        break;
    case DialogKind::Question:
        args = {"--question", "--no-markup", "--text=" + dialog.prompt};
        break;
    case DialogKind::Message:
        args = {"--info", "--no-markup", "--text=" + dialog.prompt};
        break;
    case DialogKind::Login:
        args = {"--password", "--username"};
        break;
    case DialogKind::OpenFile:
    case DialogKind::SaveFile: {
        args = {"--file-selection"};
        if (dialog.kind == DialogKind::SaveFile) args.insert(args.end(), {"--save", "--confirm-overwrite"});
        const std::string folder =
            dialog.folder.empty() || dialog.folder.back() == '/' ? dialog.folder : dialog.folder + "/";
        if (!folder.empty() || !dialog.text.empty()) args.push_back("--filename=" + folder + dialog.text);
        for (const DialogFilter& filter : dialog.filters)
            args.push_back(FilterArgument(filter));
        break;
    }
    case DialogKind::Error:
        break;
    }
    if (!dialog.caption.empty()) args.push_back("--title=" + dialog.caption);
    return args;
}

// What the ended program answered: status 0 is the positive button.
DialogAnswer ProgramAnswer(const DialogShow& dialog, const DialogProcess& process) {
    const bool positive = process.Status() == 0;
    if (dialog.kind == DialogKind::Question) return {positive ? DialogButton::Yes : DialogButton::No, {}, {}};
    if (!positive) return {DialogButton::Cancel, {}, {}};
    std::string line = process.FirstLine();
    if (dialog.kind != DialogKind::Login) return {DialogButton::Ok, std::move(line), {}};
    const size_t bar = line.find('|'); // "user|password"
    if (bar == std::string::npos) return {DialogButton::Ok, std::move(line), {}};
    return {DialogButton::Ok, line.substr(0, bar), line.substr(bar + 1)};
}

class DesktopDialogs final : public DialogBackend {
public:
    DialogAnswer Run(const DialogShow& dialog) override {
        if (!Win32_HasDisplay()) return Headless(dialog);
        if (IsBox(dialog.kind)) return Box(dialog);
        DialogProcess process;
        if (!process.Start(kDialogProgram, ProgramArguments(dialog))) return Dialog_DefaultAnswer(dialog);
        process.Wait(PumpMessages); // the window stays alive while the dialog is up
        return ProgramAnswer(dialog, process);
    }

    void Open(const DialogShow& dialog) override {
        open_ = dialog;
        answer_.reset();
        boxDue_ = false;
        process_ = std::make_unique<DialogProcess>();
        if (!Win32_HasDisplay()) {
            answer_ = Headless(dialog);
        } else if (!process_->Start(kDialogProgram, ProgramArguments(dialog))) {
            boxDue_ = IsBox(dialog.kind);
            if (!boxDue_) answer_ = Dialog_DefaultAnswer(dialog);
        }
    }

    std::optional<DialogAnswer> Poll() override {
        if (boxDue_) {
            boxDue_ = false;
            answer_ = Box(open_);
        } else if (!answer_ && process_ && process_->Running() && process_->Poll()) {
            answer_ = ProgramAnswer(open_, *process_);
        }
        if (!answer_) return std::nullopt;
        std::optional<DialogAnswer> answer = std::move(answer_);
        answer_.reset();
        process_.reset();
        return answer;
    }

private:
    DialogShow open_;
    std::unique_ptr<DialogProcess> process_;
    std::optional<DialogAnswer> answer_;
    bool boxDue_ = false;
};
} // namespace

DialogBackend& Dialog_DesktopBackend() {
    static DesktopDialogs dialogs;
    return dialogs;
}
