/*
 * Checks the small text helpers: trimming, copying, narrowing, bounded length, a growing text
 * builder and number formatting. Helpers that return new text pass its ownership to the caller, so
 * the tests hold it in MemText. Number formatting is compared with the C library's printf, and
 * cutting at a buffer's end is checked with very small buffers.
 */
#include "Files/Base/StringHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "Platform/MemoryManager.h"

namespace {

// Owns one text and releases it with MemFree, even when an ASSERT leaves the test early.
struct MemText {
    char* text = nullptr;
    ~MemText() { MemFree(text); }
};

TEST(SetTrimmedString, StoresATrimmedCopyInPlaceOfTheOldText) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Control characters are trimmed like blanks, but 0x7F is not, and blanks inside the text
    // stay. The 0x7F literal is split because the "a" would otherwise be read as part of the hex
    // escape.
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
    // Starts with allocated text, so the first call already has something to replace.
    MemText target{StringDuplicate("previous")};
    for (const Case& c : cases) {
        SetTrimmedString(&target.text, c.in);
        ASSERT_NE(target.text, nullptr);
        EXPECT_STREQ(target.text, c.out);
        EXPECT_NE(target.text, c.in);
    }
    // Null clears the target, unlike blank text, which leaves an empty string.
    SetTrimmedString(&target.text, nullptr);
    EXPECT_EQ(target.text, nullptr);
}

TEST(StringBuilder, GrowsByHalfAgainAndKeepsItsText) {
    StringBuilder builder;
    // A builder that has no text yet answers with "" and not with null.
    EXPECT_STREQ(builder.Text(), "");
    builder.AppendText("abc"); // 4 bytes wanted: 4 * 3 / 2
    EXPECT_EQ(builder.Capacity(), 6u);
    builder.AppendText("defg"); // 9 needed: 6 * 3 / 2 = 9
    EXPECT_EQ(builder.Capacity(), 9u);
    const std::string twenty(20, 'x');
    builder.AppendText(twenty.c_str()); // 13 is too small: (7 + 21) * 3 / 2
    EXPECT_EQ(builder.Capacity(), 42u);
    // A null text adds nothing.
    builder.AppendText(nullptr);
    builder.AppendInt(-42);
    // The smallest value has no positive counterpart in its type, so it cannot be written by
    // negating it first.
    builder.AppendInt(LLONG_MIN);
    const std::string expected = "abcdefg" + twenty + "-42-9223372036854775808";
    EXPECT_STREQ(builder.Text(), expected.c_str());
    EXPECT_EQ(builder.Length(), expected.size());

    builder.Free();
    EXPECT_EQ(builder.Capacity(), 0u);
    EXPECT_EQ(builder.Length(), 0u);
    EXPECT_STREQ(builder.Text(), "");
    // Free is a reset, not an end: the builder can be filled again.
    builder.AppendText("again");
    EXPECT_STREQ(builder.Text(), "again");
}

TEST(StringBuilder, ReserveReturnsTheWritePosition) {
    StringBuilder builder;
    builder.AppendText("ab");
    char* at = builder.Reserve(100);
    // Text() is asked for after Reserve, since growing may move the buffer and leave older
    // pointers stale.
    EXPECT_EQ(at, builder.Text() + 2);
    // 2 characters present, 100 reserved and 1 for the terminator.
    EXPECT_GE(builder.Capacity(), 103u);
    // Reserving makes room but does not change the text.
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
    // 0x0142 loses its high byte and becomes 0x42, the letter B, while 0x00E9 fits and stays.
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
    // Copies no terminator, so the length can come only from the bound.
    std::memcpy(exact.get(), "wxyz", 4);
    EXPECT_EQ(BoundedLength(exact.get(), 4), 4u);
}

TEST(SmallHelpers, FloorFloatAndAddOne) {
    EXPECT_EQ(FloorFloat(1.5f), 1.0f);
    EXPECT_EQ(FloorFloat(-1.5f), -2.0f);
    // Rounds down, not toward zero, which would give 0 here.
    EXPECT_EQ(FloorFloat(-0.25f), -1.0f);
    EXPECT_EQ(FloorFloat(3.0f), 3.0f);
    // -0.0f compares equal to 0.0f, so only the sign bit shows that the sign was kept.
    EXPECT_TRUE(std::signbit(FloorFloat(-0.0f)));
    EXPECT_EQ(AddOne(-1), 0u);
    EXPECT_EQ(AddOne(0), 1u);
    // The sum is formed as unsigned, since INT_MAX + 1 would overflow an int.
    EXPECT_EQ(AddOne(INT_MAX), 0x80000000u);
}

} // namespace

namespace {

std::string Printed(const char* format, auto... values) {
    char text[2048];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The buffer is filled with '?', so finding a NUL at the returned length proves that FormatReal
// wrote it. That length is the one of the text that fitted, also after a cut.
std::string Formatted(double value, RealFormat format, size_t size = 2048) {
    std::string text(size, '?');
    const size_t length = FormatReal(text.data(), size, value, format);
    EXPECT_EQ(text[length], '\0');
    return text.substr(0, length);
}

// The text equals printf's for the same format.
TEST(FormatReal, WritesWhatPrintfWrites) {
    // 0.5, 1.5 and 2.5 are exact ties at precision 0, and 0.125 is one at precision 2, so they
    // test the rounding. 4.9e-324 stands for the smallest double.
    const double values[] = {0.0,
                             -0.0,
                             2.5,
                             -2.5,
                             3.14159,
                             0.125,
                             1e-7,
                             123456789.0,
                             1e300,
                             -1.7976931348623157e308,
                             4.9e-324,
                             0.5,
                             1.5,
                             2.675,
                             1e22,
                             std::nan(""),
                             -std::numeric_limits<double>::infinity()};
    for (const double v : values) {
        for (const int precision : {0, 1, 2, 4, 6, 17, 40}) {
            EXPECT_EQ(Formatted(v, {RealStyle::Fixed, precision}), Printed("%.*f", precision, v)) << v;
            EXPECT_EQ(Formatted(v, {RealStyle::General, precision}), Printed("%.*g", precision, v)) << v;
        }
        EXPECT_EQ(Formatted(v, {RealStyle::Fixed, 4, 10}), Printed("%10.4f", v));
        // A negative width aligns to the left, as the '-' flag does.
        EXPECT_EQ(Formatted(v, {RealStyle::Fixed, 2, -12}), Printed("%-12.2f", v));
        EXPECT_EQ(Formatted(v, {}), Printed("%f", v));
        // A negative precision stands for the default of six digits.
        EXPECT_EQ(Formatted(v, {RealStyle::General, -1}), Printed("%g", v));
    }
    // Exact digits far beyond what a double holds.
    EXPECT_EQ(Formatted(4.9e-324, {RealStyle::Fixed, 1200}), Printed("%.1200f", 4.9e-324));
    EXPECT_EQ(Formatted(1.0 / 3, {RealStyle::General, 900}), Printed("%.900g", 1.0 / 3));
}

// No limit on width or precision: the text is cut at the buffer and never overruns it.
TEST(FormatReal, CutsHugeWidthsAndPrecisionsAtTheBuffer) {
    // Right-aligned, the number lies far beyond the buffer, so the 7 characters that fit are all
    // padding.
    EXPECT_EQ(Formatted(2.5, {RealStyle::Fixed, 2, INT64_MAX}, 8), "       ");
    // Left-aligned, the number comes first. INT64_MIN cannot be negated within its type, which
    // makes it the critical width.
    EXPECT_EQ(Formatted(2.5, {RealStyle::Fixed, 2, INT64_MIN}, 8), "2.50   ");
    EXPECT_EQ(Formatted(2.5, {RealStyle::Fixed, INT32_MAX}, 8), "2.50000");
    // One byte has room for the terminator alone.
    EXPECT_EQ(Formatted(-1.0, {RealStyle::Fixed, 2}, 1), "");
    char digits[kIntegerTextSize];
    EXPECT_EQ(FormatInteger(digits, sizeof digits, INT64_MIN), 20u);
    EXPECT_STREQ(digits, "-9223372036854775808");
    // Three bytes hold two digits and the terminator, and the returned length counts what was
    // written.
    EXPECT_EQ(FormatInteger(digits, 3, 12345), 2u);
    EXPECT_STREQ(digits, "12");
}

TEST(StringBuilder, AppendsBytesAndHandsItsTextOver) {
    StringBuilder builder;
    // Even an unused builder hands over real text that the caller must free, not null.
    MemText empty{builder.Release()};
    EXPECT_STREQ(empty.text, "");
    // The count of 3 carries the NUL in the middle along; AppendText would stop at it.
    builder.AppendBytes("a\0b", 3);
    builder.AppendBytes(nullptr, 0);
    EXPECT_EQ(builder.Length(), 3u);
    MemText text{builder.Release()};
    EXPECT_EQ(std::string(text.text, 3), std::string("a\0b", 3));
    // The text now belongs to the caller, and the builder is empty again.
    EXPECT_EQ(builder.Length(), 0u);
    EXPECT_STREQ(builder.Text(), "");
}

} // namespace
