// Text and memory helpers shared across the runtime. Every text they make is a memory-manager block
// that the caller frees with MemFree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct ScriptValue;

// A growable text in a memory-manager block.
class StringBuilder {
public:
    StringBuilder() = default;
    ~StringBuilder() { Free(); }
    StringBuilder(const StringBuilder&) = delete;
    StringBuilder& operator=(const StringBuilder&) = delete;

    // Makes room for n more bytes and returns where they go. The capacity grows to 3/2 of itself
    // (of n while it is 0), or to 3/2 of (length + n) when that is still too small.
    char* Reserve(size_t n);
    // Null is ignored.
    void AppendText(const char* text);
    // n bytes as they are (null only with n = 0).
    void AppendBytes(const char* bytes, size_t n) {
        char* at = capacity_ > length_ + n ? buffer_ + length_ : Reserve(n + 1);
        if (n) std::memcpy(at, bytes, n);
        length_ += n;
        buffer_[length_] = '\0';
    }
    void AppendInt(int64_t n);
    // The value's text as ValueToString gives it (defined with the value texts in Files/Code).
    void AppendValue(const ScriptValue& value);
    void Free();
    // Hands the text over as a memory-manager block (an empty text when nothing was appended) and
    // leaves the builder empty.
    char* Release();

    // The text so far ("" before anything was appended).
    const char* Text() const { return buffer_ ? buffer_ : ""; }
    size_t Length() const { return length_; }
    size_t Capacity() const { return capacity_; }

private:
    char* buffer_ = nullptr;
    size_t capacity_ = 0;
    size_t length_ = 0;
};

// The text of one number as printf writes it, made with std::to_chars, without printf's limits on
// width and precision. The text goes into out (size >= 1 bytes), is cut at size - 1 bytes and
// always terminated; the result is the length written.
enum class RealStyle : char {
    Fixed = 'f',   // "%.*f"
    General = 'g', // "%.*g"
};
struct RealFormat {
    RealStyle style = RealStyle::Fixed;
    int precision = 6; // negative: printf's default, 6
    int64_t width = 0; // the minimum width, padded with spaces; negative left-justifies ("%-*")
};
size_t FormatReal(char* out, size_t size, double value, RealFormat format);
// "%lld".
size_t FormatInteger(char* out, size_t size, int64_t value);
// Room for any FormatInteger text and its NUL.
inline constexpr size_t kIntegerTextSize = 21;
// Room for the "%.2f" text of any double and its NUL.
inline constexpr size_t kTwoDecimalsTextSize = 314;

// A copy of the text with its NUL; null stays null.
char* StringDuplicate(const char* text);
// A text holding a copy of the bytes and a NUL after them.
char* StringDuplicateBytes(const char* bytes, size_t length);
// Frees the text held in *target, then stores a copy of text without its leading and trailing
// characters of code 32 or less (null stays null).
void SetTrimmedString(char** target, const char* text);
// A text of the same length holding the low byte of each UTF-16 unit; null stays null.
char* WideToNarrow(const char16_t* text);
// The position of the first NUL among the first n bytes, or n when there is none.
size_t BoundedLength(const char* bytes, size_t n);
float FloorFloat(float x);

// FormatReal into a buffer of its own: "%<width>.<precision>g" (conversion 'g') or
// "%<width>.<precision>f" (conversion 'f').
struct RealText {
    char text[384];
    size_t length;
};
RealText Text_FormatReal(double value, char conversion, int precision, int width = 0);
// The hash of an integer key of an OpenHashMap.
constexpr uint32_t AddOne(int32_t n) {
    return static_cast<uint32_t>(n) + 1u;
}
