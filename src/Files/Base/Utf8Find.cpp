// Finding a needle in a text: byte search where both are well-formed, code by code elsewhere.
#include <cstring>

#include "Files/Base/Utf8.h"

namespace {
constexpr uint64_t kHighBits = 0x8080808080808080u;
constexpr uint64_t kLowBits = 0x0101010101010101u;

uint64_t LoadWord(const unsigned char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The size of the well-formed multi-byte character at p (size bytes available), 0 when it is not one.
size_t MultiByteSize(const unsigned char* p, size_t size) {
    const unsigned lead = p[0];
    if (lead >= 0xC2 && lead <= 0xDF) return size >= 2 && IsContinuation(p[1]) ? 2 : 0;
    if (lead < 0xE0 || lead > 0xEF || size < 3) return 0;
    if (!IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
    return lead == 0xE0 && p[1] < 0xA0 ? 0 : 3; // E0 80-9F would be a shorter code's long form
}

// Steps *at (a character boundary) over well-formed characters until it reaches end or passes it
// inside a character; false at the first byte that does not begin one. The bytes hold no zero when
// noZero is set.
bool StepWellFormed(const unsigned char* bytes, size_t size, size_t& at, size_t end, bool noZero) {
    while (at < end) {
        if (at + 8 <= size) {
            const uint64_t word = LoadWord(bytes + at);
            const bool hasZero = !noZero && ((word - kLowBits) & ~word & kHighBits) != 0;
            if ((word & kHighBits) == 0 && !hasZero) {
                at += 8;
                continue;
            }
        }
        const unsigned c = bytes[at];
        if (c == 0) return false;
        if (c < 0x80) {
            ++at;
            continue;
        }
        const size_t n = MultiByteSize(bytes + at, size - at);
        if (n == 0) return false;
        at += n;
    }
    return true;
}

// The bytes in [begin, end) that begin a character (not continuation bytes 10xxxxxx).
size_t CountLeads(const unsigned char* begin, const unsigned char* end) {
    size_t count = 0;
    for (; end - begin >= 8; begin += 8) {
        const uint64_t word = LoadWord(begin);
        const uint64_t continuation = word & ~(word << 1) & kHighBits;
        count += 8 - (((continuation >> 7) * kLowBits) >> 56);
    }
    for (; begin < end; ++begin)
        count += !IsContinuation(*begin);
    return count;
}

// The end of needle's occurrence at p, compared code by code; null when it does not occur there.
const char* MatchAt(const char* p, const char* needle) {
    while (Utf8_CharSize(needle)) {
        if (!Utf8_CharSize(p) || Utf8_DecodeChar(p) != Utf8_DecodeChar(needle)) return nullptr;
    }
    return p;
}

const unsigned char* Bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}
} // namespace

bool Utf8_IsWellFormed(const char* bytes, size_t size) {
    size_t at = 0;
    return StepWellFormed(Bytes(bytes), size, at, size, false) && at == size;
}

Utf8Finder::Utf8Finder(const char* text, const char* needle)
    : text_(text ? text : ""), needle_(needle ? needle : ""), textSize_(std::strlen(text_)),
      needleSize_(std::strlen(needle_)), bytes_(Utf8_IsWellFormed(needle_, needleSize_)) {}

const char* Utf8Finder::Next(const char* from) {
    if (!Utf8_CharSize(text_)) return nullptr;
    if (!Utf8_CharSize(needle_)) {
        matchEnd_ = from;
        return Utf8_CharSize(from) ? from : nullptr;
    }
    return bytes_ ? FindBytes(from) : FindCodes(from);
}

// The first byte hit is the first occurrence when the text is well-formed up to the hit's end (and
// no hit needs the whole text well-formed); a hit cannot start inside a character, since the needle
// begins with a lead byte.
const char* Utf8Finder::FindBytes(const char* from) {
    const auto at = static_cast<size_t>(from - text_);
    const void* found = at < textSize_ ? memmem(from, textSize_ - at, needle_, needleSize_) : nullptr;
    const char* hit = static_cast<const char*>(found);
    const size_t end = hit ? static_cast<size_t>(hit - text_) + needleSize_ : textSize_;
    if (!CheckUpTo(end)) {
        bytes_ = false;
        return FindCodes(from);
    }
    matchEnd_ = hit ? hit + needleSize_ : nullptr;
    return hit;
}

const char* Utf8Finder::FindCodes(const char* from) {
    for (const char* p = from; Utf8_CharSize(p); p += Utf8_CharSize(p)) {
        if (const char* end = MatchAt(p, needle_)) {
            matchEnd_ = end;
            return p;
        }
    }
    matchEnd_ = nullptr;
    return nullptr;
}

bool Utf8Finder::CheckUpTo(size_t end) {
    return StepWellFormed(Bytes(text_), textSize_, checked_, end, true);
}

size_t Utf8Finder::CharactersBefore(const char* position) const {
    if (bytes_) return CountLeads(Bytes(text_), Bytes(position));
    size_t count = 0;
    for (const char* p = text_; p < position && Utf8_CharSize(p); p += Utf8_CharSize(p))
        ++count;
    return count;
}
