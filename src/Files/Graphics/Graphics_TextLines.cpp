// Breaking a text into lines: unwrapped at every line break, or wrapped at a width.
#include <cstring>

#include "Files/Base/Utf8.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Support/Support_Various.h"

namespace {
constexpr uint16_t kCR = 13, kLF = 10, kSpace = ' ';

// Decodes n characters of the text (after the legacy '#' conversion) into the buffer, 0-terminated.
template <typename Buffer>
int Decode(const char* text, Buffer& buffer) {
    FontVector<char> converted;
    if (!String_GetNewerFormat() && std::strchr(text, '#')) {
        converted.assign(text, text + std::strlen(text) + 1);
        String_HashToNewline(converted.data());
        text = converted.data();
    }
    const int n = Utf8_Length(text);
    buffer.resize(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i)
        buffer[static_cast<size_t>(i)] = Utf8_DecodeChar(text);
    buffer[static_cast<size_t>(n)] = 0;
    return n;
}

bool IsPair(uint16_t first, uint16_t second) {
    return (first == kCR && second == kLF) || (first == kLF && second == kCR);
}
} // namespace

void Text_SplitLines(const char* text, int width, TextLines& lines) {
    lines.Clear();
    if (!text) return;
    if (width < 0) width = kTextNoWrap;
    auto& b = lines.buffer_;
    const int n = Decode(text, b);
    const auto line = [&lines, &b](int start, int end) {
        lines.starts_.push_back(static_cast<uint32_t>(start));
        b[static_cast<size_t>(end)] = 0;
    };
    int s = 0;
    if (width == kTextNoWrap) {
        while (s < n) {
            int i = s;
            while (i < n && b[i] != kCR && b[i] != kLF)
                ++i;
            const uint16_t ended = b[i];
            line(s, i);
            if (i + 1 < n && IsPair(ended, b[i + 1])) ++i;
            s = i + 1;
        }
        return;
    }
    CFontCV* font = Text_ActiveFont();
    // Ends a line before the spaces that precede i; a line of spaces vanishes.
    const auto endBeforeSpaces = [&](int i) {
        while (i > s && b[i - 1] == kSpace)
            --i;
        if (i != s) line(s, i);
        s = i + 1;
    };
    while (s < n) {
        int i = s;
        while (i < n && b[i] == kSpace) // leading spaces stay in the line but are not measured
            ++i;
        int measured = 0;
        while (i < n && measured < width && b[i] != kCR) {
            measured += font->GetShift(b[i]);
            ++i;
        }
        if (measured > width) --i; // the last character did not fit
        if (i < n && b[i] == kCR) {
            line(s, i);
            s = i + 1;
        } else if (i == s) {
            return; // not even one character fits: the rest is not shown
        } else if (i == n || b[i] == kSpace) {
            endBeforeSpaces(i);
        } else {
            int space = i - 1;
            while (space >= s && b[space] != kSpace)
                --space;
            if (space >= s) {
                endBeforeSpaces(space);
            } else {
                // A word longer than the width stands whole on its line, up to a space or a break.
                while (i < n && b[i] != kSpace && b[i] != kCR)
                    ++i;
                line(s, i);
                s = i + 1;
            }
        }
    }
}

int Utf16_Length(const uint16_t* text) {
    int n = 0;
    if (text)
        while (text[n])
            ++n;
    return n;
}
