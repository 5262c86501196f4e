// Counting, addressing, comparing and editing texts character by character.
#include "Files/Base/Utf8.h"

#include <algorithm>
#include <cstring>

#include "Files/Base/StringHelpers.h"
#include "Platform/MemoryManager.h"

namespace {
// Changes the 26 ASCII letters only, 'K' (75) becoming 'k' (107); no locale is involved.
uint32_t FoldAscii(uint32_t code) {
    return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
}
} // namespace

int Utf8_Length(const char* text) {
    if (!text) return 0;
    int count = 0;
    // The size is read before each step, so a sequence cut short by the zero ends the count: 'a'
    // followed by E2 82 and the zero gives 1.
    for (int size; (size = Utf8_CharSize(text)) != 0; text += size)
        ++count;
    return count;
}

const char* Utf8_Skip(const char* text, int index) {
    for (int size; index > 0 && (size = Utf8_CharSize(text)) != 0; --index)
        text += size;
    return text;
}

int Utf8_CompareN(const char* a, const char* b, int n) {
    if (!a) a = "";
    if (!b) b = "";
    for (int i = 0; i < n; ++i) {
        // Both ended: equal, however large n is. If only one has ended, it decodes as 0 and stays
        // at its end, so "ab" against "a" gives 98 - 0 = 98.
        if (!Utf8_CharSize(a) && !Utf8_CharSize(b)) return 0;
        const int codeA = Utf8_DecodeChar(a);
        const int codeB = Utf8_DecodeChar(b);
        if (codeA != codeB) return codeA - codeB;
    }
    return 0;
}

int Utf8_CompareNoCase(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    while (Utf8_CharSize(a) || Utf8_CharSize(b)) {
        const int codeA = Utf8_DecodeChar(a);
        const int codeB = Utf8_DecodeChar(b);
        // Folding decides only whether the codes differ; the result uses them unfolded, so "a"
        // against "B" gives 97 - 66 = 31.
        if (FoldAscii(codeA) != FoldAscii(codeB)) return codeA - codeB;
    }
    return 0;
}

const char* Utf8_Find(const char* text, const char* needle) {
    return Utf8Finder(text, needle).Next(text);
}

int Utf8_IndexOf(const char* needle, const char* text) {
    if (!needle || !text || !Utf8_CharSize(needle) || !Utf8_CharSize(text)) return -1;
    Utf8Finder finder(text, needle);
    const char* hit = finder.Next(text);
    // The count must come from the finder that ran Next, which may have changed from bytes to
    // codes. In C3 A9 63 a hit on 'c' at byte 2 gives index 1.
    return hit ? static_cast<int>(finder.CharactersBefore(hit)) : -1;
}

// Forwards, so that the characters are the ones every other walker sees.
const char* Utf8_FindLastOfTwo(const char* text, uint32_t a, uint32_t b) {
    if (!text) return nullptr;
    const char* last = nullptr;
    while (Utf8_CharSize(text)) {
        const char* at = text;
        const uint32_t code = Utf8_DecodeChar(text);
        if (code == a || code == b) last = at;
    }
    return last;
}

void Utf8_Delete(char* text, int index, int count) {
    if (!text || count <= 0 || index < 1) return;
    const int length = Utf8_Length(text);
    const int first = index - 1;
    if (first >= length) return;
    // For "abcd", index 2 and count 2, out stands at 'b' and rest at 'd', giving "ad".
    char* out = const_cast<char*>(Utf8_Skip(text, first));
    // Encoding a decoded character never takes more bytes than it came from: in place is safe.
    const char* rest = Utf8_Skip(out, std::min(length - first, count));
    while (Utf8_CharSize(rest))
        Utf8_EncodeChar(out, Utf8_DecodeChar(rest));
    *out = '\0';
}

void Utf8_Substring(char** out, const char* text, int first, int count) {
    const char* begin = Utf8_Skip(text ? text : "", std::max(first, 0));
    const char* end = Utf8_Skip(begin, count);
    // Copied before *out is freed, since text may point into that block. A count of 0 or less
    // leaves end at begin and gives an empty text.
    char* copy = StringDuplicateBytes(begin, static_cast<size_t>(end - begin));
    MemFree(*out);
    *out = copy;
}

void String_Append(char** buffer, const char* text) {
    StringBuilder joined;
    // Both texts are copied before the old block goes, so text may be *buffer itself or a part of
    // it.
    joined.AppendText(*buffer);
    joined.AppendText(text);
    MemFree(*buffer);
    *buffer = joined.Release();
}

void String_Replace(char** out, const char* text, const char* needle, const char* replacement, bool all) {
    StringBuilder replaced;
    Utf8_AppendReplaced(replaced, text, needle, replacement, all);
    MemFree(*out);
    *out = replaced.Release();
}

void Utf8_AppendReplaced(StringBuilder& out, const char* text, const char* needle, const char* replacement,
                         bool all) {
    if (!text) return;
    // An empty needle must not reach the loop: the finder matches it without advancing, so with
    // all set the loop would not end.
    if (!needle || !Utf8_CharSize(text) || !Utf8_CharSize(needle)) {
        out.AppendText(text);
        return;
    }
    out.Reserve(std::strlen(text) + 1); // about the size of the result
    Utf8Finder finder(text, needle);
    const size_t replacementSize = replacement ? std::strlen(replacement) : 0;
    const char* rest = text;
    // The search resumes in text where the match ended: replacing every "aa" by "b" in "aaa" gives
    // "ba".
    for (const char* hit = finder.Next(rest); hit; hit = all ? finder.Next(rest) : nullptr) {
        out.AppendBytes(rest, static_cast<size_t>(hit - rest));
        out.AppendBytes(replacement, replacementSize);
        rest = finder.MatchEnd();
    }
    out.AppendText(rest);
}
