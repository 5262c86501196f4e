#include "Files/Base/Utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Files/Base/StringHelpers.h"
#include "Platform/MemoryManager.h"

namespace {

// A text in a block of exactly its size and its NUL, so that the address checker sees any read past
// the terminating zero.
class ExactText {
public:
    explicit ExactText(const std::string& bytes) : block_(new char[bytes.size() + 1]) {
        std::memcpy(block_.get(), bytes.c_str(), bytes.size() + 1);
    }
    const char* Get() const { return block_.get(); }

private:
    std::unique_ptr<char[]> block_;
};

std::vector<uint16_t> Decode(const char* text) {
    std::vector<uint16_t> codes;
    while (Utf8_CharSize(text))
        codes.push_back(Utf8_DecodeChar(text));
    EXPECT_EQ(Utf8_DecodeChar(text), 0) << "the end decodes as 0";
    return codes;
}

// The lead byte alone decides the length; continuation bytes are not checked; a sequence that the
// zero cuts short ends the text at its lead.
TEST(Utf8, DecodesByTheLeadByteAlsoOnMalformedText) {
    struct Case {
        std::string bytes;
        std::vector<uint16_t> codes;
    };
    const Case cases[] = {
        {"d\xC3\xAD"
         "a",
         {'d', 0xED, 'a'}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x07D8}}, // a four-byte lead reads three; its last byte leads
                                        // two, cut short by the zero
        {"\x80\x41", {0x0001}},         // a stray continuation byte leads a two-byte character
        {"\xA0\x80\x80", {0x0000}},     // 0xA0 has bit 5 set: three bytes
        {"\xC3\x41x", {0x00C1, 'x'}},   // the second byte is taken whatever it is
        {"ab\xC3", {'a', 'b'}},         // a lead as the last byte
        {"ab\xE2\x82", {'a', 'b'}},     // a three-byte lead cut short
        {"\xE2", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const ExactText text(c.bytes);
        EXPECT_EQ(Decode(text.Get()), c.codes) << c.bytes;
        EXPECT_EQ(Utf8_Length(text.Get()), static_cast<int>(c.codes.size())) << c.bytes;
    }
    EXPECT_EQ(Utf8_Length(nullptr), 0);
}

TEST(Utf8, EncodesOneToThreeBytesOfTheLow16Bits) {
    struct Case {
        uint32_t code;
        std::string bytes;
    };
    const Case cases[] = {{'A', "A"},
                          {0x7F, "\x7F"},
                          {0x80, "\xC2\x80"},
                          {0xE9, "\xC3\xA9"},
                          {0x7FF, "\xDF\xBF"},
                          {0x800, "\xE0\xA0\x80"},
                          {0xFFFF, "\xEF\xBF\xBF"},
                          {0x1F600, "\xEF\x98\x80"},
                          {0x10041, "\xE0\x81\x81"}}; // three bytes, from the low 16 bits
    for (const Case& c : cases) {
        char out[4] = {};
        char* at = out;
        Utf8_EncodeChar(at, c.code);
        EXPECT_EQ(std::string(out, at), c.bytes) << std::hex << c.code;
        EXPECT_EQ(at - out, Utf8_EncodedSize(c.code));
        const char* back = out;
        EXPECT_EQ(Utf8_DecodeChar(back), c.code & 0xFFFF) << "round trip";
    }
}

TEST(Utf8, ComparesCodeByCode) {
    struct Case {
        const char* a;
        const char* b;
        int n;
        int compareN;
        int noCase;
    };
    const Case cases[] = {
        {"abc", "abd", 2, 0, 'c' - 'd'},
        {"abc", "abd", 3, 'c' - 'd', 'c' - 'd'},
        {"ab", "abc", 5, -'c', -'c'}, // the text that ends early gives 0
        {"x", "y", 0, 0, 'x' - 'y'},
        {"d\xC3\xAD"
         "a",
         "d\xC3\xAD"
         "b",
         2, 0, 'a' - 'b'},
        {"\xC3\xA9", "e", 1, 0xE9 - 'e', 0xE9 - 'e'},
        {"ABC", "abc", 3, 'A' - 'a', 0},
        {"\xC3\x89", "\xC3\xA9", 1, 0xC9 - 0xE9, 0xC9 - 0xE9}, // only A to Z fold
        {"\xC4\xB0", "i", 1, 0x130 - 'i', 0x130 - 'i'},        // 16-bit codes are never passed to tolower
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8_CompareN(c.a, c.b, c.n), c.compareN) << c.a << " / " << c.b;
        EXPECT_EQ(Utf8_CompareNoCase(c.a, c.b), c.noCase) << c.a << " / " << c.b;
    }
    EXPECT_EQ(Utf8_CompareN(nullptr, "", 3), 0);
    EXPECT_EQ(Utf8_CompareNoCase("Readme.TXT", "README.txt"), 0);
}

TEST(Utf8, FindsNeedlesAtCharacterPositions) {
    struct Case {
        const char* text;
        const char* needle;
        int index; // Utf8_IndexOf
        int found; // byte offset of Utf8_Find, -1 for null
    };
    const Case cases[] = {
        {"hello", "l", 2, 2},
        {"d\xC3\xAD"
         "a d\xC3\xAD"
         "a",
         "a", 2, 3},
        {"ação", "ção", 1, 1},
        {"hello", "", -1, 0}, // an empty needle matches at the first position
        {"", "", -1, -1},
        {"", "a", -1, -1},
        {"abc", "abcd", -1, -1},
        {"\xF0\x9F\x98\x80x", "x", -1, -1}, // malformed: the x is the second byte of a character
        {"\xF0\x9F\x98\x80yx", "x", 2, 5},
        {"\xC3\xA9\xC1\x81",
         "\xC3\xA9"
         "A",
         0, 0},                      // a code match that is no byte match
        {"\xC3\xA9", "\xC3", -1, 0}, // a needle that is only a cut-short lead is empty
    };
    for (const Case& c : cases) {
        const ExactText text(c.text);
        const char* found = Utf8_Find(text.Get(), c.needle);
        EXPECT_EQ(found ? found - text.Get() : -1, c.found) << c.text << " / " << c.needle;
        EXPECT_EQ(Utf8_IndexOf(c.needle, text.Get()), c.index) << c.text << " / " << c.needle;
    }
    EXPECT_EQ(Utf8_Find(nullptr, "a"), nullptr);
    EXPECT_EQ(Utf8_IndexOf("a", nullptr), -1);
}

// The reference: every character position, compared code by code.
const char* FindByCodes(const char* text, const char* needle) {
    for (const char* p = text; Utf8_CharSize(p); p += Utf8_CharSize(p)) {
        const char* t = p;
        const char* n = needle;
        bool match = true;
        while (match && Utf8_CharSize(n))
            match = Utf8_CharSize(t) && Utf8_DecodeChar(t) == Utf8_DecodeChar(n);
        if (match) return p;
    }
    return nullptr;
}

// The byte search gives the code-by-code answers on texts that are well-formed, and on texts that
// are not (where it falls back), for every hit in turn.
TEST(Utf8, ByteSearchAgreesWithTheCodeByCodeSearch) {
    const std::vector<std::string> pieces = {"a", "b", "\xC3\xA7", "\xC3\xA3", "\xE2\x82\xAC", " ", "ab"};
    const std::vector<std::string> damage = {"\xF0", "\x80", "\xC1\x81", "\xE0\x80\x80"};
    std::mt19937 random(16);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        for (int i = 0, count = 10 + static_cast<int>(random() % 50); i < count; ++i)
            text += pieces[random() % pieces.size()];
        if (round % 4 == 3) text.insert(random() % text.size(), damage[random() % damage.size()]);
        std::string needle;
        for (int i = 0, count = 1 + static_cast<int>(random() % 6); i < count; ++i)
            needle += pieces[random() % pieces.size()];
        if (round % 5 == 4) text += needle; // a hit at the very end
        const ExactText exact(text);
        Utf8Finder finder(exact.Get(), needle.c_str());
        const char* from = exact.Get();
        for (int hits = 0; from; ++hits) {
            const char* expected = FindByCodes(from, needle.c_str());
            const char* found = finder.Next(from);
            ASSERT_EQ(found, expected) << "round " << round << " hit " << hits;
            if (!found) break;
            EXPECT_EQ(finder.CharactersBefore(found),
                      static_cast<size_t>(Utf8_Length(std::string(exact.Get(), found).c_str())));
            from = found + Utf8_CharSize(found);
        }
    }
}

TEST(Utf8, FindsTheLastOfTwoCharacters) {
    const char* path = "save/d\xC3\xAD"
                       "a\\x.ini";
    EXPECT_EQ(Utf8_FindLastOfTwo(path, '/', '\\'), path + 9);
    EXPECT_EQ(Utf8_FindLastOfTwo(path, 0xED, 0xED), path + 6);
    EXPECT_EQ(Utf8_FindLastOfTwo("abc", '/', '\\'), nullptr);
    // "\xC3\x2F" is one character: its second byte is no slash to the other walkers either.
    EXPECT_EQ(Utf8_FindLastOfTwo("a\xC3/", '/', '/'), nullptr);
}

struct MemText {
    char* text = nullptr;
    ~MemText() { MemFree(text); }
};

TEST(Utf8, DeletesSubstringsAppendsAndReplaces) {
    struct DeleteCase {
        const char* text;
        int index, count;
        const char* result;
    };
    for (const DeleteCase& c : {DeleteCase{"hello", 2, 2, "hlo"}, DeleteCase{"hello", 0, 2, "hello"},
                                DeleteCase{"hello", 4, 99, "hel"}, DeleteCase{"hello", 6, 1, "hello"},
                                DeleteCase{"hello", 1, 0, "hello"},
                                DeleteCase{"d\xC3\xAD"
                                           "a",
                                           2, 1, "da"},
                                // the characters after the removed ones are encoded again
                                DeleteCase{"ab\xC1\x81", 1, 1, "bA"}}) {
        MemText text{StringDuplicate(c.text)};
        Utf8_Delete(text.text, c.index, c.count);
        EXPECT_STREQ(text.text, c.result) << c.text << " " << c.index << " " << c.count;
    }

    MemText out{StringDuplicate("old")};
    Utf8_Substring(&out.text,
                   "d\xC3\xAD"
                   "as",
                   1, 2);
    EXPECT_STREQ(out.text, "\xC3\xAD"
                           "a");
    Utf8_Substring(&out.text, "abc", 9, 2);
    EXPECT_STREQ(out.text, "");
    Utf8_Substring(&out.text, "ab\xE2\x82", 0, 5);
    EXPECT_STREQ(out.text, "ab") << "the cut-short lead ends the text";

    MemText joined{nullptr};
    String_Append(&joined.text, "ab");
    String_Append(&joined.text, "\xC3\xA7");
    EXPECT_STREQ(joined.text, "ab\xC3\xA7");

    struct ReplaceCase {
        const char* text;
        const char* needle;
        const char* replacement;
        bool all;
        const char* result;
    };
    for (const ReplaceCase& c :
         {ReplaceCase{"a-b-c", "-", "+", false, "a+b-c"}, ReplaceCase{"a-b-c", "-", "+", true, "a+b+c"},
          ReplaceCase{"aaa", "a", "aa", true, "aaaaaa"}, // the replacement is not searched
          ReplaceCase{"aaaa", "aa", "b", true, "bb"},    // no overlaps
          ReplaceCase{"abc", "", "x", true, "abc"}, ReplaceCase{"", "a", "x", true, ""},
          ReplaceCase{"abc", "z", "x", true, "abc"},
          ReplaceCase{"x\xC1\x81y", "A", "", true, "xy"}}) { // the occurrence's own bytes go
        MemText replaced{StringDuplicate("old")};
        String_Replace(&replaced.text, c.text, c.needle, c.replacement, c.all);
        EXPECT_STREQ(replaced.text, c.result) << c.text << " " << c.needle;
    }
}

TEST(Utf8, TellsWellFormedText) {
    struct Case {
        std::string bytes;
        bool wellFormed;
    };
    const Case cases[] = {{"plain ascii text, long enough for words", true},
                          {"a\xC3\xA7\xC3\xA3o \xE2\x82\xAC", true},
                          {"\xC0\x80", false},         // a long form
                          {"\xE0\x9F\xBF", false},     // a long form of a two-byte code
                          {"\xF0\x9F\x98\x80", false}, // four bytes: read otherwise here
                          {"\x80", false},
                          {"\xC3", false},
                          {std::string("abcdefgh\0ijk", 12), false}};
    for (const Case& c : cases)
        EXPECT_EQ(Utf8_IsWellFormed(c.bytes.data(), c.bytes.size()), c.wellFormed) << c.bytes;
}

} // namespace
