/*
 * Checks the table of builtins and the calls made through it: adding, finding, replacing, passing
 * arguments, and naming the running builtin. Small builtins defined here are registered and
 * called; some leave what they received in globals, which the tests read once the call returns.
 * Function_Add returns the new number of entries, so the index of the entry just added is that
 * result minus one. The table, the name services and the profiler are shared by the process, and
 * the fixed indices hold only if each test starts with an empty table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files/Code/Code_Arguments.h"
#include "Files/Debug/Profiler.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Runner/Runner_Game.h"
#include "support/ErrorCapture.h"
#include "support/FakeClock.h"

namespace {
using tarn::test::ErrorCapture;

// No test calls this builtin or Second; they serve as two addresses that entries can be compared
// with.
void First(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(1);
}
void Second(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(2);
}

// Records what a call handed over.
struct Seen {
    CInstance* self;
    CInstance* other;
    int argc;
    ScriptValue args[4];
    // The kind that result had on entry, before the builtin wrote to it.
    uint32_t resultKind;
    std::string current;
    const ScriptValue* given = nullptr; // where the arguments were
};
Seen g_seen;

void Record(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args) {
    // Everything is recorded before result is overwritten below. The name becomes a std::string,
    // which must not be built from null, so Record may only run through a call that sets the
    // current name.
    g_seen = Seen{self, other, argc, {}, result.kind, Code_CurrentBuiltinName(), args};
    // Keeps the first four at most; a call with 20 arguments still reports its full count through
    // result.
    for (int i = 0; i < argc && i < 4; ++i)
        g_seen.args[i] = args[i];
    result = MakeReal(argc);
}

// Calls builtin 1 (the string reader) from inside itself, then reads a string argument wrongly.
int g_innerIndex = -1;
// Read by Outer after the nested call, to show whether its own name is current again.
std::string g_nameAfterInner;
void Outer(ScriptValue& result, CInstance* self, CInstance* other, int, ScriptValue*) {
    ScriptValue array = MakeKind(VALUE_ARRAY);
    // An array is a kind GetArgReal does not take as a number, which provokes the error; it needs
    // no storage for that.
    array.arr = nullptr;
    ScriptValue* arguments[] = {&array};
    ScriptValue inner = MakeUndefined();
    CallBuiltin(self, other, inner, 1, g_innerIndex, arguments);
    g_nameAfterInner = Code_CurrentBuiltinName();
    result = MakeReal(0);
}
void Inner(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Called for the error it raises; the number it returns is not used.
    GetArgReal(args, 0);
    result = MakeReal(0);
}

int g_scriptIndex = -1;
// Answers like a lookup of scripts: an index for the one known name, -1 for any other.
int FindScript(const char* name) {
    return std::strcmp(name, "shared_name") == 0 ? g_scriptIndex : -1;
}

class BuiltinRegistryTest : public ::testing::Test {
protected:
    ~BuiltinRegistryTest() override {
        Function_Free();
        // A test may have installed FindScript here; left in place, it would answer lookups in
        // later tests.
        Function_NameServices() = FunctionNameServices{};
        Runner_Game().codePresent = false;
    }
};

TEST_F(BuiltinRegistryTest, DuplicatesResolveToTheFirstAndReplaceChangesOnlyIt) {
    EXPECT_EQ(Function_Add("dup", First, 0, false), 1);
    EXPECT_EQ(Function_Add("dup", Second, 2, true), 2);
    // A value Function_Find would not write by itself, so the 0 below must come from the lookup.
    int id = -5;
    ASSERT_TRUE(Function_Find("dup", &id));
    EXPECT_EQ(id, 0);
    Function_Replace("dup", Second);
    EXPECT_EQ(Function_Get(0)->function, &Second);
    EXPECT_EQ(Function_Get(1)->function, &Second);
    Function_Replace("DUP", First); // case-sensitive: nothing
    EXPECT_EQ(Function_Get(0)->function, &Second);

    const char* name = nullptr;
    TRoutine function = nullptr;
    int count = 0, flag = 0;
    Function_GetInfo(1, &name, &function, &count, &flag);
    EXPECT_STREQ(name, "dup");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(Function_Get(1)->reserved, -1);
    // Only two entries exist, so index 5 must leave the variables with what the previous call
    // wrote.
    Function_GetInfo(5, &name, &function, &count, &flag);
    EXPECT_EQ(count, 2) << "untouched for an index out of range";
}

double Difference(double a, double b) {
    return a - b;
}

// A function on reals belongs to its entry's builtin: a replaced builtin has none, and a name that no
// entry has gets none.
TEST_F(BuiltinRegistryTest, AFunctionOnRealsGoesWithTheBuiltinItWasGivenFor) {
    Function_Add("difference", RealBuiltin<Difference>, 2, false);
    Function_Add("other", First, 0, false);
    EXPECT_EQ(Function_Get(0)->realArity, -1) << "none until given";
    Function_SetReal("difference", Difference);
    Function_SetReal("missing", Difference);
    EXPECT_EQ(Function_Get(0)->realArity, 2);
    // The entry stores the function without its type; realArity tells which type to cast it back
    // to, here two reals giving a real.
    EXPECT_EQ(reinterpret_cast<double (*)(double, double)>(Function_Get(0)->realFunction), &Difference);
    EXPECT_EQ(Function_Get(1)->realArity, -1);

    ScriptValue a = MakeReal(7), b = MakeReal(2.5), result = MakeUndefined();
    ScriptValue* args[] = {&a, &b};
    EXPECT_EQ(CallBuiltin(nullptr, nullptr, result, 2, 0, args).real, 4.5) << "the builtin made from it";

    // The entry must lose its function on reals along with the builtin: whoever used it would
    // otherwise still compute a difference where Second now stands.
    Function_Replace("difference", Second);
    EXPECT_EQ(Function_Get(0)->realArity, -1);
    EXPECT_EQ(Function_Get(0)->realFunction, nullptr);
}

TEST_F(BuiltinRegistryTest, LookupsPutScriptsFirstAndRefuseEmptyNames) {
    Function_Add("shared_name", First, 0, false);
    Function_Add("script_execute", First, -1, false);
    int id = 0;
    EXPECT_FALSE(Function_Find("", &id));
    EXPECT_EQ(id, -1);
    // Put back to 0 so that the next -1 is written by the null lookup and not left over from the
    // empty name.
    id = 0;
    EXPECT_FALSE(Function_Find(nullptr, &id));
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(Function_Find("missing", &id));
    EXPECT_EQ(id, -1);

    // The name now belongs to a script and to builtin 0. The script wins, and its index is offset
    // by kScriptFunctionBase, so the id does not read as builtin 7.
    g_scriptIndex = 7;
    Function_NameServices().findScript = FindScript;
    ASSERT_TRUE(Function_Find("shared_name", &id));
    EXPECT_EQ(id, kScriptFunctionBase + 7);

    ASSERT_TRUE(Function_Find("script_execute", &id));
    EXPECT_EQ(id, 1) << "with native code an ordinary builtin";
    // The same name now resolves to a fixed id instead of its place in the table.
    Runner_Game().codePresent = true;
    ASSERT_TRUE(Function_Find("script_execute", &id));
    EXPECT_EQ(id, kScriptExecuteBytecodeId);
}

TEST_F(BuiltinRegistryTest, TheTableGrowsBy500AndNamesAreCutAt63Characters) {
    // 501 entries are one more than the first block holds, which forces a single growth to 1000;
    // f500 is the entry that needed it.
    for (int i = 0; i < 501; ++i)
        Function_Add(("f" + std::to_string(i)).c_str(), First, 0, false);
    EXPECT_EQ(Function_Count(), 501);
    EXPECT_EQ(Function_Capacity(), 1000);
    int id = 0;
    ASSERT_TRUE(Function_Find("f500", &id));
    EXPECT_EQ(id, 500);
    const std::string longName(70, 'n');
    Function_Add(longName.c_str(), First, 0, false);
    EXPECT_EQ(std::strlen(Function_Get(501)->name), 63u);
}

TEST_F(BuiltinRegistryTest, CallBuiltinCopiesArgumentsAsTheyAreAndReleasesTheResultFirst) {
    const int index = Function_Add("record", Record, -1, false) - 1;
    ScriptValue text = MakeString("shared");
    ScriptValue number = MakeReal(4);
    ScriptValue* args[] = {&text, &number};
    ScriptValue result = MakeString("released before the call");
    // Made-up addresses: Record stores and compares them but does not follow them, and no builtin
    // used with them may.
    auto* self = reinterpret_cast<CInstance*>(0x10);
    auto* other = reinterpret_cast<CInstance*>(0x20);
    ScriptValue& returned = CallBuiltin(self, other, result, 2, index, args);
    EXPECT_EQ(&returned, &result);
    EXPECT_EQ(g_seen.self, self);
    EXPECT_EQ(g_seen.other, other);
    EXPECT_EQ(g_seen.argc, 2);
    // The string in result was released and the value reset before the builtin ran, so a builtin
    // can write its result without freeing an old one.
    EXPECT_EQ(g_seen.resultKind, static_cast<uint32_t>(VALUE_UNDEFINED));
    EXPECT_EQ(g_seen.args[0].str, text.str);
    // The builtin borrows its arguments. The copy carries the same string pointer without counting
    // it, so the call must not release it either, and the test frees its only reference below.
    EXPECT_EQ(text.str->refCount, 1) << "no reference was added";
    EXPECT_EQ(g_seen.args[1].real, 4.0);
    EXPECT_EQ(g_seen.current, "record");
    EXPECT_EQ(result.real, 2.0);
    EXPECT_EQ(Code_CurrentBuiltinName(), nullptr) << "restored after the call";
    FreeValue(text);

    // More arguments than the stack array of 16 takes, so the copies have to go elsewhere.
    ScriptValue many[20];
    ScriptValue* manyArgs[20];
    for (int i = 0; i < 20; ++i) {
        many[i] = MakeReal(i);
        manyArgs[i] = &many[i];
    }
    CallBuiltin(nullptr, nullptr, result, 20, index, manyArgs);
    EXPECT_EQ(result.real, 20.0);
    EXPECT_EQ(g_seen.args[3].real, 3.0);
}

// The two roads of a call, outside and inside a measured frame: by the caller's pointers (copied
// for the builtin) and on copies the caller made (handed over in place); the builtin sees the same,
// and the profiler books it under its index either way.
TEST_F(BuiltinRegistryTest, CallsOnTheCallersCopiesHandThemOverInPlaceAndDoEveryOtherStepAlike) {
    // Puts record at index 1, so the key looked up in the profiler is not 0.
    Function_Add("first", First, 0, false);
    const int index = Function_Add("record", Record, -1, false) - 1;
    const tarn::test::FakeClock clock;
    Profiler().Init(nullptr, 0);
    Profiler().SetEnabled(true);
    auto* self = reinterpret_cast<CInstance*>(0x10);
    auto* other = reinterpret_cast<CInstance*>(0x20);
    // Calls booked so far under the builtin's index, or 0 while the profiler has no node for it.
    const auto builtinCalls = [&] {
        for (const ProfilerNode& node : Profiler().Nodes())
            if (node.key == static_cast<uint32_t>(index)) return node.calls;
        return uint64_t{0};
    };
    for (const bool measured : {false, true})
        for (const bool onCopies : {false, true}) {
            SCOPED_TRACE(std::string(measured ? "measured" : "unmeasured") + (onCopies ? ", on copies" : ", by pointers"));
            if (measured) Profiler().BeginFrame();
            const uint64_t callsBefore = builtinCalls();
            ScriptValue values[] = {MakeReal(4), MakeBool(true)};
            ScriptValue* pointers[] = {&values[0], &values[1]};
            // A new string for every round, so each of the four combinations has something to
            // release.
            ScriptValue result = MakeString("released before the call");
            ScriptValue& returned = onCopies ? CallBuiltinOnCopies(self, other, result, 2, index, values)
                                             : CallBuiltin(self, other, result, 2, index, pointers);
            EXPECT_EQ(&returned, &result);
            // On copies the builtin gets the caller's own array; by pointers it gets an array made
            // for the call, at another address.
            EXPECT_EQ(g_seen.given == values, onCopies);
            EXPECT_EQ(g_seen.self, self);
            EXPECT_EQ(g_seen.other, other);
            EXPECT_EQ(g_seen.argc, 2);
            EXPECT_EQ(g_seen.resultKind, static_cast<uint32_t>(VALUE_UNDEFINED));
            EXPECT_EQ(g_seen.args[0].real, 4.0);
            EXPECT_EQ(g_seen.args[1].kind, static_cast<uint32_t>(VALUE_BOOL));
            EXPECT_EQ(g_seen.current, "record");
            EXPECT_EQ(Code_CurrentBuiltinName(), nullptr);
            EXPECT_EQ(result.real, 2.0);
            // Only a measured frame books the call, and it counts once by either road. The check
            // comes before EndFrame, while the frame is open.
            EXPECT_EQ(builtinCalls(), callsBefore + (measured ? 1 : 0));
            if (measured) Profiler().EndFrame();
        }
    Profiler().Shutdown();
}

// Every count of arguments, from none past the stack array's 16, inside and outside a measured
// frame: the builtin gets each argument, in order, as the caller made it.
void ArgumentsInOrder(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    int inOrder = 0;
    // Stops at the first argument with a wrong value or kind, so inOrder is the length of the
    // correct start.
    while (inOrder < argc && args[inOrder].real == inOrder * 10 && args[inOrder].kind == VALUE_REAL)
        ++inOrder;
    // Puts both counts into one number: 17 correct arguments give 1717, while a fault in the third
    // gives 1702. A full match is therefore argc * 101.
    result = MakeReal(argc * 100 + inOrder);
}
TEST_F(BuiltinRegistryTest, EveryCountOfArgumentsReachesTheBuiltinInOrder) {
    const int index = Function_Add("in_order", ArgumentsInOrder, -1, false) - 1;
    const tarn::test::FakeClock clock;
    Profiler().Init(nullptr, 0);
    Profiler().SetEnabled(true);
    // Three past the 16 of the stack array, so both sides of that border are covered.
    constexpr int kMost = 19;
    ScriptValue values[kMost];
    ScriptValue* pointers[kMost];
    for (int i = 0; i < kMost; ++i) {
        values[i] = MakeReal(i * 10);
        pointers[i] = &values[i];
    }
    for (const bool measured : {false, true}) {
        if (measured) Profiler().BeginFrame();
        for (int argc = 0; argc <= kMost; ++argc) {
            ScriptValue result = MakeUndefined();
            // With no arguments the list may be null, so it must not be read when argc is 0.
            CallBuiltin(nullptr, nullptr, result, argc, index, argc ? pointers : nullptr);
            EXPECT_EQ(result.real, argc * 101) << argc << (measured ? " measured" : "");
        }
        if (measured) Profiler().EndFrame();
    }
    Profiler().Shutdown();
}

TEST_F(BuiltinRegistryTest, AnArgumentErrorInANestedCallNamesTheInnerBuiltin) {
    const int outer = Function_Add("outer_builtin", Outer, 0, false) - 1;
    g_innerIndex = Function_Add("inner_builtin", Inner, 1, false) - 1;
    // Must exist before the call, so that the error is captured and counted.
    ErrorCapture errors;
    ScriptValue result = MakeUndefined();
    CallBuiltin(nullptr, nullptr, result, 0, outer, nullptr);
    EXPECT_EQ(errors.Count(), 1);
    // rfind with position 0 matches only at the start, so this tests a prefix and leaves the rest
    // of the message open. The message counts arguments from 1: index 0 in GetArgReal is argument
    // 1.
    EXPECT_EQ(errors.LastMessage().rfind("inner_builtin argument 1 incorrect type (array) expecting", 0), 0u)
        << errors.LastMessage();
    // The name is restored level by level: once the inner call ends, the outer builtin is current
    // again and a later error would name it.
    EXPECT_EQ(g_nameAfterInner, "outer_builtin");
}

} // namespace
