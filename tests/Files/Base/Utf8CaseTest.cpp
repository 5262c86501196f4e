/*
 * Checks Utf8_ToCase under three kinds of LC_ALL value: a UTF-8 locale, the C locale and a name
 * that matches no locale. InCase runs a text through the mapper and returns a std::string, so the
 * tests need not handle the mapped block, except for the null text, whose result is freed by hand.
 * ScopedEnvironment sets the variable for one scope, so a test can switch locales between calls.
 * The last test maps on one thread while another keeps reading the process locale, which must stay
 * "C" throughout.
 */
#include "Files/Base/Utf8Case.h"

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <string>
#include <thread>

#include "Platform/MemoryManager.h"
#include "support/ProcessEnvironment.h"

namespace {

using tarn::test::ScopedEnvironment;

// The mapped block belongs to the caller and goes back through MemFree, after its bytes are copied
// out by the reported length, so a wrong length fails the comparison.
std::string InCase(const std::string& text, LetterCase to) {
    size_t length = 0;
    char* mapped = Utf8_ToCase(text.c_str(), to, &length);
    std::string result(mapped, length);
    MemFree(mapped);
    return result;
}

TEST(Utf8Case, MapsEveryCharacterInTheUsersLocale) {
    const ScopedEnvironment locale("LC_ALL", "C.UTF-8");
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"a\xC3\xA7\xC3\xA3o", "A\xC3\x87\xC3\x83O", "a\xC3\xA7\xC3\xA3o"}, // ação
        {"Bom DIA 42!", "BOM DIA 42!", "bom dia 42!"},
        {"\xC4\xB1", "I", "\xC4\xB1"},            // dotless i: two bytes become one
        {"\xC9\x90", "\xE2\xB1\xAF", "\xC9\x90"}, // U+0250 grows to three bytes
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InCase(c.text, LetterCase::Upper), c.upper) << c.text;
        EXPECT_EQ(InCase(c.text, LetterCase::Lower), c.lower) << c.text;
    }
    // Starting from 1 shows that a null text has its length written as 0, not left alone.
    size_t length = 1;
    char* empty = Utf8_ToCase(nullptr, LetterCase::Upper, &length);
    EXPECT_STREQ(empty, "");
    EXPECT_EQ(length, 0u);
    MemFree(empty);
}

TEST(Utf8Case, FollowsTheEnvironmentAndFallsBackToTheCLocale) {
    {
        const ScopedEnvironment locale("LC_ALL", "C");
        EXPECT_EQ(InCase("a\xC3\xA7", LetterCase::Upper), "A\xC3\xA7") << "the C locale maps ASCII only";
    }
    {
        const ScopedEnvironment locale("LC_ALL", "no_SUCH.locale");
        EXPECT_EQ(InCase("a\xC3\xA7", LetterCase::Upper), "A\xC3\xA7");
    }
    const ScopedEnvironment locale("LC_ALL", "C.UTF-8");
    EXPECT_EQ(InCase("a\xC3\xA7", LetterCase::Upper), "A\xC3\x87");
}

// Other threads format and parse numbers in the process locale: it stays "C" during every call.
TEST(Utf8Case, NeverChangesTheProcessLocale) {
    const ScopedEnvironment locale("LC_ALL", "C.UTF-8");
    ASSERT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "Ol\xC3\xA1 ";
    std::atomic<bool> done{false};
    std::atomic<int> changed{0};
    std::thread watcher([&] {
        while (!done.load())
            if (std::string(std::setlocale(LC_ALL, nullptr)) != "C") ++changed;
    });
    for (int i = 0; i < 200; ++i)
        InCase(text, i % 2 ? LetterCase::Upper : LetterCase::Lower);
    done = true;
    watcher.join();
    EXPECT_EQ(changed.load(), 0);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

} // namespace
