// Puts a recording console in place of one of the runner's consoles for the life of a scope.
#pragma once

#include <string>

#include "Files/Base/Console.h"

namespace tarn::test {

class ConsoleRecorder final : public tagIConsole {
public:
    explicit ConsoleRecorder(tagIConsole*& slot) : slot_(slot), original_(slot) { slot_ = this; }
    ~ConsoleRecorder() override { slot_ = original_; }
    ConsoleRecorder(const ConsoleRecorder&) = delete;
    ConsoleRecorder& operator=(const ConsoleRecorder&) = delete;

    void VOutput(const char* format, va_list args) override;
    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }

private:
    tagIConsole*& slot_;
    tagIConsole* original_;
    std::string text_;
};

} // namespace tarn::test
