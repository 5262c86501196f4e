#include "ConsoleRecorder.h"

#include <cstdio>

namespace tarn::test {

void ConsoleRecorder::VOutput(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.pop_back();
    text_ += text;
}

} // namespace tarn::test
