// A builder-made game with the runtime on whose bytecode works with Dates and JSON: Date.UTC and
// toISOString, a two-digit year, Date.parse with an offset, a left-out Date method caught; JSON.parse
// of an object holding [true, null] and of two bad texts caught with their messages, stringify of an
// object, of an array literal before and after a push, and of a value holding itself (caught), and a
// nested document taken through parse, stringify and parse again. The transcript is compared line
// for line.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <algorithm>
#include <memory>

#include <string>
#include <vector>

#include "support/ErrorCapture.h"
#include "support/ScriptAssembly.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

std::string Object(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string code;
    for (auto m = members.rbegin(); m != members.rend(); ++m)
        code += m->second + Text(m->first);
    return code + "call.i @@NewObject@@ " + std::to_string(members.size() * 2) + "\n";
}

std::string DatesProgram() {
    std::string code = Set("D", Global("Date"));
    code += Set("utc", Method("D", "UTC", {Number("2000"), Number("1"), Number("29")}));
    code += Print(Local("utc"));
    code += Set("leap", New(Local("D"), {Local("utc")}));
    code += Print(Method("leap", "toISOString"));
    code += Set("y99", New(Local("D"), {Number("99"), Number("0")}));
    code += Print(Method("y99", "toISOString"));
    code += Print(Method("D", "parse", {Text("2000-01-01T10:00:00.000+02:00")}));
    code += TryPrintCatch(Drop(Method("leap", "getTime")), "getTime");
    return code;
}

// The runner's tokenizer takes single-quoted strings, which the assembler's texts can hold.
std::string JsonProgram() {
    std::string code = Set("J", Global("JSON"));
    code += Set("o", Method("J", "parse", {Text("{'a': [true, null]}")}));
    code += Set("a", Property(Local("o"), "a"));
    code += Print(Local("a"));
    code += Print(Property(Local("a"), "length"));
    code += TryPrintCatch(Drop(Method("J", "parse", {Text("[1,2]x")})), "trailing");
    code += TryPrintCatch(Drop(Method("J", "parse", {Text("[1,")})), "unfinished");
    code += Print(Method("J", "stringify", {Object({{"a", Number("1.5")}})}));
    code += Set("list", Literal({Number("1"), Number("2")}));
    code += Print(Method("J", "stringify", {Local("list")}));
    code += Drop(Method("list", "push", {Number("3")}));
    code += Print(Method("J", "stringify", {Local("list")}));
    code += Set("s", Object({}));
    code += SetProperty("s", "self", Local("s"));
    code += TryPrintCatch(Drop(Method("J", "stringify", {Local("s")})), "cycle");
    const char* document = "{'level': {'exit': {'dx': 3.25, 'dy': -4}, 'tiles': [0, 1]}, 'name': 'tarn'}";
    code += Set("first", Method("J", "stringify", {Method("J", "parse", {Text(document)})}));
    code += Set("tree", Method("J", "parse", {Local("first")}));
    code += Set("second", Method("J", "stringify", {Local("tree")}));
    // Members are listed in the order of the object's slot map, which depends on the slot numbers
    // the names got, so the two texts may list them differently: the test compares their trees.
    code += Print(Local("first"));
    code += Print(Local("second"));
    code += Set("exit", Property(Property(Local("tree"), "level"), "exit"));
    code += Print(Property(Local("exit"), "dx"));
    code += Print(Property(Local("exit"), "dy"));
    code += Print(Property(Local("tree"), "name"));
    return code;
}

namespace {

// Both texts parsed by json-c, equal as trees (member order aside).
bool SameTree(const std::string& a, const std::string& b) {
    const auto release = [](json_object* o) { json_object_put(o); };
    const std::unique_ptr<json_object, decltype(release)> x(json_tokener_parse(a.c_str()), release);
    const std::unique_ptr<json_object, decltype(release)> y(json_tokener_parse(b.c_str()), release);
    return x && y && json_object_equal(x.get(), y.get());
}

} // namespace

TEST(DateJsonGame, TheTranscriptMatches) {
    BytecodeProgram program;
    const int main =
        program.Add("gml_Object_oMain_Create_0", DatesProgram() + JsonProgram() + "push.d 0\nconv.d.v\nret.v\n");
    ScriptObjectWorld world;
    ASSERT_TRUE(world.Load(program, [](GameDataBuilder& builder) { builder.Objects({ObjectDef{.name = "oMain"}}); }));
    ErrorCapture errors;
    std::vector<std::string> lines = world.Transcript(main);
    EXPECT_EQ(errors.Count(), 0) << errors.LastMessage();
    // The round trip's two texts: one tree, then they leave the transcript.
    const auto first = std::find(lines.begin(), lines.end(), "TypeError: NoMessage") + 1;
    ASSERT_LE(first + 2, lines.end());
    EXPECT_TRUE(SameTree(*first, *(first + 1))) << *first << "\n" << *(first + 1);
    EXPECT_NE(first->find("\"dx\": 3.250000"), std::string::npos) << *first;
    lines.erase(first, first + 2);
    const std::vector<std::string> expected = {
        "951782400000",
        "2000-02-29T00:00:00.000Z",
        "1999-01-01T00:00:00.000Z",
        "946713600000", // 08:00 UTC
        "ReferenceError: unimplemented function",
        "1,", // [1, undefined]
        "2",
        "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 5 of input",
        "SyntaxError: JSON.parse - error parsing input data",
        R"({ "a": 1.500000 })",
        R"({ "0": 1.000000, "1": 2.000000 })",
        R"({ "0": 1.000000, "1": 2.000000, "2": 3.000000 })",
        "TypeError: NoMessage",
        "3.25",
        "-4",
        "tarn",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
