// A builder-made game with the runtime on whose bytecode uses RegExp objects and the string
// pattern methods, printing each result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ErrorCapture.h"
#include "support/ScriptAssembly.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// Builds bytecode text that constructs the object when the game runs, not a value. With empty
// flags the constructor receives one argument, not an empty second one.
std::string Regex(const std::string& pattern, const std::string& flags = "") {
    std::vector<std::string> args{Text(pattern)};
    if (!flags.empty()) args.push_back(Text(flags));
    return New(Global("RegExp"), args);
}

TEST(RegExpGame, TheTranscriptMatches) {
    std::string code = Set("r", Regex("b(c)?", "g"));
    code += Set("s", Text("abcab"));
    // On "abcab" the matches are "bc" ending at 3 and "b" ending at 5. The third round gives null
    // and puts lastIndex back to 0.
    for (int i = 0; i < 3; ++i) {
        code += Set("m", Method("r", "exec", {Local("s")}));
        code += Print(Local("m"));
        code += Print(Property(Local("r"), "lastIndex"));
    }
    // The reset lets this exec find index 1 again and leave lastIndex at 3. The test call then
    // searches from 3 and finds the b at 4.
    code += Print(Property(Method("r", "exec", {Local("s")}), "index"));
    code += Print(Method("r", "test", {Local("s")}));
    code += Print(Property(Local("r"), "lastIndex"));
    code += Set("all", Regex("a", "gim"));
    code += Print(Method("all", "toString"));
    code += TryPrintCatch(Drop(Regex("a", "gg")), "flags1");
    code += TryPrintCatch(Drop(Regex("a", "x")), "flags2");
    code += Set("b", Regex("b"));
    // The literal is split because a b directly after \xA9 would be read as another hex digit.
    code += Print(Property(Method("b", "exec", {Text("\xC3\xA9" "b")}), "index"));
    code += Set("abc", Text("abc"));
    code += Print(Method("abc", "replace", {Text("b"), Text("[$&|$`|$'|$$|$1]")}));
    // Function 0 is half7, which returns 3.5. A text needle prints it as 3.5, a RegExp as 3.50.
    code += Print(Method("abc", "replace", {Text("b"), Function(0)}));
    code += Print(Method("abc", "replace", {Local("b"), Function(0)}));
    code += Set("ab", Text("ab"));
    code += Print(Method("ab", "replace", {Regex("(a)(b)"), Text("$2$1")}));
    code += Set("many", Text(std::string(101, 'a')));
    code += Print(Method("many", "replace", {Regex("a", "g"), Text("b")}));
    code += Print(Method("abc", "split", {Regex("(b)")}));
    code += Set("list", Text("a,b,c"));
    code += Print(Method("list", "split", {Text(","), Number("2")}));
    code += Set("e", Text("\xC3\xA9"));
    code += Print(Property(Method("e", "split", {Text("")}), "length"));
    code += Set("ba", Text("ba"));
    // The brackets make the empty first and last matches visible in the joined text ",a,".
    code += Print(Text("[") + Method("ba", "match", {Regex("a*", "g")}) + "add.v.v #1\n" + Text("]") + "add.v.v #1\n");
    code += Set("eb", Text("\xC3\xA9" "b"));
    code += Print(Method("eb", "search", {Text("b")}));
    code += "push.d 0\nconv.d.v\nret.v\n";
    BytecodeProgram program;
    // Added before the main code so that it is entry 0, which the script definition below refers
    // to.
    program.Add("gml_Script_half7", "push.d 3.5\nconv.d.v\nret.v\n");
    const int main = program.Add("gml_Object_oMain_Create_0", code);
    ScriptObjectWorld world;
    ASSERT_TRUE(world.Load(program, [](GameDataBuilder& builder) {
        builder.Scripts({ScriptDef{.name = "half7", .code = 0}}).Objects({ObjectDef{.name = "oMain"}});
    }));
    ErrorCapture errors;
    const std::vector<std::string> lines = world.Transcript(main);
    // The script catches both flag errors itself, so neither may reach the capture.
    EXPECT_EQ(errors.Count(), 0) << errors.LastMessage();
    const std::vector<std::string> expected = {
        "bc,c", "3", "b,", "5", "null", "0", // the exec loop
        "1", "true", "3",                    // index, test leaves lastIndex
        "/a/gim", "SyntaxError: malformed flags in RegExp", "SyntaxError: malformed flags in RegExp",
        "2",                                 // a byte offset
        "a[b|a|c|$|$1]c", "a3.5c", "a3.50c", "ba", std::string(101, 'b'),
        "a,b,c", "a,b", "2", "[,a,]", "2",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
