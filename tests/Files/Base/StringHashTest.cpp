/*
 * Checks the text hash against known MurmurHash3 values, and the comparison that goes by content.
 */
#include "Files/Base/StringHash.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringHash, MatchesMurmurHash3WithSeedZero) {
    EXPECT_EQ(StringHash(""), 0u);
    EXPECT_EQ(StringHash(nullptr), 0u);
    // Only an explicit length gets past the first NUL; without it these bytes would count as empty
    // text.
    EXPECT_EQ(StringHash("\0\0\0\0", 4), 0x2362F9DEu);
    EXPECT_EQ(StringHash("The quick brown fox jumps over the lazy dog"), 0x2E4FF723u);
}

TEST(StringHash, HashesTheBytesWithoutTheTerminatorForEveryTailLength) {
    const std::string text = "abcdefgh\xC3\xA9";
    // Lengths 0 to 10 cover each possible remainder after the hash's 4-byte blocks.
    for (size_t length = 0; length <= text.size(); ++length) {
        const std::string prefix = text.substr(0, length);
        EXPECT_EQ(StringHash(prefix.c_str()), StringHash(prefix.data(), length)) << length;
    }
    EXPECT_NE(StringHash("abc"), StringHash("abd"));
    EXPECT_NE(StringHash("abc", 3), StringHash("abc", 4)); // the NUL is not part of the text's hash
}

TEST(TextEquals, ComparesBytesNotPointers) {
    const std::string a = "sprite", b = "sprite";
    EXPECT_TRUE(TextEquals(a.c_str(), b.c_str()));
    EXPECT_FALSE(TextEquals("sprite", "sprite0"));
    // Null and "" share the hash 0 but are not equal.
    EXPECT_FALSE(TextEquals("", nullptr));
    EXPECT_TRUE(TextEquals(nullptr, nullptr));
}
