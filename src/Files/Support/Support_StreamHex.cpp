// The stream as hexadecimal text, both ways.
#include <algorithm>

#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace {
bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The low four bits of the character, plus 9 for a letter: "A" and "a" are both 10.
unsigned DigitValue(char c) {
    return (static_cast<unsigned char>(c) & 15u) + (IsLetter(c) ? 9u : 0u);
}
} // namespace

int CStream::ConvertToHex(char** text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const int64_t count = std::clamp<int64_t>(position_, 0, size_);
    *text = nullptr;
    if (count == 0) return 0;
    char* out =
        static_cast<char*>(MemAllocOrDie(static_cast<size_t>(2 * count + 1), __FILE__, __LINE__, false));
    for (int64_t i = 0; i < count; ++i) {
        out[2 * i] = kDigits[data_[i] >> 4];
        out[2 * i + 1] = kDigits[data_[i] & 15];
    }
    out[2 * count] = '\0';
    *text = out;
    return static_cast<int>(count);
}

void CStream::ConvertFromHex(const char* text) {
    if (!text || !*text) return;
    size_t count = 0;
    for (size_t i = 0; text[i]; i += 2) {
        if (IsHexDigit(text[i]) && IsHexDigit(text[i + 1])) ++count;
        if (!text[i + 1]) break; // an odd last character paired with the NUL
    }
    ReleaseBlock();
    external_ = false;
    position_ = 0;
    if (count == 0) return;
    data_ = static_cast<uint8_t*>(MemAllocOrDie(count, __FILE__, __LINE__, false));
    size_ = static_cast<int64_t>(count);
    for (size_t k = 0; k < count; ++k)
        data_[k] = static_cast<uint8_t>((DigitValue(text[2 * k]) << 4) + DigitValue(text[2 * k + 1]));
}
