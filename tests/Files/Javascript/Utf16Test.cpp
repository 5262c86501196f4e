// The UTF-16 view of UTF-8 texts: units and surrogate pairs, search, extraction back to UTF-8,
// reading a text cut inside a sequence, and the white-space classes.
#include <gtest/gtest.h>

#include "Files/Javascript/JS_UTF16.h"
#include "Platform/MemoryManager.h"
#include "support/ScriptObjectWorld.h"

namespace {
using tarn::test::TextOf;

constexpr const char* kGrin = "A\xF0\x9F\x98\x80"; // "A" and U+1F600

std::string Substring(const char* text, int32_t start, int32_t count) {
    const C_UTF16String units(text);
    ScriptValue result = MakeUndefined();
    units.Substring(result, start, count);
    std::string out = TextOf(result);
    FreeValue(result);
    return out;
}

TEST(Utf16, APairCountsTwoUnitsAndEachHalfReadsAlone) {
    const C_UTF16String units(kGrin);
    ASSERT_EQ(units.length, 3);
    ScriptValue text = MakeString(kGrin);
    const uint16_t expected[] = {0x41, 0xD83D, 0xDE00, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(JS_UTF16UnitAt(text, i), expected[i]) << i;
        if (i < 3) {
            EXPECT_EQ(units.units[i], expected[i]);
        }
    }
    EXPECT_EQ(JS_UTF16UnitAt(text, -1), 0);
    FreeValue(text);
}

TEST(Utf16, SubstringsEncodeWholePairsAndLoneHalves) {
    const struct {
        const char* text;
        int32_t start, count;
        const char* expected;
    } cases[] = {
        {kGrin, 1, 2, "\xF0\x9F\x98\x80"},           // the pair
        {kGrin, 1, 1, "\xED\xA0\xBD"},               // a high surrogate cut from its low half
        {kGrin, 2, 1, "\xED\xB8\x80"},               // a stray low one
        {"\x7F\xDF\xBF\xEF\xBF\xBF", 0, 1, "\x7F"},  // U+007F: one byte
        {"\x7F\xDF\xBF\xEF\xBF\xBF", 1, 1, "\xDF\xBF"},
        {"\x7F\xDF\xBF\xEF\xBF\xBF", 2, 1, "\xEF\xBF\xBF"},
        {"\xEE\x80\x80x", 0, 2, "\xEE\x80\x80x"},    // U+E000 is no surrogate
        {"\xD0\x96\xD0\xAF", 1, 1, "\xD0\xAF"}, // leads 0xD0-0xDF are two-byte leads
        {"abc", 1, 99, "bc"},
        {"abc", 3, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Substring(c.text, c.start, c.count), c.expected) << c.text << " " << c.start;
}

TEST(Utf16, IndexOfFindsUnitsAndAnEmptyNeedleStopsAtTheLength) {
    const C_UTF16String haystack("ab\xC3\xA9" "ab");
    const C_UTF16String ab("ab");
    const C_UTF16String empty("");
    const C_UTF16String missing("abc");
    EXPECT_EQ(haystack.IndexOf(ab, 0), 0);
    EXPECT_EQ(haystack.IndexOf(ab, 1), 3);
    EXPECT_EQ(haystack.IndexOf(ab, 4), -1);
    EXPECT_EQ(haystack.IndexOf(missing, 0), -1);
    EXPECT_EQ(haystack.IndexOf(empty, 2), 2);
    EXPECT_EQ(C_UTF16String("abcd").IndexOf(empty, 10), 4);
}

TEST(Utf16, AReaderNeverPassesTheEndOfACutSequence) {
    // Four bytes whose last lead promises three more: the reader stops at the terminating zero.
    char* text = static_cast<char*>(MEM_ALLOC(3, false));
    text[0] = 'a';
    text[1] = '\xF0';
    text[2] = '\0';
    UTF8Reader reader;
    reader.Init(text);
    EXPECT_EQ(reader.Next(), 'a');
    EXPECT_EQ(reader.Next(), 0u); // 0xF0 with nothing after it decodes to 0 and ends the text
    EXPECT_EQ(reader.current, text + 2);
    EXPECT_EQ(reader.Next(), 0u);
    MemFree(text);
    reader.Init("\xC3");
    EXPECT_EQ(reader.Next(), 0xC0u);
    EXPECT_EQ(reader.Next(), 0u);
}

TEST(Utf16, WhiteSpaceIsTheListThenTheWideCategories) {
    for (const int32_t code : {0x20, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0xA0, 0x2028, 0x2029, 0x3000, 0xFEFF, 0x1680,
                               0xD800, 0xE000, 0x0903 /* Mc */})
        EXPECT_TRUE(JS_IsWhiteSpace(code)) << std::hex << code;
    for (const int32_t code : {0x85, 0x00, 0x41, 0x1F, 0x7F, 0x9F, 0x0300 /* Mn */, 0x110000})
        EXPECT_FALSE(JS_IsWhiteSpace(code)) << std::hex << code;
}

} // namespace
