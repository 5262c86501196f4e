// Property reads, method calls and for-in on string, number and boolean primitives, which the
// runtime answers without a wrapper object: each case runs on the primitive and on its wrapper (new String,
// new Number, new Boolean) and both must print the same, including methods and getters added to
// the prototypes and builtins moved to another kind's prototype.
#include <gtest/gtest.h>

#include <algorithm>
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

// Names that the prototypes make enumerable for the for-in cases: an index within the text ("1")
// and one past it ("7": a wrapper answers it as its own, undefined), a prototype's own name, and on
// Object.prototype
// names that a wrapper's own "length" (a text's) and hidden "prototype" (a boolean's) hide.
std::string EnumerableNames() {
    return SetElement("StringP", Text("1"), Number("1")) + SetElement("StringP", Text("7"), Number("1")) +
           SetProperty("StringP", "sp", Number("1")) +
           Set("ObjectP", Property(Global("Object"), "prototype")) + SetProperty("ObjectP", "op", Number("1")) +
           SetProperty("ObjectP", "length", Number("1")) + SetProperty("ObjectP", "prototype", Number("1"));
}

std::vector<std::vector<std::string>> Listings(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> listings(1);
    for (const std::string& line : lines) {
        if (line == "|")
            listings.emplace_back();
        else
            listings.back().push_back(line);
    }
    listings.pop_back(); // after the last separator
    return listings;
}

bool Has(const std::vector<std::string>& names, const char* name) {
    return std::count(names.begin(), names.end(), name) == 1;
}

TEST_F(PrimitiveBase, ForInOnAPrimitiveListsWhatItsWrapperListsAndMakesNone) {
    const std::string values[][2] = {{"String", kText}, {"Number", kNumber}, {"Boolean", kTrue}};
    std::string loops;
    int label = 0;
    for (const auto& [constructor, value] : values) {
        loops += Set("p", value) + Set("w", New(Global(constructor), {value}));
        for (const char* holder : {"p", "w"})
            loops += ForIn(Local(holder), "k", Print(Local("k")), "each" + std::to_string(label++)) + Print(Text("|"));
    }
    const std::vector<std::vector<std::string>> listings = Listings(Run(EnumerableNames() + loops));
    ASSERT_EQ(listings.size(), 6u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(listings[2 * i], listings[2 * i + 1]) << values[i][0];
    const std::vector<std::string>& text = listings[0];
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + 5),
              (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_TRUE(Has(text, "1") && Has(text, "sp") && Has(text, "op"));
    EXPECT_FALSE(Has(text, "7") || Has(text, "length"));
    EXPECT_TRUE(Has(listings[2], "length") && Has(listings[2], "prototype") && !Has(listings[2], "sp"));
    EXPECT_TRUE(Has(listings[4], "length") && !Has(listings[4], "prototype"));

    std::string onPrimitives;
    for (const auto& [constructor, value] : values)
        onPrimitives += Set("p", value) + ForIn(Local("p"), "k", "", "only" + std::to_string(label++));
    Run(EnumerableNames());
    const int32_t without = made_;
    Run(EnumerableNames() + onPrimitives);
    EXPECT_EQ(made_, without);
}

// An element write and `in` on a primitive are refused as on any other value that is no object
// (undefined here, which has no wrapper), making no more objects than its errors.
TEST_F(PrimitiveBase, ElementWritesAndInOnPrimitivesAreRefusedWithoutAWrapper) {
    const std::string attempts = TryPrintCatch(SetElement("p", Number("0"), Text("x")), "w") +
                                 TryPrintCatch(Drop(Compare(Text("length"), Local("p"), 11)), "i");
    Run(Set("p", Undefined()) + attempts);
    const int32_t onUndefined = made_;
    const std::vector<std::string> lines = Run(Set("p", kText) + attempts);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("TypeError"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("cannot be resolved"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "TypeError: right-hand side of in operator must be an object");
    EXPECT_EQ(made_, onUndefined);
}

} // namespace
