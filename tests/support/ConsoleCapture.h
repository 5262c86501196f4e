// Captures what the debug, error and output consoles receive while it lives, and puts the
// previous consoles back afterwards.
#pragma once

#include <string>

#include "Files/Base/Console.h"

class CapturingConsole final : public tagIConsole {
public:
    void VOutput(const char* format, va_list args) override;
    std::string text;
};

class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::string& Debug() const { return debug_.text; }
    const std::string& Error() const { return error_.text; }
    const std::string& Output() const { return output_.text; }
    void Clear();

private:
    CapturingConsole debug_, error_, output_;
    tagIConsole* savedDebug_;
    tagIConsole* savedError_;
    tagIConsole* savedOutput_;
};
