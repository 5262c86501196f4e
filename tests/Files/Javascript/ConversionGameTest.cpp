// A builder-made game with the runtime on whose bytecode mixes types in the script-object
// operators and works with Arrays: literals, push and pop, writes past the end, the length set
// smaller and larger, join over holes and undefined, sort by text, by a comparison and with one that
// throws, map, filter and reduce with script functions (one a closure), concat, indexOf and for-in.
// Each result is turned into text by the script ("" + x) and printed.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Builtin.h"
#include "support/ErrorCapture.h"
#include "support/ScriptAssembly.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// The scripts: 0 scale (a closure over main's factor), 1 bigger, 2 sum, 3 descending, 4 thrower,
// 5 valueOf, 6 toString.
constexpr const char* kScale = "push.b.v argument0\npush.v lchain.factor\nmul.v.v #1\nret.v\n";
constexpr const char* kBigger = "push.b.v argument0\npush.d 1\nconv.d.v\nset.v.v #8\nconv.b.v\nret.v\n";
constexpr const char* kSum = "push.b.v argument0\npush.b.v argument1\nadd.v.v #1\nret.v\n";
constexpr const char* kDescending = "push.b.v argument1\npush.b.v argument0\nsub.v.v #1\nret.v\n";
constexpr const char* kThrower =
    "push.s \"cmp\"\nconv.s.v\ncall.i @@throw@@ 1\npopz.v\npush.d 0\nconv.d.v\nret.v\n";
constexpr const char* kValueOf = "push.d 7\nconv.d.v\nret.v\n";
constexpr const char* kToString = "push.s \"T\"\nconv.s.v\nret.v\n";

std::string MainProgram() {
    std::string code = Set("factor", Number("3")); // main's first local, as the closure reads it
    // Mixed types.
    code += Print(Binary(Text("5"), Number("2"), "mul.v.v #1"));
    code += Print(Binary(Text("5"), Number("2"), "add.v.v #1"));
    code += Print(Compare(Text("1"), "push.b true\nconv.b.v\n", 12));
    code += Print(Compare("call.i @@Null@@ 0\n", Undefined(), 12));
    code += Print(Compare(Text("a"), Text("ab"), 7));
    code += Print(Compare(Number("1"), NaN(), 7));
    code += Print(Compare(NaN(), NaN(), 14));
    code += Set("o", Function(6) + Text("toString") + Function(5) + Text("valueOf") + "call.i @@NewObject@@ 4\n");
    code += Print(Local("o"));
    code += Print(Compare(Local("o"), Number("8"), 7));
    for (const char* number : {"0.000001", "1e-7", "1e21", "1.5e21"})
        code += Print(Number(number));
    // Arrays.
    code += Set("a", Literal({Number("1"), Number("2"), Number("3")}));
    code += Print(Local("a"));
    code += Print(Method("a", "push", {Number("4")}));
    code += Print(Method("a", "pop"));
    code += Set("empty", Literal({}));
    code += SetElement("empty", Number("10"), Number("1"));
    code += Print(Property(Local("empty"), "length"));
    code += Print(Binary(Local("empty"), Text("|"), "add.v.v #1"));
    code += SetProperty("a", "length", Number("1"));
    code += Print(Local("a"));
    code += SetProperty("a", "length", Number("3"));
    code += Print(Method("a", "join", {Text("-")}));
    code += Set("h", New(Global("Array"), {Number("3")}));
    code += SetElement("h", Number("0"), Number("1"));
    code += SetElement("h", Number("2"), Number("3"));
    code += Print(Method("h", "join", {Text("-")}));
    code += Set("u", Literal({Number("1"), Undefined(), Number("3")}));
    code += Print(Method("u", "join", {Text("-")}));
    code += Set("s", Literal({Number("10"), Number("9"), Number("1")}));
    code += Print(Method("s", "sort"));
    code += Set("d", Literal({Number("1"), Number("3"), Number("2")}));
    code += Print(Method("d", "sort", {Function(3)}));
    code += Set("t", Literal({Number("2"), Number("1")}));
    code += TryPrintCatch(Drop(Method("t", "sort", {Function(4)})), "sortThrows");
    code += Set("m", Literal({Number("1"), Number("2")}));
    code += Print(Method("m", "map", {Function(0)}));
    code += Set("f", Literal({Number("1"), Number("2"), Number("3")}));
    code += Print(Method("f", "filter", {Function(1)}));
    code += Print(Method("f", "reduce", {Function(2)}));
    code += Set("c", Literal({Number("0")}));
    code += Print(Method("c", "concat", {Local("h")}));
    code += Print(Method("f", "indexOf", {Number("2")}));
    code += Set("x", Literal({Text("x"), Text("y")}));
    code += Local("x") + "call.i @@ForInIterator@@ 1\nloop:\ndup.v 0\ncall.i @@ForInIteratorGetNext@@ 1\n"
            "pop.v.v local.k\npush.v local.k\ncall.i defined 1\nconv.v.b\nbf done\n" +
            Print(Local("k")) + "b loop\ndone:\ncall.i @@ForInIteratorDelete@@ 1\npopz.v\n";
    return code + "push.d 0\nconv.d.v\nret.v\n";
}

void Defined(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    result = MakeBool(argc > 0 && args[0].Kind() != VALUE_UNDEFINED);
}

TEST(ConversionGame, TheTranscriptMatches) {
    Function_Add("defined", Defined, 1, false);
    BytecodeProgram program;
    const char* bodies[] = {kScale, kBigger, kSum, kDescending, kThrower, kValueOf, kToString};
    const char* names[] = {"scale", "bigger", "sum", "descending", "thrower", "valueOf", "toString"};
    std::vector<std::optional<ScriptDef>> scripts;
    for (int i = 0; i < 7; ++i) {
        program.Add(std::string("gml_Script_") + names[i], bodies[i], {.argumentCount = 2});
        scripts.push_back(ScriptDef{.name = names[i], .code = i});
    }
    const int main = program.Add("gml_Object_oMain_Create_0", MainProgram());
    ScriptObjectWorld world;
    ErrorCapture loadErrors; // every script runs once as the game loads: the thrower throws
    ASSERT_TRUE(world.Load(program, [&scripts](GameDataBuilder& builder) {
        builder.Scripts(scripts).Objects({ObjectDef{.name = "oMain"}}).Rooms({RoomDef{.name = "rOne"}});
    })) << loadErrors.LastMessage();
    ErrorCapture errors;
    CInstance* self = world.World().Spawn(0);
    world.Game().console.debug.Clear();
    ScriptValue result = world.Run(main, self);
    FreeValue(result);
    EXPECT_EQ(errors.Count(), 0) << errors.LastMessage();
    const std::vector<std::string> expected = {
        "10", "52", "true", "true", "true", "false", "false", // mixed types
        "7", "true",                                        // valueOf first for + and <
        "0.000001", "1e-7", "1e+21", "1500000000000000000000",
        "1,2,3", "4", "4",                                  // a literal, push and pop
        "11", ",,,,,,,,,,1|",                               // a[10] on an empty array
        "1", "1--",                                         // length smaller, then larger
        "1-3", "1--3",                                      // join over a hole and over undefined
        "1,10,9", "3,2,1", "cmp",                           // sorts
        "3,6", "2,3", "6",                                  // map (a closure), filter, reduce
        "0,1,3", "1",                                       // concat with a hole, indexOf
        "0", "1",                                           // for-in over a literal
    };
    EXPECT_EQ(world.Game().console.debug.Lines(), expected);
}

// Object, the global functions and cv: a getter defined by a script function (script 1, "got"),
// descriptors, own names, create, freezing (a plain object, an Array, then the running instance),
// parsing, instanceof Object, a global builtin variable through cv, and a registry builtin through
// cv, which sees an instance or nothing as self.
std::string ObjectAndGlobalLines() {
    const auto callGlobal = [](const std::string& name, const std::string& argument) {
        return argument + "call.i @@GlobalScope@@ 0\n" + Global(name) + "call.v 1\n";
    };
    std::string code = Set("Obj", Global("Object"));
    code += Set("o", ObjectLiteral({{"v", Number("1")}, {"w", Number("2")}}));
    code += Drop(Method("Obj", "defineProperty", {Local("o"), Text("g"), ObjectLiteral({{"get", Function(1)}})}));
    code += Print(Property(Local("o"), "g"));
    code += Set("d", Method("Obj", "getOwnPropertyDescriptor", {Local("o"), Text("v")}));
    code += Print(Property(Local("d"), "value"));
    code += Print(Property(Local("d"), "writable"));
    code += Print(Property(Method("Obj", "keys", {Local("o")}), "length"));
    code += Print(Property(Method("Obj", "getOwnPropertyNames", {Local("o")}), "length"));
    code += Set("proto", ObjectLiteral({{"inherited", Text("yes")}}));
    code += Set("c", Method("Obj", "create", {Local("proto")}));
    code += Print(Property(Local("c"), "inherited"));
    code += Print(Method("proto", "isPrototypeOf", {Local("c")}));
    code += Set("f", ObjectLiteral({{"a", Number("1")}}));
    code += Drop(Method("Obj", "freeze", {Local("f")}));
    code += SetProperty("f", "a", Number("2"));
    code += Print(Property(Local("f"), "a"));
    code += TryPrintCatch(
        Drop(Method("Obj", "defineProperty", {Local("f"), Text("a"), ObjectLiteral({{"value", Number("3")}})})),
        "frozenDefine");
    code += Print(Method("Obj", "isFrozen", {Local("f")}));
    code += Set("arr", Literal({Number("1"), Number("2")}));
    code += Drop(Method("Obj", "freeze", {Local("arr")}));
    code += SetElement("arr", Number("0"), Number("9"));
    code += Print(Local("arr"));
    code += Print(Method("Obj", "isFrozen", {Local("arr")}));
    code += Print(callGlobal("parseInt", Text("  -0x1F")));
    code += Print(callGlobal("parseFloat", Text("3.5e2xyz")));
    code += Print("call.i @@GlobalScope@@ 0\n" + Global("isNaN") + "call.v 0\n");
    code += Print("call.i @@NewObject@@ 0\n" + Global("Object") + "call.i @@instanceof@@ 2\n");
    code += Set("cv", Global("cv"));
    // A builtin variable's dotted name carries the variable's id: it reads and writes the variable,
    // as its text does.
    code += Print(Property(Local("cv"), "room_speed"));
    code += SetProperty("cv", "room_speed", Number("45"));
    code += Print(Local("cv") + Text("room_speed") + "push.v elem.#0\n");
    code += Print(Method("cv", "selfKind"));
    code += Print("call.i @@This@@ 0\n" + Local("cv") + "push.v prop.selfKind\ncall.v 0\n");
    code += Print(Property(Property(Local("cv"), "selfKind"), "length"));
    code += Set("me", "call.i @@This@@ 0\n");
    code += Drop(Method("Obj", "freeze", {Local("me")}));
    code += Print(Method("Obj", "isFrozen", {Local("me")}));
    return code;
}

void SelfKind(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue*) {
    SetStringValue(result, !self ? "none" : Instance_OfSelf(self) ? "instance" : "another object");
}

// Math, Boolean, Number and Function.prototype from bytecode: each result printed as the script's text.
TEST(StandardObjectsGame, TheTranscriptMatches) {
    std::string code = Set("M", Global("Math"));
    const auto callGlobal = [](const std::string& name, const std::string& argument) {
        return argument + "call.i @@GlobalScope@@ 0\n" + Global(name) + "call.v 1\n";
    };
    code += Print(callGlobal("Boolean", Text("")));
    code += Set("b", New(Global("Boolean"), {"push.b false\nconv.b.v\n"}));
    code += Print(Local("b"));
    code += Print(Local("b") + "call.i @@typeof@@ 1\n");
    code += Print(Compare(Local("b"), "push.b true\nconv.b.v\n", 14));
    code += Print(Method("M", "pow", {Binary(Number("0"), Number("-1"), "mul.v.v #1"), Number("-3")}));
    code += Print(Method("M", "round", {Number("2.5")}));
    code += Print(Method("M", "max"));
    code += Print(Compare(Method("M", "random"), Number("1"), 7));
    code += Print(Property(Local("M"), "PI"));
    // Function.prototype: join3 (script 0) bound to two texts, called directly, through apply, as
    // a map callback and with new; call and apply on join3 itself.
    const std::string null = "call.i @@Null@@ 0\n";
    code += Set("j", Function(0));
    code += Set("g", Method("j", "bind", {null, Text("a"), Text("b")}));
    code += Print(Text("c") + "call.i @@GlobalScope@@ 0\n" + Local("g") + "call.v 1\n");
    code += Print(Property(Local("g"), "length"));
    code += Print(Method("g", "apply", {null, Literal({Text("c")})}));
    code += Set("cd", Literal({Text("c"), Text("d")}));
    code += Print(Method("cd", "map", {Local("g")}));
    code += Print(New(Local("g"), {Text("c")}) + "call.i @@typeof@@ 1\n");
    code += Print(Method("j", "call", {null, Text("x"), Text("y"), Text("z")}));
    code += Print(Method("j", "apply", {null, Number("2") + Text("length") + Text("x") + Text("0") + Text("y") +
                                                  Text("1") + "call.i @@NewObject@@ 6\n"}));
    // Number methods on number primitives.
    code += Set("n", Number("255"));
    code += Print(Method("n", "toString", {Number("16")}));
    code += Set("tenth", Number("0.1"));
    code += Print(Method("tenth", "toString", {Number("3")}));
    code += Set("pi", Property(Local("M"), "PI"));
    code += Print(Method("pi", "toFixed", {Number("2")}));
    code += Print(Method("pi", "toPrecision", {Number("5")}));
    code += ObjectAndGlobalLines();
    code += "push.d 0\nconv.d.v\nret.v\n";
    BytecodeProgram program;
    program.Add("gml_Script_join3",
                "push.b.v argument0\npush.b.v argument1\nadd.v.v #1\npush.b.v argument2\nadd.v.v #1\nret.v\n",
                {.argumentCount = 3});
    program.Add("gml_Script_got", "push.s \"got\"\nconv.s.v\nret.v\n");
    const int main = program.Add("gml_Object_oMain_Create_0", code);
    ScriptObjectWorld world;
    Function_Add("selfKind", SelfKind, 0, false);
    ASSERT_TRUE(world.Load(program, [](GameDataBuilder& builder) {
        builder.Scripts({ScriptDef{.name = "join3", .code = 0}, ScriptDef{.name = "got", .code = 1}})
            .Objects({ObjectDef{.name = "oMain"}})
            .Rooms({RoomDef{.name = "rOne"}});
    }));
    ErrorCapture errors;
    CInstance* self = world.World().Spawn(0);
    world.Game().console.debug.Clear();
    ScriptValue result = world.Run(main, self);
    FreeValue(result);
    EXPECT_EQ(errors.Count(), 0) << errors.LastMessage();
    const std::vector<std::string> expected = {
        "false", "false", "object", "false", // Boolean(""), new Boolean(false): its text, type, and === true
        "-Infinity", "2", "-Infinity", "true", "3.141592653589793",
        "abc", "1", "abc", "abc,abd", "object", "xyz", "xyundefined", // call, apply, bind
        "ff", "0.0022002200220022002200220022002201000021002100001101", "3.14", "3.1416",
        "got", "1", "true", "2", "3", "yes", "true",              // defineProperty, descriptors, names, create
        "1", "TypeError: NoMessage", "true", "1,2", "true",      // a frozen object and Array
        "-31", "350", "true", "true",                            // parsing, isNaN(), ({}) instanceof Object
        "30", "45", "none", "instance", "0", "true",             // cv, then the instance frozen
    };
    EXPECT_EQ(world.Game().console.debug.Lines(), expected);
}

} // namespace
