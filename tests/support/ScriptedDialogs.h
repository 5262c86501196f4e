// A dialog back end for tests, installed for the life of the object: every dialog shown is
// recorded; modal runs take their answers from a queue (a run with none queued fails the test and
// cancels); the asynchronous dialog on screen is visible until the test answers it, and the next
// asynchronous phase picks the answer up.
//
//     ScriptedDialogs dialogs;
//     dialogs.Queue(DialogButton::Ok, "42.5");
//     CallNamed("get_integer", {"How many?", 0});   // 42.5
//     CallNamed("get_string_async", {"Name", ""});
//     dialogs.Open()->prompt;                        // "Name"
//     dialogs.Answer(DialogButton::Ok, "12");
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Files/Debug/InputQuery_Backend.h"

namespace tarn::test {

class ScriptedDialogs final : public DialogBackend {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The answer of the next modal run.
    void Queue(DialogButton button, std::string text = {}, std::string second = {});
    // The asynchronous dialog on screen, null when none is.
    const DialogShow* Open() const { return open_ ? &*open_ : nullptr; }
    // Answers it; it leaves the screen at the next poll.
    void Answer(DialogButton button, std::string text = {}, std::string second = {});
    // Every dialog shown, modal and asynchronous, oldest first.
    const std::vector<DialogShow>& Shown() const { return shown_; }
    size_t QueuedLeft() const { return queued_.size(); }

    DialogAnswer Run(const DialogShow& dialog) override;
    void Open(const DialogShow& dialog) override;
    std::optional<DialogAnswer> Poll() override;

private:
    std::deque<DialogAnswer> queued_;
    std::optional<DialogShow> open_;
    std::optional<DialogAnswer> answer_;
    std::vector<DialogShow> shown_;
};

} // namespace tarn::test
