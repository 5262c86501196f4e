/*
 * Checks a growable text buffer through its length, capacity and contents after plain appends,
 * formatted appends and a free. Capacity counts the terminating zero, so it stays above the length
 * while text is held. Printf keeps a result of 10002 characters whole, while AppendFormat cuts its
 * text at 4095.
 */
#include "Platform/TextBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextBuffer, AppendGrowsByHalfAgainAndIgnoresNull) {
    TextBuffer buffer;
    // Null before any text allocates nothing: the capacity stays 0, yet Text still gives an empty
    // string that can be read.
    buffer.Append(nullptr);
    EXPECT_EQ(buffer.Capacity(), 0u);
    EXPECT_STREQ(buffer.Text(), "");
    buffer.Append("abc"); // needs 4: 4 x 3/2
    EXPECT_EQ(buffer.Capacity(), 6u);
    buffer.Append("d"); // 6 - 3 - 1 = 2 bytes left, 2 needed
    EXPECT_EQ(buffer.Capacity(), 6u);
    buffer.Append("e"); // 1 left, 2 needed: 6 x 3/2
    EXPECT_EQ(buffer.Capacity(), 9u);
    buffer.Append("0123456789"); // 9 x 3/2 = 13 < 5 + 11: (5 + 11) x 3/2
    EXPECT_EQ(buffer.Capacity(), 24u);
    EXPECT_STREQ(buffer.Text(), "abcde0123456789");
    EXPECT_EQ(buffer.Length(), 15u);
    buffer.Append(nullptr);
    EXPECT_EQ(buffer.Length(), 15u);
    buffer.Free();
    EXPECT_EQ(buffer.Capacity(), 0u);
    EXPECT_EQ(buffer.Length(), 0u);
}

TEST(TextBuffer, PrintfAppendsTextOfAnyLengthWhole) {
    TextBuffer buffer;
    EXPECT_EQ(buffer.Printf("%d-%s", 42, "x"), 4);
    const std::string long_text(10000, 'q');
    EXPECT_EQ(buffer.Printf("[%s]", long_text.c_str()), 10002);
    EXPECT_EQ(buffer.Length(), 10006u);
    EXPECT_EQ(std::string(buffer.Text()), "42-x[" + long_text + "]");
    EXPECT_GT(buffer.Capacity(), buffer.Length());
}

TEST(TextBuffer, AppendFormatCutsItsTextAt4095Characters) {
    TextBuffer buffer;
    buffer.Append(">");
    const std::string long_text(5000, 'w');
    buffer.AppendFormat("%s", long_text.c_str());
    // The limit applies to the newly formatted text alone, so the one character already held comes
    // on top: 4096.
    EXPECT_EQ(buffer.Length(), 1u + 4095u);
    EXPECT_EQ(std::string(buffer.Text()), ">" + long_text.substr(0, 4095));
}

} // namespace
