/*
 * Formats each console write to its full length and appends it to a list. A mutex guards the list,
 * and readers get copies that a later write or Clear cannot change.
 */
#include "support/CapturingConsole.h"

#include <cstdio>

namespace tarn::test {

void CapturingConsole::VOutput(const char* format, va_list args) {
    if (!format) return;
    va_list copy;
    // Measuring uses up a va_list, so it works on a copy and leaves args for the real formatting.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return;
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    const std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(std::move(text));
}

std::vector<std::string> CapturingConsole::Lines() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::string CapturingConsole::Text() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::string text;
    for (const std::string& line : lines_)
        text += line;
    return text;
}

void CapturingConsole::Clear() {
    const std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

} // namespace tarn::test
