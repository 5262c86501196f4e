/*
 * Stands in as the dialog back end from constructor to destructor. A modal Run takes the front of
 * the queue at once. An asynchronous dialog goes through three steps: Open stores it, Answer sets
 * the reply, and Poll hands that reply over and takes the dialog down.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace tarn::test {

ScriptedDialogs::ScriptedDialogs() {
    Dialog_SetBackend(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    Dialog_SetBackend(nullptr);
}

void ScriptedDialogs::Queue(DialogButton button, std::string text, std::string second) {
    queued_.push_back({button, std::move(text), std::move(second)});
}

void ScriptedDialogs::Answer(DialogButton button, std::string text, std::string second) {
    EXPECT_TRUE(open_.has_value()) << "no asynchronous dialog is up";
    answer_ = DialogAnswer{button, std::move(text), std::move(second)};
}

DialogAnswer ScriptedDialogs::Run(const DialogShow& dialog) {
    shown_.push_back(dialog);
    if (queued_.empty()) {
        ADD_FAILURE() << "a modal dialog ran with no answer queued: " << dialog.prompt;
        return Dialog_DefaultAnswer(dialog);
    }
    DialogAnswer answer = std::move(queued_.front());
    queued_.pop_front();
    return answer;
}

void ScriptedDialogs::Open(const DialogShow& dialog) {
    EXPECT_FALSE(open_.has_value()) << "a second asynchronous dialog opened over " << open_->prompt;
    shown_.push_back(dialog);
    open_ = dialog;
    // A reply left from an earlier dialog would otherwise close this one at its first poll.
    answer_.reset();
}

std::optional<DialogAnswer> ScriptedDialogs::Poll() {
    if (!answer_) return std::nullopt;
    std::optional<DialogAnswer> answer = std::move(answer_);
    // A moved-from optional still holds a value, so without the reset each later poll would answer
    // again.
    answer_.reset();
    open_.reset();
    return answer;
}

} // namespace tarn::test
