/*
 * Builds one terminated text in a malloc block that grows by replacement. Appending first reserves
 * room, then writes over the old terminator and advances the length. Since growth moves the block,
 * a pointer from Text() holds only until the next growth or Free.
 */
#include "Platform/TextBuffer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Platform/MemoryManager.h"

void TextBuffer::Grow(size_t n) {
    // With capacity 24, length 20 and n 30, the first rule gives 36, less than the 50 needed, so
    // the second gives 75.
    size_t capacity = (capacity_ ? capacity_ : n) * 3 / 2;
    if (capacity < length_ + n) capacity = (length_ + n) * 3 / 2;
    capacity = std::max(capacity, length_ + 1); // always room for the terminator
    auto* text = static_cast<char*>(std::malloc(capacity));
    if (!text) MemoryManager_OutOfMemory(capacity);
    if (text_)
        std::memcpy(text, text_, capacity_);
    else
        text[0] = '\0';
    std::free(text_);
    text_ = text;
    capacity_ = capacity;
}

// Grows by the rule above when fewer than n bytes fit before the terminator.
void TextBuffer::Reserve(size_t n) {
    if (!capacity_ || Room() < n) Grow(n);
}

void TextBuffer::Append(const char* text) {
    if (!text) return;
    const size_t length = std::strlen(text);
    Reserve(length + 1);
    // The extra byte is the terminator; length_ leaves it out, so the next append overwrites it.
    std::memcpy(text_ + length_, text, length + 1);
    length_ += length;
}

int TextBuffer::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = VPrintf(format, args);
    va_end(args);
    return written;
}

int TextBuffer::VPrintf(const char* format, va_list args) {
    if (!format) return -1;
    const size_t formatLength = std::strlen(format);
    Reserve(std::max<size_t>(16, formatLength));
    va_list measure;
    // Measuring uses up a va_list, so each pass formats from its own copy and args stays fresh for
    // the second.
    va_copy(measure, args);
    const int needed = std::vsnprintf(text_ + length_, Room() + 1, format, measure);
    va_end(measure);
    if (needed < 0) {
        text_[length_] = '\0'; // nothing appended
        return -1;
    }
    if (static_cast<size_t>(needed) > Room()) {
        // The cut first attempt lies past length_, so the second pass simply writes over it.
        while (static_cast<size_t>(needed) > Room())
            Grow(capacity_ + std::max<size_t>(32, formatLength) * 3 / 2);
        va_list again;
        va_copy(again, args);
        std::vsnprintf(text_ + length_, Room() + 1, format, again);
        va_end(again);
    }
    length_ += static_cast<size_t>(needed);
    return needed;
}

void TextBuffer::AppendFormat(const char* format, ...) {
    char scratch[kFormatScratch];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(scratch, sizeof scratch, format, args);
    va_end(args);
    // A cut text still returns its full length, so only the sign is used and Append measures
    // scratch.
    if (written >= 0) Append(scratch);
}

void TextBuffer::Free() {
    std::free(text_);
    text_ = nullptr;
    capacity_ = 0;
    length_ = 0;
}
