// A builder-made game with the runtime on whose bytecode calls String methods on string
// primitives (each call makes a wrapper) and String.fromCharCode, printing each result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ErrorCapture.h"
#include "support/ScriptAssembly.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

TEST(StringGame, TheTranscriptMatches) {
    // "h\xC3\xA9llo" is six bytes but five UTF-16 units, and the second text six bytes but four,
    // so the first two printed lines, 5 and 4, show that length does not count bytes.
    std::string code = Set("h", Text("h\xC3\xA9llo"));
    code += Set("a", Text("a\xC3\xA7\xC3\xA3o"));
    code += Print(Property(Local("h"), "length"));
    code += Print(Property(Local("a"), "length"));
    code += Print(Method("h", "charAt", {Number("1")}));
    code += Print(Method("h", "charCodeAt", {Number("1")}));
    code += Print(Method("a", "toUpperCase"));
    // A negative start counts back from the end: 5 - 3 = 2, so units 2 to 4 are printed, "llo".
    code += Print(Method("h", "slice", {Number("-3")}));
    code += Print(Method("h", "lastIndexOf", {Text("l")}));
    code += Print(Method("h", "indexOf", {Text("llo")}));
    code += Set("nb", Text("\xC2\xA0x y\xC2\xA0"));
    // The brackets make the trimmed ends visible in the transcript: both no-break spaces go, while
    // the plain space between x and y stays.
    code += Print(Text("[") + Method("nb", "trim") + "add.v.v #1\n" + Text("]") + "add.v.v #1\n");
    code += Set("S", Global("String"));
    // 55357 is 0xD83D and 56832 is 0xDE00, the two halves of U+1F600. They print as one four-byte
    // character, yet the next line prints a length of 2.
    code += Print(Method("S", "fromCharCode", {Number("55357"), Number("56832")}));
    code += Print(Property(Method("S", "fromCharCode", {Number("55357"), Number("56832")}), "length"));
    code += Print(New(Global("String"), {Text("ab")}) + "call.i @@typeof@@ 1\n");
    code += "push.d 0\nconv.d.v\nret.v\n";
    BytecodeProgram program;
    const int main = program.Add("gml_Object_oMain_Create_0", code);
    ScriptObjectWorld world;
    ASSERT_TRUE(world.Load(program, [](GameDataBuilder& builder) { builder.Objects({ObjectDef{.name = "oMain"}}); }));
    ErrorCapture errors;
    const std::vector<std::string> lines = world.Transcript(main);
    EXPECT_EQ(errors.Count(), 0) << errors.LastMessage();
    const std::vector<std::string> expected = {
        "5", "4", "\xC3\xA9", "233", "A\xC3\x87\xC3\x83O", "llo", "3", "2", "[x y]",
        "\xF0\x9F\x98\x80", "2", "object",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
