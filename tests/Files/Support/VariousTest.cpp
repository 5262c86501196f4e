/*
 * Checks two text helpers: one copies an environment variable, the other rewrites hashes in place
 * and returns the number of characters left.
 */
#include "Files/Support/Support_Various.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/MemoryManager.h"

namespace {

TEST(EnvGetVariable, GivesACopyOfTheValueOrNullWhenUnset) {
    setenv("TARN_ENV_TEST", "caf\xC3\xA9 value", 1);
    // The copy belongs to the caller, who frees it with MemFree.
    char* value = Env_GetVariable("TARN_ENV_TEST");
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "caf\xC3\xA9 value");
    MemFree(value);

    unsetenv("TARN_ENV_TEST");
    EXPECT_EQ(Env_GetVariable("TARN_ENV_TEST"), nullptr);
    EXPECT_EQ(Env_GetVariable(nullptr), nullptr);
}

// A plain # becomes a carriage return and \# becomes #, so the text can shrink but not grow. In
// \\# the first backslash stays and the second joins the hash, giving \# and a count of 2.
TEST(HashToNewline, TurnsHashesIntoCarriageReturns) {
    struct Case {
        const char* in;
        const char* out;
        int characters;
    };
    const Case cases[] = {{"a#b\\#c", "a\rb#c", 5},
                          {"", "", 0},
                          {"##", "\r\r", 2},
                          {"\\\\#", "\\#", 2},
                          {"\\##", "#\r", 2},
                          {"x\\", "x\\", 2},
                          // counts characters, not bytes
                          {"\xC3\xA9#\xE2\x82\xAC", "\xC3\xA9\r\xE2\x82\xAC", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string text = c.in;
        EXPECT_EQ(String_HashToNewline(text.data()), c.characters);
        EXPECT_STREQ(text.c_str(), c.out);
    }
}

TEST(HashToNewlineNewerFormat, LeavesTheTextAloneAndCountsItsCharacters) {
    String_SetNewerFormat(true);
    std::string text = "a#b\\#c\xC3\xA9";
    const int characters = String_HashToNewline(text.data());
    // The format flag is global, so it is reset before the checks.
    String_SetNewerFormat(false);
    EXPECT_EQ(characters, 7);
    EXPECT_EQ(text, "a#b\\#c\xC3\xA9");
}

} // namespace
