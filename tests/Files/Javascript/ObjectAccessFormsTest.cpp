// Property and element access of object values by immediate scopes, the calls that free the
// locals they made, and the accessors a new instance gets: the fast loop's direct forms against
// the debug loop's general handlers, on holders that take the common case (a plain object, an
// Array) and on those that do not (an inherited property, an accessor, a frozen object, a text).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Names.h"
#include "Files/Code/VMCases.h"
#include "support/ErrorCapture.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// Script 0 answers 42 (the accessor's getter and setter); script 1 makes a counter closure over
// its own local; script 2 is the counter's body.
constexpr const char* kFortyTwo = "push.d 42\nconv.d.v\nret.v";
constexpr const char* kMakeCounter =
    "push.d 0\npop.v.d local.count\npush.i 100002\nconv.i.v\ncall.i @@script_ref@@ 1\nret.v";
constexpr const char* kCounterBody =
    "push.v lchain.count\npush.i 1\nadd.i.v\ndup.v 0\npop.v.v lchain.count\nret.v";

// A method call on local.on: arguments pushed last first, then the holder twice and the method.
std::string Call(const std::string& on, const char* method, const std::string& arguments, int count) {
    return arguments + "push.v local." + on + "\npush.v local." + on + "\npush.v prop." + method + "\ncall.v " +
           std::to_string(count) + "\n";
}
const std::string kObjectGlobal = "call.i @@GlobalScope@@ 0\npush.v prop.Object\npop.v.v local.O\n";
const std::string kPlain = "push.d 1\nconv.d.v\npush.s \"a\"\nconv.s.v\ncall.i @@NewObject@@ 2\npop.v.v local.o\n";

// The code that leaves each holder in local.o.
const std::map<std::string, std::string> kHolders = {
    {"plain", kPlain},
    {"inherited", "push.d 1\nconv.d.v\npush.s \"a\"\nconv.s.v\ncall.i @@NewObject@@ 2\npop.v.v local.p\n" + kObjectGlobal +
                      Call("O", "create", "push.v local.p\n", 1) + "pop.v.v local.o\n"},
    {"accessor", "push.i 100000\nconv.i.v\ncall.i @@script_ref@@ 1\npush.i 100000\nconv.i.v\ncall.i @@script_ref@@ 1\n"
                 "call.i @@NewProperty@@ 2\npush.s \"a\"\nconv.s.v\ncall.i @@NewObject@@ 2\npop.v.v local.o\n"},
    {"frozen", kPlain + kObjectGlobal + Call("O", "freeze", "push.v local.o\n", 1) + "popz.v\n"},
    {"array", "push.d 30\nconv.d.v\npush.d 20\nconv.d.v\npush.d 10\nconv.d.v\ncall.i @@NewArray@@ 3\npop.v.v local.o\n"},
    {"text", "push.s \"abc\"\nconv.s.v\npop.v.v local.o\n"},
};
// What is done with it.
const std::map<std::string, std::string> kAccesses = {
    {"read a", "push.v local.o\npush.v prop.a\nret.v"},
    {"write a", "push.d 7\nconv.d.v\npush.v local.o\npop.v.v prop.a\npush.v local.o\npush.v prop.a\nret.v"},
    {"read a missing name", "push.v local.o\npush.v prop.zz\nret.v"},
    {"read element 1", "push.v local.o\npush.d 1\nconv.d.v\npush.v elem.#0\nret.v"},
    {"write element 5", "push.d 9\nconv.d.v\npush.v local.o\npush.d 5\nconv.d.v\npop.v.v elem.#0\npush.v local.o\n"
                        "push.d 5\nconv.d.v\npush.v elem.#0\nret.v"},
};

class ObjectAccessForms : public ::testing::Test {
protected:
    void SetUp() override {
        program_.Add("gml_Script_fortyTwo", kFortyTwo);
        program_.Add("gml_Script_makeCounter", kMakeCounter);
        program_.Add("gml_Script_counterBody", kCounterBody);
        for (const auto& [holder, made] : kHolders)
            for (const auto& [access, code] : kAccesses) {
                codes_[holder + ", " + access] = program_.Add("gml_Object_o_" + std::to_string(codes_.size()), made + code);
            }
        counterCalls_ = program_.Add("gml_Object_o_Counter",
                                     "call.i makeCounter 0\npop.v.v local.c\n" + Repeat("call.i @@GlobalScope@@ 0\npush.v local.c\ncall.v 0\npopz.v\n", 99) +
                                         "call.i @@GlobalScope@@ 0\npush.v local.c\ncall.v 0\nret.v");
        ASSERT_TRUE(world_.Load(program_, [](GameDataBuilder& builder) {
            builder
                .Scripts({ScriptDef{.name = "fortyTwo", .code = 0}, ScriptDef{.name = "makeCounter", .code = 1},
                          ScriptDef{.name = "counterBody", .code = 2}})
                .Objects({ObjectDef{.name = "o"}});
        }));
    }
    static std::string Repeat(const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    }
    // The outcome of a code entry in one loop: its value, or the error that stopped it.
    std::string Outcome(int code, bool debugLoop) {
        ErrorCapture errors;
        ScriptValue result = world_.Run(code, nullptr, {}, debugLoop);
        const std::string outcome = errors.Count() ? "error: " + errors.LastMessage() : DescribeValue(result);
        FreeValue(result);
        return outcome;
    }

    ErrorCapture loadErrors_; // every script runs once as the game loads, with no this
    ScriptObjectWorld world_;
    BytecodeProgram program_;
    std::map<std::string, int> codes_;
    int counterCalls_ = -1;
};

TEST_F(ObjectAccessForms, EveryHolderComesOutTheSameInBothLoops) {
    for (const auto& [name, code] : codes_)
        EXPECT_EQ(Outcome(code, false), Outcome(code, true)) << name;
    const auto fast = [this](const char* name) { return Outcome(codes_.at(name), false); };
    EXPECT_EQ(fast("plain, read a"), "real 1");
    EXPECT_EQ(fast("plain, write a"), "real 7");
    EXPECT_EQ(fast("plain, read a missing name"), "undefined");
    EXPECT_EQ(fast("inherited, read a"), "real 1");
    EXPECT_EQ(fast("inherited, write a"), "real 7");
    EXPECT_EQ(fast("accessor, read a"), "real 42");
    EXPECT_EQ(fast("accessor, write a"), "real 42");
    EXPECT_EQ(fast("frozen, write a"), "real 1");
    EXPECT_EQ(fast("array, read element 1"), "real 20");
    EXPECT_EQ(fast("array, write element 5"), "real 9");
    EXPECT_EQ(fast("text, read element 1"), "string b");
}

TEST_F(ObjectAccessForms, ACallFreesTheLocalsItMadeUnlessAFunctionHoldsThem) {
    // The counter's maker keeps its locals (its function holds them) and the counter counts on;
    // each of the counter's own calls leaves nothing behind.
    const int before = Code_ObjectTable().count;
    EXPECT_EQ(Outcome(counterCalls_, false), "real 100");
    const int afterFast = Code_ObjectTable().count;
    EXPECT_EQ(Outcome(counterCalls_, true), "real 100");
    EXPECT_LT(afterFast - before, 10);
}

// The slots of an object's map in the order its iteration lists them.
std::vector<int32_t> SlotsInOrder(const TNObjectBase& object) {
    std::vector<int32_t> slots;
    int index = 0;
    int32_t slot = 0;
    while (object.map && object.map->Next(index, &slot))
        slots.push_back(slot);
    return slots;
}

TEST_F(ObjectAccessForms, ANewInstancesAccessorsAreLaidOutAsTheirWritesWouldLayThemOut) {
    CInstance* instance = world_.World().Spawn(0);
    // The same accessors written one by one, in the registry's order, into an object of its own.
    TNObjectBase written(0, VALUE_UNSET);
    for (const auto& [slot, pair] : JS_Runtime().instanceAccessors) {
        ScriptValue* cell = written.GetSlot(slot);
        *cell = MakeObjectValue(pair);
        cell->flags = 1;
    }
    ASSERT_FALSE(SlotsInOrder(written).empty());
    EXPECT_EQ(SlotsInOrder(*instance), SlotsInOrder(written));
    EXPECT_EQ(instance->map->Capacity(), written.map->Capacity());
    for (const auto& [slot, pair] : JS_Runtime().instanceAccessors) {
        const ScriptValue* cell = instance->FindMapSlot(slot);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->obj, pair);
        EXPECT_EQ(cell->flags, 1u);
    }
    // A variable written afterwards gets a cell of its own; both kinds go with the instance.
    *instance->GetSlot(Variable_FindOrAddSlot(instance, "addedLater")) = MakeReal(3);
    EXPECT_EQ(instance->FindMapSlot(Variable_FindSlot(instance, "addedLater"))->real, 3);
}
} // namespace
