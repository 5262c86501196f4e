/*
 * Swaps the runner's global error state and hooks for its own and puts the saved ones back at the
 * end. Errors are counted through the game-end hook, in a counter shared by the whole process, so
 * captures can't overlap: a new one sets the count to zero.
 */
#include "support/ErrorCapture.h"

#include "Files/Code/Code_Value.h"

namespace tarn::test {
namespace {
int g_count = 0;

// A fatal error ends the game: count it and let the next one be shown too.
void OnEndGame() {
    ++g_count;
    Error_State().suppressed = false;
}
} // namespace

ErrorCapture::ErrorCapture() : savedState_(Error_State()), savedHooks_(Error_Hooks()) {
    g_count = 0;
    Error_State() = RuntimeErrorState{};
    Error_State().returnToCallerGame = true;
    SetHooks(RuntimeErrorHooks{});
    Error_SetLastText(nullptr);
    Error_SetOccurred(false);
}

ErrorCapture::~ErrorCapture() {
    Error_State() = savedState_;
    Error_SetHooks(savedHooks_);
    Error_SetLastText(nullptr);
}

void ErrorCapture::SetHooks(RuntimeErrorHooks hooks) {
    // Written after the caller's hooks are taken, so a test can't switch off the counting by
    // accident.
    hooks.endGame = OnEndGame;
    Error_SetHooks(hooks);
}

int ErrorCapture::Count() const {
    return g_count;
}

std::string ErrorCapture::LastReport() const {
    const RefString* last = Error_LastText();
    return last && last->text ? last->text : "";
}

std::string ErrorCapture::LastMessage() const {
    return MessageOfReport(LastReport());
}

std::string ErrorCapture::Output() const {
    return output_.Text();
}

std::string MessageOfReport(const std::string& report) {
    const size_t begin = report.find("\n\n\n");
    if (begin == std::string::npos) return "";
    // In "H\n\n\nboom\n####" begin is 1 and end is 8, so 8 - 1 - 3 = 4 characters are taken:
    // "boom". Without the closing line the rest of the report is the message.
    const size_t end = report.find("\n####", begin + 3);
    return report.substr(begin + 3, end == std::string::npos ? std::string::npos : end - begin - 3);
}

} // namespace tarn::test
