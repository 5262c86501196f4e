/*
 * Decodes UTF-8 into code points and turns those into UTF-16 units, for whole copies, lengths and
 * single units, and encodes ranges of units back to UTF-8. Everything that reads UTF-8 here goes
 * through UTF8Reader by way of ForEachCodePoint, so lengths, copies and unit positions agree with
 * each other.
 */
#include "Files/Javascript/JS_UTF16.h"

#include <bit>
#include <cstring>
#include <utf8proc.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Platform/MemoryManager.h"

namespace {
constexpr uint32_t kHighSurrogate = 0xD800;
constexpr uint32_t kLowSurrogate = 0xDC00;

bool IsSurrogate(uint32_t unit) {
    // The mask keeps the top five bits, which are the same for all units from 0xD800 to 0xDFFF;
    // bit 0x400 then tells a low half from a high one.
    return (unit & 0xF800) == 0xD800;
}

template <typename Visit>
void ForEachCodePoint(const char* text, Visit&& visit) {
    UTF8Reader reader;
    reader.Init(text);
    while (const uint32_t code = reader.Next())
        if (!visit(code)) return;
}
} // namespace

// Writes no terminator, and the caller must have room for four bytes. Surrogates get no special
// treatment: 0xD83D takes the three-byte branch and becomes ED A0 BD.
char* JS_EncodeUTF8(char* out, uint32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | code >> 12);
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | ((code >> 18) & 0x07));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

void UTF8Reader::Init(const char* text) {
    start = current = text ? text : "";
    length = static_cast<int32_t>(std::strlen(start));
}

uint32_t UTF8Reader::Next() {
    const char* end = start + length;
    if (current >= end) return 0;
    const auto lead = static_cast<unsigned char>(*current++);
    if (lead < 0x80) return lead;
    int follow;
    uint32_t code;
    // The longest form is tested first because a lead byte such as 0xF0 would pass the 0xE0 test
    // too.
    if ((lead & 0xF0) == 0xF0) {
        follow = 3;
        code = lead & 0x07u;
    } else if ((lead & 0xE0) == 0xE0) {
        follow = 2;
        code = lead & 0x0Fu;
    } else {
        follow = 1;
        code = lead & 0x1Fu;
    }
    for (int i = 0; i < follow; ++i) {
        // Missing bytes count as zero bits: E2 82 at the end of the text gives 0x2080.
        const uint32_t next = current < end ? static_cast<unsigned char>(*current++) & 0x3Fu : 0;
        code = code << 6 | next;
    }
    return code;
}

int32_t JS_UTF16Length(const char* text) {
    int32_t units = 0;
    ForEachCodePoint(text, [&](uint32_t code) {
        units += code > 0xFFFF ? 2 : 1;
        return true;
    });
    return units;
}

C_UTF16String::C_UTF16String(const char* text) : length(JS_UTF16Length(text)) {
    // The size comes from the counting pass in the initializer, and the loop below must write
    // exactly that many units. An empty text still gets room for one unit.
    units = static_cast<uint16_t*>(MEM_ALLOC(static_cast<size_t>(length > 0 ? length : 1) * 2, true));
    uint16_t* out = units;
    ForEachCodePoint(text, [&](uint32_t code) {
        // U+1F600 becomes D83D DE00: less 0x10000 it is 0xF600, whose upper bits give 0x3D and
        // lower ten 0x200. The low half can skip the subtraction, which leaves those ten bits
        // alone.
        if (code > 0xFFFF) {
            *out++ = static_cast<uint16_t>(kHighSurrogate | (((code - 0x10000) >> 10) & 0x3FF));
            *out++ = static_cast<uint16_t>(kLowSurrogate | (code & 0x3FF));
        } else {
            *out++ = static_cast<uint16_t>(code);
        }
        return true;
    });
}

C_UTF16String::~C_UTF16String() {
    MemFree(units);
}

int32_t C_UTF16String::IndexOf(const C_UTF16String& needle, int32_t start) const {
    if (start < 0) start = 0;
    const int32_t m = needle.length;
    // Leaving here also guarantees that the needle has a first and a last unit to read below.
    if (m == 0) return start < length ? start : length;
    const size_t bytes = static_cast<size_t>(m) * 2;
    int32_t p = start;
#if defined(__SSE2__)
    // Eight windows at a time: those whose first and last units match are compared in full.
    const __m128i first = _mm_set1_epi16(static_cast<short>(needle.units[0]));
    const __m128i last = _mm_set1_epi16(static_cast<short>(needle.units[m - 1]));
    // The second load reads up to unit p + m + 6, so this bound keeps both loads inside the copy.
    for (; p + m - 1 + 8 <= length; p += 8) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + p));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + p + m - 1));
        auto mask = static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(starts, first), _mm_cmpeq_epi16(ends, last))));
        // Each matching unit sets two bits of the byte mask, hence the halved position and the two
        // clears per round. A match in window 3 sets bits 6 and 7, and 6 / 2 gives 3. Going from
        // the lowest bit up finds the earliest match first.
        for (; mask != 0; mask &= mask - 1, mask &= mask - 1) {
            const int32_t q = p + std::countr_zero(mask) / 2;
            if (std::memcmp(units + q, needle.units, bytes) == 0) return q;
        }
    }
#endif
    // Checks the fewer than eight windows left over, or all of them without SSE2.
    for (; p + m <= length; ++p)
        if (units[p] == needle.units[0] && std::memcmp(units + p, needle.units, bytes) == 0) return p;
    return -1;
}

void C_UTF16String::Substring(ScriptValue& result, int32_t start, int32_t count) const {
    if (start < 0) start = 0;
    // Comparing with length - start avoids an overflow in start + count when count is huge. A
    // start past the end makes count negative, which the next line turns into an empty result.
    if (count > length - start) count = length - start;
    if (count < 0) count = 0;
    char* text = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(count) * 6 + 1, false));
    char* out = text;
    const int32_t end = start + count;
    for (int32_t i = start; i < end; ++i) {
        const uint32_t unit = units[i];
        const bool high = IsSurrogate(unit) && !(unit & 0x400);
        // The other half must lie inside the range too, so a range that ends between two halves
        // encodes the high one alone.
        if (high && i + 1 < end && (units[i + 1] & 0xFC00) == kLowSurrogate) {
            out = JS_EncodeUTF8(out, ((unit - kHighSurrogate) << 10) + 0x10000 + (units[i + 1] - kLowSurrogate));
            ++i;
        } else {
            out = JS_EncodeUTF8(out, unit);
        }
    }
    *out = '\0';
    SetAdoptedStringValue(result, text, static_cast<int32_t>(out - text));
}

uint16_t JS_UTF16UnitAt(const ScriptValue& text, int32_t index) {
    // Finds the unit by walking from the start of the text without building a copy, so the cost
    // grows with index.
    if (index < 0) return 0;
    uint16_t unit = 0;
    int32_t at = 0;
    ForEachCodePoint(Value_GetStringText(text), [&](uint32_t code) {
        if (code > 0xFFFF) {
            if (index == at) unit = static_cast<uint16_t>(kHighSurrogate | (((code - 0x10000) >> 10) & 0x3FF));
            if (index == at + 1) unit = static_cast<uint16_t>(kLowSurrogate | (code & 0x3FF));
            at += 2;
        } else {
            if (index == at) unit = static_cast<uint16_t>(code);
            ++at;
        }
        // Stops once the walk has passed index. With "a" followed by U+1F600, index 2 is the low
        // half: the pair starts at 1, and at becomes 3.
        return at <= index;
    });
    return unit;
}

bool JS_IsWhiteSpace(int32_t codePoint) {
    switch (codePoint) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x2028:
        return true;
    default:
        break;
    }
    // Settles the low range without the category table, so control characters outside the list
    // above, such as 0x85, are not white space although their category is Cc.
    if (codePoint <= 0xA0) return false;
    switch (utf8proc_category(codePoint)) {
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO:
        return true;
    default:
        return false;
    }
}
