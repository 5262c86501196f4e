// Property reads and method calls on string, number and boolean primitives, which the runtime
// answers without a wrapper object: each case runs on the primitive and on its wrapper (new String,
// new Number, new Boolean) and both must print the same, including methods and getters added to
// the prototypes and builtins moved to another kind's prototype.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "support/ErrorCapture.h"
#include "support/ScriptAssembly.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// Script 0, put on each prototype as "kind": typeof this.
constexpr const char* kKind = "call.i @@This@@ 0\ncall.i @@typeof@@ 1\nret.v";

// The getter put on each prototype as "cls": the class of the this it is called with.
void ClassOfThis(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue*) {
    const TNObjectBase* object = Instance_SelfObject(self);
    SetStringValue(result, object && object->className ? object->className : "none");
}
void Ignore(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {}

enum Access { kCall, kRead, kElement };

struct Case {
    const char* constructor; // the wrapper's
    std::string value;
    const char* member; // a name, or for kElement the number key
    std::vector<std::string> args;
    Access access;
    const char* expected;
};

const std::string kText = Text("h\xC3\xA9llo");
const std::string kNumber = Number("255");
const std::string kTrue = "push.b true\nconv.b.v\n";

const Case kCases[] = {
    {"String", kText, "charAt", {Number("1")}, kCall, "\xC3\xA9"},
    {"String", kText, "charCodeAt", {Number("1")}, kCall, "233"},
    {"String", kText, "slice", {Number("-3")}, kCall, "llo"},
    {"String", kText, "indexOf", {Text("l")}, kCall, "2"},
    {"String", kText, "toUpperCase", {}, kCall, "H\xC3\x89LLO"},
    {"String", kText, "concat", {Text("!")}, kCall, "h\xC3\xA9llo!"},
    {"String", kText, "valueOf", {}, kCall, "h\xC3\xA9llo"},
    {"String", kText, "length", {}, kRead, "5"},
    {"String", kText, "kind", {}, kCall, "object"},
    {"String", kText, "cls", {}, kRead, "String"},
    {"String", kText, "boolValue", {}, kCall, "TypeError: Boolean.valueOf : object is not a Boolean"},
    {"String", kText, "split", {Text("l")}, kCall, "h\xC3\xA9,,o"},
    {"String", kText, "replace", {Text("l"), Text("L")}, kCall, "h\xC3\xA9Llo"},
    {"String", Text("hello"), "search", {Text("o")}, kCall, "4"},
    {"String", kText, "match", {Text("l+")}, kCall, "ll"},
    {"String", kText, "1", {}, kElement, "\xC3\xA9"},
    {"String", kText, "4", {}, kElement, "o"},
    {"String", kText, "5", {}, kElement, "undefined"},
    {"String", kText, "1.5", {}, kElement, "undefined"},
    {"String", kText, "-1", {}, kElement, "undefined"},
    {"String", Text("\xF0\x9F\x98\x80"), "1", {}, kElement, "\xED\xB8\x80"}, // the low half of the pair
    {"String", Text("2.5"), "fixed", {Number("1")}, kCall, "0.0"}, // the text is read as no number
    {"Number", kNumber, "toString", {Number("16")}, kCall, "ff"},
    {"Number", kNumber, "toFixed", {Number("2")}, kCall, "255.00"},
    {"Number", kNumber, "toPrecision", {Number("2")}, kCall, "2.6e+02"},
    {"Number", kNumber, "valueOf", {}, kCall, "255"},
    {"Number", kNumber, "kind", {}, kCall, "object"},
    {"Number", kNumber, "cls", {}, kRead, "Number"},
    {"Number", kNumber, "charAt", {Number("1")}, kCall, "5"},
    {"Number", kNumber, "text", {}, kCall, "TypeError: NoMessage"},
    {"Number", kNumber, "length", {}, kRead, "undefined"},
    {"Number", kNumber, "0", {}, kElement, "undefined"},
    {"Boolean", kTrue, "toString", {}, kCall, "true"},
    {"Boolean", kTrue, "valueOf", {}, kCall, "true"},
    {"Boolean", kTrue, "kind", {}, kCall, "object"},
    {"Boolean", kTrue, "toFixed", {Number("1")}, kCall, "1.0"},
};

class PrimitiveBase : public ::testing::Test {
protected:
    void SetUp() override { program_.Add("gml_Script_kind", kKind); }

    // Runs code in a game where the prototypes carry "kind" and "cls", Number.prototype also
    // charAt and text (String.prototype's charAt and toString), String.prototype boolValue and
    // fixed (Boolean.prototype.valueOf, Number.prototype.toFixed), Boolean.prototype toFixed.
    std::vector<std::string> Run(const std::string& body) {
        std::string code;
        for (const char* name : {"String", "Number", "Boolean"})
            code += Set(name, Global(name)) + Set(std::string(name) + "P", Property(Local(name), "prototype")) +
                    SetProperty(std::string(name) + "P", "kind", Function(0));
        code += SetProperty("NumberP", "charAt", Property(Local("StringP"), "charAt"));
        code += SetProperty("NumberP", "text", Property(Local("StringP"), "toString"));
        code += SetProperty("StringP", "boolValue", Property(Local("BooleanP"), "valueOf"));
        code += SetProperty("StringP", "fixed", Property(Local("NumberP"), "toFixed"));
        code += SetProperty("BooleanP", "toFixed", Property(Local("NumberP"), "toFixed"));
        code += body + "push.d 0\nconv.d.v\nret.v\n";
        const int main = program_.Add("gml_Object_oMain_Create_" + std::to_string(runs_++), code);
        // A fresh world for each run: a load frees the objects an earlier run's instances point to.
        world_.reset();
        world_ = std::make_unique<ScriptObjectWorld>();
        EXPECT_TRUE(world_->Load(program_, [](GameDataBuilder& builder) {
            builder.Scripts({ScriptDef{.name = "kind", .code = 0}}).Objects({ObjectDef{.name = "oMain"}});
        }));
        const JSRuntime& runtime = JS_Runtime();
        for (TNObjectBase* prototype : {runtime.stringPrototype, runtime.numberPrototype, runtime.booleanPrototype})
            prototype->AddObject("cls", JS_CreateNativeAccessor(ClassOfThis, Ignore), kJSConfigurable);
        ErrorCapture errors;
        CInstance* self = world_->World().Spawn(0);
        world_->Game().console.debug.Clear();
        const int32_t before = Code_ObjectTable().count;
        ScriptValue result = world_->Run(main, self);
        made_ = Code_ObjectTable().count - before;
        FreeValue(result);
        EXPECT_EQ(errors.Count(), 0) << errors.LastMessage();
        return world_->Game().console.debug.Lines();
    }

    BytecodeProgram program_;
    std::unique_ptr<ScriptObjectWorld> world_;
    int runs_ = 0;
    int32_t made_ = 0; // objects the last run left behind
};

std::string Read(const std::string& holder, const Case& c) {
    switch (c.access) {
    case kCall:
        return Method(holder, c.member, c.args);
    case kRead:
        return Property(Local(holder), c.member);
    case kElement:
        return Local(holder) + Number(c.member) + "push.v elem.#0\n";
    }
    return {};
}

TEST_F(PrimitiveBase, EachCaseAnswersTheSameOnThePrimitiveAndOnItsWrapper) {
    std::string body;
    int label = 0;
    for (const Case& c : kCases) {
        body += Set("p", c.value) + Set("w", New(Global(c.constructor), {c.value}));
        for (const char* holder : {"p", "w"})
            body += TryPrintCatch(Print(Read(holder, c)), "caught" + std::to_string(label++));
    }
    const std::vector<std::string> lines = Run(body);
    ASSERT_EQ(lines.size(), 2 * std::size(kCases));
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        EXPECT_EQ(lines[2 * i], c.expected) << c.constructor << " primitive ." << c.member;
        EXPECT_EQ(lines[2 * i + 1], c.expected) << c.constructor << " wrapper ." << c.member;
    }
}

// Builtin methods, "length" and index reads on primitives make no object: the same script with and without
// the calls leaves as many objects behind. A script method still gets a wrapper made for its call.
TEST_F(PrimitiveBase, BuiltinMethodsOnPrimitivesMakeNoWrapper) {
    constexpr int kCalls = 50;
    const std::string setup = Set("s", kText) + Set("n", kNumber) + Set("b", kTrue);
    std::string builtins;
    std::string onPrimitive;
    std::string onWrapper;
    for (int i = 0; i < kCalls; ++i) {
        builtins += Drop(Method("s", "charCodeAt", {Number("1")})) + Drop(Property(Local("s"), "length")) +
                    Drop(Local("s") + Number("1") + "push.v elem.#0\n") +
                    Drop(Method("n", "toFixed", {Number("2")})) + Drop(Method("b", "toString"));
        onPrimitive += Drop(Method("s", "kind"));
        onWrapper += Drop(Method("w", "kind"));
    }
    Run(setup);
    const int32_t without = made_;
    Run(setup + builtins);
    EXPECT_EQ(made_, without);
    Run(setup + Set("w", New(Global("String"), {kText})) + onWrapper);
    const int32_t scriptCalls = made_;
    Run(setup + Set("w", New(Global("String"), {kText})) + onPrimitive);
    EXPECT_EQ(made_, scriptCalls + kCalls);
}

} // namespace
