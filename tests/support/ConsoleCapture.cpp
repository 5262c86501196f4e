/*
 * Points the three global consoles at buffers that each gather their text in one string, until the
 * destructor restores the saved pointers. Nested captures must therefore end in reverse order.
 */
#include "ConsoleCapture.h"

#include <cstdio>

void CapturingConsole::VOutput(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return;
    // vsnprintf also writes a closing zero, so "abc" needs 4 bytes; pop_back then drops the zero.
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, args);
    line.pop_back();
    text += line;
}

ConsoleCapture::ConsoleCapture()
    : savedDebug_(DebugConsole), savedError_(ErrorConsole), savedOutput_(OutputConsole) {
    DebugConsole = &debug_;
    ErrorConsole = &error_;
    OutputConsole = &output_;
}

ConsoleCapture::~ConsoleCapture() {
    DebugConsole = savedDebug_;
    ErrorConsole = savedError_;
    OutputConsole = savedOutput_;
}

void ConsoleCapture::Clear() {
    debug_.text.clear();
    error_.text.clear();
    output_.text.clear();
}
