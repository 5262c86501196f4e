/*
 * Copies and trims texts, grows a text buffer and formats numbers into buffers of a given size.
 * The number formatters write through BoundedText, which cuts what does not fit and still ends the
 * text with a NUL. StringBuilder takes its memory from Code_MemAlloc while the copying functions
 * use MemAllocOrDie, so a released builder text and a duplicated text come from different
 * allocators.
 */
#include "Files/Base/StringHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "Files/Base/CodeMemory.h"
#include "Platform/MemoryManager.h"

namespace {
// Without the cast, bytes from 0x80 up would be negative where char is signed and would be
// trimmed. NUL counts as trimmed as well, so a forward scan must test for it first.
bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// Room for a text of the given length and its NUL.
char* NewText(size_t length) {
    return static_cast<char*>(MemAllocOrDie(length + 1, __FILE__, __LINE__, false));
}

// Digits that std::to_chars needs at most to give a double's exact text: its decimal expansion has
// at most 1074 fractional digits and 767 significant ones; more precision only adds zeros (which a
// fixed text shows and a general one strips).
constexpr int kExactFixedPrecision = 1100;
constexpr int kExactGeneralPrecision = 800;
// A sign, 309 integral digits, the point and the fraction.
constexpr size_t kRealDigitsSize = 1 + 309 + 1 + kExactFixedPrecision + 8;

// Writes into a bounded buffer, dropping what does not fit; the end stays free for the NUL.
class BoundedText {
public:
    // The size must be at least 1, because one byte is set aside for the NUL.
    BoundedText(char* out, size_t size) : at_(out), left_(size - 1) {}
    void Bytes(const char* bytes, size_t n) {
        n = std::min(n, left_);
        std::memcpy(at_, bytes, n);
        Advance(n);
    }
    void Repeat(char c, uint64_t n) {
        // Compared in 64 bits before narrowing, so that a huge count is cut to the room left and
        // not wrapped.
        const size_t count = static_cast<size_t>(std::min<uint64_t>(n, left_));
        std::memset(at_, c, count);
        Advance(count);
    }
    size_t Finish(const char* out) {
        *at_ = '\0';
        return static_cast<size_t>(at_ - out);
    }

private:
    void Advance(size_t n) {
        at_ += n;
        left_ -= n;
    }
    char* at_;
    size_t left_;
};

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
        // The whole old block is copied, so bytes already written behind length_, such as a NUL,
        // move along.
        if (buffer_) std::memcpy(block, buffer_, capacity_);
        Code_MemFree(buffer_);
        buffer_ = block;
        capacity_ = grown;
    }
    // length_ is not advanced here; the caller does that after writing. The pointer holds only
    // until the buffer grows again, which moves the block.
    return buffer_ + length_;
}

void StringBuilder::AppendText(const char* text) {
    if (!text) return;
    const size_t length = std::strlen(text);
    // The NUL is copied but not counted in length_, so the next append overwrites it.
    std::memcpy(Reserve(length + 1), text, length + 1);
    length_ += length;
}

void StringBuilder::AppendInt(int64_t n) {
    char digits[kIntegerTextSize];
    AppendBytes(digits, FormatInteger(digits, sizeof digits, n));
}

// The caller takes over the buffer. The builder forgets it and starts empty, so a later Free does
// not touch the released text.
char* StringBuilder::Release() {
    if (!buffer_) AppendBytes(nullptr, 0);
    char* text = buffer_;
    buffer_ = nullptr;
    capacity_ = 0;
    length_ = 0;
    return text;
}

void StringBuilder::Free() {
    Code_MemFree(buffer_);
    buffer_ = nullptr;
    capacity_ = 0;
    length_ = 0;
}

size_t FormatReal(char* out, size_t size, double value, RealFormat format) {
    const bool fixed = format.style == RealStyle::Fixed;
    const int precision = format.precision < 0 ? 6 : format.precision;
    // Capping the precision keeps the digits within the local buffer. A fixed precision of 1200
    // asks for 1100 digits here and gets the other 100 as zeros below.
    const int exact = std::min(precision, fixed ? kExactFixedPrecision : kExactGeneralPrecision);
    char digits[kRealDigitsSize];
    const std::to_chars_result made =
        std::to_chars(digits, digits + sizeof digits, value,
                      fixed ? std::chars_format::fixed : std::chars_format::general, exact);
    const auto length = static_cast<size_t>(made.ptr - digits);
    // Infinity and NaN have no fraction to extend, so they get no zeros.
    const uint64_t zeros = fixed && std::isfinite(value) ? static_cast<uint64_t>(precision - exact) : 0;
    // A negative width means padding on the right. Its magnitude is taken as unsigned, since
    // negating the smallest int would overflow.
    const uint64_t width =
        format.width < 0 ? 0 - static_cast<uint64_t>(format.width) : static_cast<uint64_t>(format.width);
    // Compared before subtracting, as the unsigned difference would wrap for a text wider than the
    // field. "3.14" in width 8 gets 4 blanks in front, in width -8 behind.
    const uint64_t padding = width > length + zeros ? width - length - zeros : 0;
    BoundedText text(out, size);
    if (format.width >= 0) text.Repeat(' ', padding);
    text.Bytes(digits, length);
    text.Repeat('0', zeros);
    if (format.width < 0) text.Repeat(' ', padding);
    return text.Finish(out);
}

size_t FormatInteger(char* out, size_t size, int64_t value) {
    char digits[kIntegerTextSize];
    const std::to_chars_result made = std::to_chars(digits, digits + sizeof digits, value);
    BoundedText text(out, size);
    text.Bytes(digits, static_cast<size_t>(made.ptr - digits));
    return text.Finish(out);
}

char* StringDuplicate(const char* text) {
    return text ? CopyBytes(text, std::strlen(text)) : nullptr;
}

char* StringDuplicateBytes(const char* bytes, size_t length) {
    return CopyBytes(bytes, length);
}

// The old text is freed first, so the new one must not point into it. A text of blanks alone
// leaves an allocated empty text; only a null text leaves null.
void SetTrimmedString(char** target, const char* text) {
    MemFree(*target);
    *target = nullptr;
    if (!text) return;
    const char* first = text;
    while (*first && IsTrimmed(*first))
        ++first;
    const char* end = first + std::strlen(first);
    // The bound at first stops the scan when nothing but trimmed characters was there.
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
    // Only the low byte of each unit is kept: U+00E9 becomes 0xE9, and U+20AC becomes 0xAC.
    for (size_t i = 0; i < length; ++i)
        narrow[i] = static_cast<char>(text[i] & 0xFF);
    narrow[length] = '\0';
    return narrow;
}

// Reads at most n bytes, so the buffer needs no NUL; without one the result is n.
size_t BoundedLength(const char* bytes, size_t n) {
    const void* nul = std::memchr(bytes, 0, n);
    return nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : n;
}

float FloorFloat(float x) {
    return std::floor(x);
}

RealText Text_FormatReal(double value, char conversion, int precision, int width) {
    RealText out;
    // Any conversion other than 'f' selects the general style. A result too long for the text
    // member is cut, and length counts what was kept.
    out.length = FormatReal(out.text, sizeof out.text, value,
                            {conversion == 'f' ? RealStyle::Fixed : RealStyle::General, precision, width});
    return out;
}
