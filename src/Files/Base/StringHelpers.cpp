#include "Files/Base/StringHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files/Base/CodeMemory.h"
#include "Platform/MemoryManager.h"

namespace {
bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// Room for a text of the given length and its NUL.
char* NewText(size_t length) {
    return static_cast<char*>(MemAllocOrDie(length + 1, __FILE__, __LINE__, false));
}

char* CopyBytes(const char* bytes, size_t length) {
    char* copy = NewText(length);
    std::memcpy(copy, bytes, length);
    copy[length] = '\0';
    return copy;
}
} // namespace

char* StringBuilder::Reserve(size_t n) {
    if (capacity_ < length_ + n + 1) {
        size_t grown = (capacity_ ? capacity_ : n) * 3 / 2;
        if (grown < length_ + n) grown = (length_ + n) * 3 / 2;
        auto* block = static_cast<char*>(Code_MemAlloc(grown));
        if (buffer_) std::memcpy(block, buffer_, capacity_);
        Code_MemFree(buffer_);
        buffer_ = block;
        capacity_ = grown;
    }
    return buffer_ + length_;
}

void StringBuilder::AppendText(const char* text) {
    if (!text) return;
    const size_t length = std::strlen(text);
    std::memcpy(Reserve(length + 1), text, length + 1);
    length_ += length;
}

void StringBuilder::AppendInt(int64_t n) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(n));
    AppendText(digits);
}

void StringBuilder::Free() {
    Code_MemFree(buffer_);
    buffer_ = nullptr;
    capacity_ = 0;
    length_ = 0;
}

char* StringDuplicate(const char* text) {
    return text ? CopyBytes(text, std::strlen(text)) : nullptr;
}

void SetTrimmedString(char** target, const char* text) {
    MemFree(*target);
    *target = nullptr;
    if (!text) return;
    const char* first = text;
    while (*first && IsTrimmed(*first))
        ++first;
    const char* end = first + std::strlen(first);
    while (end > first && IsTrimmed(end[-1]))
        --end;
    *target = CopyBytes(first, static_cast<size_t>(end - first));
}

char* WideToNarrow(const char16_t* text) {
    if (!text) return nullptr;
    size_t length = 0;
    while (text[length])
        ++length;
    char* narrow = NewText(length);
    for (size_t i = 0; i < length; ++i)
        narrow[i] = static_cast<char>(text[i] & 0xFF);
    narrow[length] = '\0';
    return narrow;
}

size_t BoundedLength(const char* bytes, size_t n) {
    const void* nul = std::memchr(bytes, 0, n);
    return nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : n;
}

float FloorFloat(float x) {
    return std::floor(x);
}

RealText Text_FormatReal(double value, char conversion, int precision, int width) {
    RealText out;
    const std::chars_format format = conversion == 'f' ? std::chars_format::fixed : std::chars_format::general;
    char digits[sizeof out.text];
    const std::to_chars_result made = std::to_chars(digits, digits + sizeof digits - 1, value, format, precision);
    const size_t length = made.ec == std::errc() ? static_cast<size_t>(made.ptr - digits) : 0;
    const size_t padding = width > 0 && static_cast<size_t>(width) > length
                               ? std::min(static_cast<size_t>(width) - length, sizeof out.text - 1 - length)
                               : 0;
    std::memset(out.text, ' ', padding);
    std::memcpy(out.text + padding, digits, length);
    out.length = padding + length;
    out.text[out.length] = '\0';
    return out;
}
