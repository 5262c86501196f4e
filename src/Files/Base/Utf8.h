// The runner's one set of UTF-8 rules. Every walker over a text uses these, so all of them agree on
// what a character is, also on malformed text. Codes are 16-bit, and the lead byte alone decides a
// character's length: below 0x80 one byte; bit 7 with bit 5 set (0xA0-0xBF, 0xE0-0xFF) three bytes;
// bit 7 with bit 5 clear (0x80-0x9F, 0xC0-0xDF) two. Continuation bytes are not checked, so a
// four-byte sequence reads as a three-byte one followed by a character led by its fourth byte, and a
// stray continuation byte leads a two-byte character. A sequence cut short by the terminating zero
// ends the text at its lead: no walker reads past the zero. Pure functions, safe on any thread.
//
// The edit helpers take and make texts in memory-manager blocks (freed with MemFree).
#pragma once

#include <cstddef>
#include <cstdint>

class StringBuilder;

// The number of bytes of the character at p: 0 at the end of the text (the terminating zero, or a
// lead whose sequence the zero cuts short).
inline int Utf8_CharSize(const char* p) {
    const auto lead = static_cast<unsigned char>(p[0]);
    if (lead < 0x80) return lead ? 1 : 0;
    if (!p[1]) return 0;
    if (!(lead & 0x20)) return 2;
    return p[2] ? 3 : 0;
}

// The code of the character at p, and p moved past it; at the end of the text 0, and p stays.
inline uint16_t Utf8_DecodeChar(const char*& p) {
    const auto lead = static_cast<unsigned char>(p[0]);
    switch (Utf8_CharSize(p)) {
    case 1:
        ++p;
        return lead;
    case 2: {
        const unsigned code = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(p[1]) & 0x3Fu);
        p += 2;
        return static_cast<uint16_t>(code);
    }
    case 3: {
        const unsigned code = (lead & 0x0Fu) << 12 | (static_cast<unsigned char>(p[1]) & 0x3Fu) << 6 |
                              (static_cast<unsigned char>(p[2]) & 0x3Fu);
        p += 3;
        return static_cast<uint16_t>(code);
    }
    default:
        return 0;
    }
}

// The number of bytes Utf8_EncodeChar writes for a code: 1, 2 or 3.
constexpr int Utf8_EncodedSize(uint32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
}

// Writes the code (below 0x80 one byte, below 0x800 two, otherwise three holding its low 16 bits)
// and moves out past it. Nothing terminates the text.
inline void Utf8_EncodeChar(char*& out, uint32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The number of characters; 0 for null.
int Utf8_Length(const char* text);
// The position of character `index` (0-based), or the end of the text when it has fewer.
const char* Utf8_Skip(const char* text, int index);

// 0 when the first n characters of both texts are equal (also for n = 0); otherwise the code of a
// minus the code of b at the first difference, a text that ends early giving the code 0.
int Utf8_CompareN(const char* a, const char* b, int n);
// The whole texts code by code with A to Z folded to a to z (other codes compare as they are): 0 when
// they agree to the end, otherwise the difference of the two codes as read where they first
// disagree.
int Utf8_CompareNoCase(const char* a, const char* b);

// Where needle starts in text, trying every character position from the first: null when it does not
// occur and for an empty or null text; an empty needle matches at the first position.
const char* Utf8_Find(const char* text, const char* needle);
// The 0-based character index of the first occurrence of needle in text; -1 when there is none or
// either text is empty.
int Utf8_IndexOf(const char* needle, const char* text);
// The last character equal to a or b; null when there is none.
const char* Utf8_FindLastOfTwo(const char* text, uint32_t a, uint32_t b);

// Finds the occurrences of one needle in one text, one after another. Where needle and text are
// well-formed UTF-8 it searches bytes, which gives the same answers (a hit then starts on a
// character); elsewhere it compares code by code. Text and needle must outlive the finder.
class Utf8Finder {
public:
    // An empty needle matches at every character.
    Utf8Finder(const char* text, const char* needle);
    // The first occurrence that starts at from or later (from being a character position in the
    // text), or null.
    const char* Next(const char* from);
    // Where the occurrence that Next found ends (in malformed text it may take other bytes than the
    // needle's).
    const char* MatchEnd() const { return matchEnd_; }
    // The number of characters from the start of the text to position (an earlier result of Next).
    size_t CharactersBefore(const char* position) const;

private:
    const char* FindBytes(const char* from);
    const char* FindCodes(const char* from);
    bool CheckUpTo(size_t end);

    const char* text_;
    const char* needle_;
    const char* matchEnd_ = nullptr;
    size_t textSize_;
    size_t needleSize_;
    size_t checked_ = 0;              // the text's bytes [0, checked_) are known to be well-formed
    bool malformedAtChecked_ = false; // and the character at checked_ is not
    bool bytes_;                      // searching bytes; false once either is known not to be well-formed
};

// Removes count characters from 1-based index on, in place: nothing unless count > 0 and index lies
// within the text; the characters after the removed ones are decoded and encoded again.
void Utf8_Delete(char* text, int index, int count);
// Frees what *out holds and stores a new copy of count characters from character first (0-based) on,
// fewer when the text ends; a first character past the end gives an empty copy.
void Utf8_Substring(char** out, const char* text, int first, int count);
// Replaces *buffer (which may be null) by a new text holding its old text followed by text.
void String_Append(char** buffer, const char* text);
// Frees what *out holds and stores a copy of text whose first occurrence of needle (every one, left to
// right and never overlapping, when all is set) is replaced by replacement. An empty text or needle,
// or no occurrence, gives a plain copy. The replacement text is never searched.
void String_Replace(char** out, const char* text, const char* needle, const char* replacement, bool all);
// The same result appended to out.
void Utf8_AppendReplaced(StringBuilder& out, const char* text, const char* needle, const char* replacement,
                         bool all);

// Whether the bytes are well-formed UTF-8 of the runner's 16-bit codes (every character in its
// shortest form, no zero byte): exactly where decoding agrees with the standard and encoding the
// decoded codes gives the same bytes.
bool Utf8_IsWellFormed(const char* bytes, size_t size);
