// A console that records what is written to it, and guards that put recording consoles in place of
// the runner's debug, error and output consoles for the life of a scope.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Files/Base/Console.h"

namespace tarn::test {

class CapturingConsole final : public tagIConsole {
public:
    void VOutput(const char* format, va_list args) override;

    // One entry per Output call, formatted, uncut.
    std::vector<std::string> Lines() const;
    // Every entry joined.
    std::string Text() const;
    bool Contains(std::string_view text) const { return Text().find(text) != std::string::npos; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Puts `replacement` into a console pointer (DebugConsole, ErrorConsole, OutputConsole) and restores
// the original at the end of the scope.
class ScopedConsole {
public:
    ScopedConsole(tagIConsole*& slot, tagIConsole& replacement) : slot_(slot), original_(slot) {
        slot_ = &replacement;
    }
    ~ScopedConsole() { slot_ = original_; }
    ScopedConsole(const ScopedConsole&) = delete;
    ScopedConsole& operator=(const ScopedConsole&) = delete;

private:
    tagIConsole*& slot_;
    tagIConsole* original_;
};

// Captures all three consoles at once.
struct CapturedConsoles {
    CapturingConsole debug;
    CapturingConsole error;
    CapturingConsole output;

private:
    ScopedConsole debugScope_{DebugConsole, debug};
    ScopedConsole errorScope_{ErrorConsole, error};
    ScopedConsole outputScope_{OutputConsole, output};
};

} // namespace tarn::test
