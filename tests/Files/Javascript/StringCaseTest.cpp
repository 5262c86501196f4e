// toUpperCase and toLowerCase on texts of ASCII only, which map byte by byte, beside texts that
// hold other code points as well: both come out as the code points' case map.
#include <gtest/gtest.h>

#include <string>

#include "support/ScriptCalls.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

std::string Mapped(const std::string& text, const char* method) {
    ScriptValue result = CallOnText(text, method, {});
    std::string mapped = TextOf(result);
    FreeValue(result);
    return mapped;
}

TEST(StringCase, AsciiTextsMapAsTheirCodePointsDo) {
    ScriptObjectWorld world;
    ASSERT_TRUE(world.Load());
    const std::string edges = "@AZ[`az{ 09~\x7F";
    std::string longText; // past the mapping's chunk of 1,024 bytes
    for (int i = 0; i < 300; ++i)
        longText += "aBc-Z";
    std::string longUpper;
    for (int i = 0; i < 300; ++i)
        longUpper += "ABC-Z";
    const struct {
        std::string text;
        const char* method;
        std::string expected;
    } cases[] = {
        {edges, "toUpperCase", "@AZ[`AZ{ 09~\x7F"},
        {edges, "toLowerCase", "@az[`az{ 09~\x7F"},
        {"", "toUpperCase", ""},
        {longText, "toUpperCase", longUpper},
        {"ab\xC3\xA7", "toUpperCase", "AB\xC3\x87"}, // one code point past ASCII: the whole text by code points
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mapped(c.text, c.method), c.expected) << c.text.substr(0, 20) << " " << c.method;
}
} // namespace
