// Finding a needle in a text: byte search where both are well-formed, code by code elsewhere.
#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Files/Base/Utf8.h"

namespace {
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

// The bytes of a block, classified: one bit per byte, kLaneBits apart, the first byte lowest.
struct BlockMasks {
    uint64_t high;         // above 127
    uint64_t continuation; // 10xxxxxx
    uint64_t leads;        // C2 to DF, the leads of well-formed two-byte characters
    uint64_t zeros;        // the lowest one exact (a borrow may flag bytes above a zero)
};

#if defined(__SSE2__)
constexpr size_t kBlock = 32;
constexpr int kLaneBits = 1;

// Masks of 16 bytes. Read as signed, continuation bytes are -128 to -65 and C2 to DF are -62 to -33.
template <bool kZeros>
BlockMasks Classify16(const unsigned char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto mask = [](__m128i flags) { return static_cast<uint64_t>(_mm_movemask_epi8(flags)); };
    const __m128i continuation = _mm_cmplt_epi8(v, _mm_set1_epi8(-64));
    const __m128i leads =
        _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-63)), _mm_cmplt_epi8(v, _mm_set1_epi8(-32)));
    return {mask(v), mask(continuation), mask(leads),
            kZeros ? mask(_mm_cmpeq_epi8(v, _mm_setzero_si128())) : 0};
}

template <bool kZeros>
BlockMasks Classify(const unsigned char* p) {
    const BlockMasks low = Classify16<kZeros>(p);
    const BlockMasks high = Classify16<kZeros>(p + 16);
    return {low.high | high.high << 16, low.continuation | high.continuation << 16,
            low.leads | high.leads << 16, low.zeros | high.zeros << 16};
}
#else
constexpr size_t kBlock = 8;
constexpr int kLaneBits = 8;

template <bool kZeros>
BlockMasks Classify(const unsigned char* p) {
    constexpr uint64_t kHigh = 0x8080808080808080u;
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    const uint64_t leads = w & (w << 1) & ~(w << 2) & kHigh;                            // 110xxxxx
    const uint64_t notC0C1 = ((w & 0x1E1E1E1E1E1E1E1Eu) + 0x7F7F7F7F7F7F7F7Fu) & kHigh; // bits 1-4 not all 0
    return {w & kHigh, w & ~(w << 1) & kHigh, leads & notC0C1,
            kZeros ? (w - 0x0101010101010101u) & ~w & kHigh : 0};
}
#endif

constexpr uint64_t kLastLane = uint64_t{1} << ((kBlock - 1) * kLaneBits);

// Whether a block that starts on a character holds only ASCII and well-formed two-byte characters
// (as most Latin text does); *taken receives the bytes it covers: the whole block, or one less when
// its last byte leads a character that the next block ends.
bool TakesPairs(const BlockMasks& m, size_t* taken) {
    const uint64_t lastLead = m.leads & kLastLane;
    *taken = lastLead ? kBlock - 1 : kBlock;
    return m.high == (m.continuation | m.leads) && m.continuation == (m.leads & ~lastLead) << kLaneBits;
}

// Steps *at (a character boundary) over well-formed characters until it reaches end or passes it
// inside a character; false at the first byte that does not begin one. The bytes hold no zero when
// kNoZero is set. Blocks of ASCII and two-byte characters are taken whole; elsewhere the ASCII bytes
// before the first other one are skipped at once.
template <bool kNoZero>
bool StepWellFormed(const unsigned char* bytes, size_t size, size_t& at, size_t end) {
    while (at < end) {
        if (at + kBlock <= size) {
            const BlockMasks masks = Classify<!kNoZero>(bytes + at);
            const uint64_t zeros = masks.zeros;
            size_t taken = 0;
            if (!zeros && TakesPairs(masks, &taken)) {
                at += taken;
                continue;
            }
            at += static_cast<size_t>(std::countr_zero(masks.high | zeros)) / kLaneBits;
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

// The bytes in [begin, end) that begin a character (not continuation bytes).
size_t CountLeads(const unsigned char* begin, const unsigned char* end) {
    size_t count = 0;
    for (; static_cast<size_t>(end - begin) >= kBlock; begin += kBlock)
        count += kBlock - static_cast<size_t>(std::popcount(Classify<false>(begin).continuation));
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

// Whether the bytes from 1 to n - 1 of the candidate match the needle's.
bool RestMatches(const char* candidate, const char* needle, size_t n) {
    size_t same = 1;
    while (same < n && candidate[same] == needle[same])
        ++same;
    return same == n;
}

// The first place at or after from where the needle's n bytes stand, or null. A single byte is
// found with memchr; longer needles are sought 16 places at a time, a place being a candidate only
// when both the needle's first and last bytes stand there.
const char* SearchBytes(const char* from, const char* end, const char* needle, size_t n) {
    if (n == 1)
        return static_cast<const char*>(std::memchr(from, needle[0], static_cast<size_t>(end - from)));
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[n - 1]);
    for (; static_cast<size_t>(end - from) >= n + 15; from += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 1));
        auto candidates = static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
        for (; candidates; candidates &= candidates - 1) {
            const char* at = from + std::countr_zero(candidates);
            if (RestMatches(at, needle, n)) return at;
        }
    }
#endif
    for (; static_cast<size_t>(end - from) >= n; ++from)
        if (*from == needle[0] && RestMatches(from, needle, n)) return from;
    return nullptr;
}

const unsigned char* Bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}
} // namespace

bool Utf8_IsWellFormed(const char* bytes, size_t size) {
    size_t at = 0;
    return StepWellFormed<false>(Bytes(bytes), size, at, size) && at == size;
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
    const char* hit = SearchBytes(from, text_ + textSize_, needle_, needleSize_);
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

// The text is checked ahead of the hits in long stretches; a fault found ahead only marks where the
// well-formed part ends.
bool Utf8Finder::CheckUpTo(size_t end) {
    constexpr size_t kStretch = 4096;
    if (end <= checked_) return true;
    if (malformedAtChecked_) return false;
    const size_t ahead = std::max(end, std::min(checked_ + kStretch, textSize_));
    malformedAtChecked_ = !StepWellFormed<true>(Bytes(text_), textSize_, checked_, ahead);
    return end <= checked_;
}

size_t Utf8Finder::CharactersBefore(const char* position) const {
    if (bytes_) return CountLeads(Bytes(text_), Bytes(position));
    size_t count = 0;
    for (const char* p = text_; p < position && Utf8_CharSize(p); p += Utf8_CharSize(p))
        ++count;
    return count;
}
