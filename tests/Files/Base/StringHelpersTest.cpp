#include "Files/Base/StringHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "Platform/MemoryManager.h"

namespace {

struct MemText {
    char* text = nullptr;
    ~MemText() { MemFree(text); }
};

TEST(SetTrimmedString, StoresATrimmedCopyInPlaceOfTheOldText) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"  a b  ", "a b"},
                          {"   ", ""},
                          {"", ""},
                          {"\t\r\na\x01", "a"},
                          {"x", "x"},
                          {"\x7F"
                           "a\x7F",
                           "\x7F"
                           "a\x7F"},
                          // bytes of UTF-8 characters are above 127, never trimmed
                          {" \xC3\xA9 ", "\xC3\xA9"}};
    MemText target{StringDuplicate("previous")};
    for (const Case& c : cases) {
        SetTrimmedString(&target.text, c.in);
        ASSERT_NE(target.text, nullptr);
        EXPECT_STREQ(target.text, c.out);
        EXPECT_NE(target.text, c.in);
    }
    SetTrimmedString(&target.text, nullptr);
    EXPECT_EQ(target.text, nullptr);
}

TEST(StringBuilder, GrowsByHalfAgainAndKeepsItsText) {
    StringBuilder builder;
    EXPECT_STREQ(builder.Text(), "");
    builder.AppendText("abc"); // 4 bytes wanted: 4 * 3 / 2
    EXPECT_EQ(builder.Capacity(), 6u);
    builder.AppendText("defg"); // 9 needed: 6 * 3 / 2 = 9
    EXPECT_EQ(builder.Capacity(), 9u);
    const std::string twenty(20, 'x');
    builder.AppendText(twenty.c_str()); // 13 is too small: (7 + 21) * 3 / 2
    EXPECT_EQ(builder.Capacity(), 42u);
    builder.AppendText(nullptr);
    builder.AppendInt(-42);
    builder.AppendInt(LLONG_MIN);
    const std::string expected = "abcdefg" + twenty + "-42-9223372036854775808";
    EXPECT_STREQ(builder.Text(), expected.c_str());
    EXPECT_EQ(builder.Length(), expected.size());

    builder.Free();
    EXPECT_EQ(builder.Capacity(), 0u);
    EXPECT_EQ(builder.Length(), 0u);
    EXPECT_STREQ(builder.Text(), "");
    builder.AppendText("again");
    EXPECT_STREQ(builder.Text(), "again");
}

TEST(StringBuilder, ReserveReturnsTheWritePosition) {
    StringBuilder builder;
    builder.AppendText("ab");
    char* at = builder.Reserve(100);
    EXPECT_EQ(at, builder.Text() + 2);
    EXPECT_GE(builder.Capacity(), 103u);
    EXPECT_STREQ(builder.Text(), "ab");
}

TEST(StringDuplicate, CopiesTheTextAndKeepsNull) {
    const char original[] = "copy me";
    MemText copy{StringDuplicate(original)};
    ASSERT_NE(copy.text, nullptr);
    EXPECT_NE(copy.text, original);
    EXPECT_STREQ(copy.text, original);
    EXPECT_EQ(StringDuplicate(nullptr), nullptr);
}

TEST(WideToNarrow, KeepsTheLowByteOfEachUnit) {
    MemText narrow{WideToNarrow(u"A\u0142\u00E9z")};
    ASSERT_NE(narrow.text, nullptr);
    EXPECT_STREQ(narrow.text, "A\x42\xE9z");
    MemText empty{WideToNarrow(u"")};
    EXPECT_STREQ(empty.text, "");
    EXPECT_EQ(WideToNarrow(nullptr), nullptr);
}

TEST(BoundedLength, StopsAtTheFirstNulOrTheBound) {
    const char withNul[] = {'a', 'b', 'c', '\0', 'd'};
    EXPECT_EQ(BoundedLength(withNul, sizeof withNul), 3u);
    EXPECT_EQ(BoundedLength(withNul, 2), 2u);
    EXPECT_EQ(BoundedLength(withNul, 0), 0u);
    // Reads no byte past the bound.
    auto exact = std::make_unique<char[]>(4);
    std::memcpy(exact.get(), "wxyz", 4);
    EXPECT_EQ(BoundedLength(exact.get(), 4), 4u);
}

TEST(SmallHelpers, FloorFloatAndAddOne) {
    EXPECT_EQ(FloorFloat(1.5f), 1.0f);
    EXPECT_EQ(FloorFloat(-1.5f), -2.0f);
    EXPECT_EQ(FloorFloat(-0.25f), -1.0f);
    EXPECT_EQ(FloorFloat(3.0f), 3.0f);
    EXPECT_TRUE(std::signbit(FloorFloat(-0.0f)));
    EXPECT_EQ(AddOne(-1), 0u);
    EXPECT_EQ(AddOne(0), 1u);
    EXPECT_EQ(AddOne(INT_MAX), 0x80000000u);
}

} // namespace
