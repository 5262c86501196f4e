// A growable text on the C heap (not the memory manager: the memory manager itself builds texts in
// it). All formatting is bounded: a text never runs past the block it is written into.
#pragma once

#include <cstdarg>
#include <cstddef>

class TextBuffer {
public:
    static constexpr size_t kFormatScratch = 4096;

    TextBuffer() = default;
    ~TextBuffer() { Free(); }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    // Null is ignored.
    void Append(const char* text);
    // Appends the formatted text whole, growing as needed. Returns the number of characters
    // appended, or -1 (and appends nothing) when the format cannot be rendered.
    int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int VPrintf(const char* format, va_list args);
    // Appends the formatted text cut to kFormatScratch - 1 characters.
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The capacity becomes 3/2 of itself (of n while it is 0), or 3/2 of (length + n) when that is
    // still smaller than length + n.
    void Grow(size_t n);
    void Free();

    // The text so far ("" before anything was appended).
    const char* Text() const { return text_ ? text_ : ""; }
    size_t Length() const { return length_; }
    size_t Capacity() const { return capacity_; }

private:
    // Bytes that can still be written before the terminator.
    size_t Room() const { return capacity_ ? capacity_ - length_ - 1 : 0; }
    void Reserve(size_t n);

    char* text_ = nullptr;
    size_t capacity_ = 0;
    size_t length_ = 0;
};
