// Keeps runtime errors inside the test process: every raise is shown (error_last, the output console)
// and then returns as it does for a game that returns to the game that started it.
#pragma once

#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "support/CapturingConsole.h"

namespace tarn::test {

// The message part of a report: between the header's blank lines and the line that follows it.
std::string MessageOfReport(const std::string& report);

class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // Installs hooks for the test; the capture keeps its own game-end hook.
    void SetHooks(RuntimeErrorHooks hooks);
    // Errors raised (shown and returned from) since the capture began.
    int Count() const;
    // The last report as error_last holds it, and the message inside it.
    std::string LastReport() const;
    std::string LastMessage() const;
    // The message the call raised, "FATAL " before a fatal one (whose report has that header), ""
    // when it raised nothing; later errors are shown again.
    template <typename Call>
    std::string MessageOf(Call call) {
        Error_SetLastText(nullptr);
        call();
        const std::string report = LastReport();
        Error_SetLastText(nullptr);
        Error_State().suppressed = false;
        if (report.empty()) return "";
        return (report.find("FATAL ERROR") != std::string::npos ? "FATAL " : "") + MessageOfReport(report);
    }
    // What the output console received.
    std::string Output() const;

private:
    RuntimeErrorState savedState_;
    RuntimeErrorHooks savedHooks_;
    CapturingConsole output_;
    ScopedConsole outputScope_{OutputConsole, output_};
};

} // namespace tarn::test
