// Function objects and their calls: padding to the declared length with the arguments object
// built after it, a bound this, the construct cases, instanceof, builtin-variable accessors on an
// instance and elsewhere, and the runtime staying off for a game without the flag.
#include <gtest/gtest.h>

#include <cstring>

#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Javascript/JS_Builtins.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Instance.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Names.h"
#include "support/ErrorCapture.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// Script 0, "length" 3, with an arguments object: typeof argument2 and the arguments' length.
constexpr const char* kPadded = R"(
    push.v local.#100000
    push.v prop.length
    push.b.v argument2
    call.i @@typeof@@ 1
    call.i @@NewTSLArray@@ 2
    ret.v
)";
// Script 1: its this. Script 2: sets this.made and returns another object.
constexpr const char* kThis = "call.i @@This@@ 0\nret.v";
// The value 1 is pushed before this, and the pop then stores it in the made property of this. What
// the script returns is a second, empty object, so finding made on a result tells the two apart.
constexpr const char* kReturnsObject = R"(
    push.d 1
    conv.d.v
    call.i @@This@@ 0
    pop.v.v prop.made
    call.i @@NewObject@@ 0
    ret.v
)";

// Body for natives that the construct cases must not run. Its result is a number, so it can't be
// mistaken for a constructed object.
void Unreachable(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(-1);
}

class FunctionCall : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of the Add calls fixes the code numbers 0, 1 and 2 that the script definitions
        // below refer to. The tests then use the script numbers in Function(0) to Function(2).
        program_.Add("gml_Script_padded", kPadded, {.argumentCount = 3, .argumentFlags = 1});
        program_.Add("gml_Script_self", kThis);
        program_.Add("gml_Script_returnsObject", kReturnsObject);
        ASSERT_TRUE(world_.Load(program_, [](GameDataBuilder& builder) {
            builder
                .Scripts({ScriptDef{.name = "padded", .code = 0}, ScriptDef{.name = "self", .code = 1},
                          ScriptDef{.name = "returnsObject", .code = 2}})
                .Objects({ObjectDef{.name = "oThing"}});
        }));
    }
    static CScriptRef* Function(int script) {
        ScriptValue value;
        return JS_CreateScriptFunction(value, Script_Get(script));
    }
    static TNObjectBase* NewObject() {
        ScriptValue value;
        return JS_NewStandardObject(value);
    }
    // A name that isn't found leaves VALUE_UNSET, while an accessor with nothing to give reads as
    // VALUE_UNDEFINED. The accessor test depends on telling these apart.
    static ScriptValue Get(TNObjectBase* object, const char* name) {
        ScriptValue out;
        JS_Get(object, &out, name);
        return out;
    }
    static TNObjectBase* Construct(CScriptRef* function) {
        ScriptValue made;
        // Calls the hook directly, without going through F_New. The function is passed as self,
        // the only argument that says which function is being constructed.
        function->constructHook(made, Instance_AsSelf(function), nullptr, 0, nullptr);
        return made.obj;
    }

    // Declared before world_, so it is in place before the world exists and is destroyed after it.
    // Errors from that first run land here, and the tests open a capture of their own for what
    // they check.
    ErrorCapture loadErrors_; // every script runs once as the game loads, with no this
    ScriptObjectWorld world_;
    BytecodeProgram program_;
};

TEST_F(FunctionCall, PaddingToTheDeclaredLengthComesBeforeTheArgumentsObject) {
    CScriptRef* padded = Function(0);
    EXPECT_EQ(Get(padded, "length").real, 3);
    // One argument for a declared length of 3. The missing two are filled in first, so the
    // arguments object reports a length of 3; built before the padding, it would report 1.
    ScriptValue one[] = {MakeReal(1)};
    ScopedValue result;
    ErrorCapture errors;
    ASSERT_EQ(JS_Call(NewObject(), *result, padded, 1, one), 0);
    EXPECT_EQ(errors.Count(), 0) << errors.LastMessage();
    ASSERT_EQ(result->Kind(), VALUE_ARRAY);
    // Call arguments are pushed last one first. The script pushes the length and then the typeof,
    // so the typeof is element 0 and the length element 1.
    ScriptValue* type = Array_GetElementForRead(*result, 0);
    ScriptValue* length = Array_GetElementForRead(*result, 1);
    EXPECT_EQ(TextOf(*type), "undefined");
    EXPECT_EQ(length->real, 3);
}

TEST_F(FunctionCall, ABoundThisWinsOverTheCallers) {
    CScriptRef* self = Function(1);
    TNObjectBase* bound = NewObject();
    self->boundThis = MakeObjectValue(bound);
    ScriptValue result = MakeUndefined();
    // A different new object is passed as this, and the script returns whatever this it sees.
    // Getting bound back shows that the caller's object was set aside.
    JS_Call(NewObject(), result, self, 0, nullptr);
    EXPECT_EQ(result.obj, bound);
}

TEST_F(FunctionCall, TheConstructCases) {
    // The prototype replaced by a number: no prototype at all.
    CScriptRef* numbered = Function(1);
    *numbered->GetSlot(kPrototypeSlot) = MakeReal(5);
    // The prototype slot is read when the object is constructed, so the replacement counts. A
    // number there gives a null prototype, not the standard object prototype.
    EXPECT_EQ(Construct(numbered)->prototype, nullptr);
    // A script that returns an object still gives the new one.
    CScriptRef* returning = Function(2);
    // The script stores made on its this and returns another object without it. Reading 1 from the
    // result therefore proves that the new object came back and that the script ran on it.
    TNObjectBase* made = Construct(returning);
    EXPECT_EQ(made->prototype, returning->GetSlot(kPrototypeSlot)->obj);
    EXPECT_EQ(Get(made, "made").real, 1);
    EXPECT_EQ(Get(made->prototype, "constructor").obj, returning);
    // A constructible native makes an empty object without running.
    CScriptRef* native = JS_CreateBuiltinFunction(Unreachable, 0, true);
    TNObjectBase* plain = Construct(native);
    EXPECT_EQ(plain->prototype, JS_Runtime().objectPrototype);
    // The variable map may not exist at all for an object without properties, so a null map counts
    // as empty and must be tested before Count is called.
    EXPECT_TRUE(!plain->map || plain->map->Count() == 0);
    // new on a native that is not constructible.
    ErrorCapture errors;
    // The last parameter decides whether the native is constructible. With false, F_New raises a
    // TypeError.
    ScriptValue args[] = {MakeObjectValue(JS_CreateBuiltinFunction(Unreachable, 0, false))};
    ScriptValue result = MakeUndefined();
    F_New(result, nullptr, nullptr, 1, args);
    EXPECT_NE(errors.LastMessage().find(
                  "TypeError: Trying to construct something that does not have a constructor"),
              std::string::npos)
        << errors.LastMessage();
}

TEST_F(FunctionCall, Instanceof) {
    CScriptRef* function = Function(1);
    TNObjectBase* instance = Construct(function);
    ScriptValue result = MakeUndefined();
    // The function comes first and the tested value second, the reverse of how the expression is
    // written in a script.
    ScriptValue yes[] = {MakeObjectValue(function), MakeObjectValue(instance)};
    F_Instanceof(result, nullptr, nullptr, 2, yes);
    EXPECT_EQ(result.real, 1);
    ScriptValue primitive[] = {MakeObjectValue(function), MakeReal(5)};
    F_Instanceof(result, nullptr, nullptr, 2, primitive);
    EXPECT_EQ(result.real, 0);
    *function->GetSlot(kPrototypeSlot) = MakeReal(5);
    // The prototype slot now holds a number, so there is nothing to look for on the instance's
    // chain. The same pair that gave 1 above now raises a TypeError.
    ErrorCapture errors;
    F_Instanceof(result, nullptr, nullptr, 2, yes);
    EXPECT_NE(errors.LastMessage().find("TypeError: Left-hand side of instanceof is not an object"),
              std::string::npos)
        << errors.LastMessage();
}

TEST_F(FunctionCall, BuiltinVariableAccessorsReadInstancesOnly) {
    CInstance* instance = world_.World().Spawn(0);
    // Written straight to the instance's field, so reading 12 through Get shows that the accessor
    // goes to the live field. The put of 30 below checks the other direction.
    instance->x = 12;
    ScriptValue own;
    JS_GetOwnProperty(instance, &own, "x");
    EXPECT_EQ(own.flags, kJSEnumerable);
    EXPECT_EQ(Get(instance, "x").real, 12);
    JS_Put(instance, MakeReal(30), "x", false);
    EXPECT_EQ(instance->x, 30);
    EXPECT_EQ(Get(instance, "room").Kind(), VALUE_UNSET) << "a global builtin variable is no instance's";
    EXPECT_TRUE(JS_IsGlobalBuiltinVariable("view_yview"));
    EXPECT_FALSE(JS_IsGlobalBuiltinVariable(""));
    EXPECT_FALSE(JS_IsGlobalBuiltinVariable("x"));
    // The accessor moved onto another object reads undefined and writes nothing.
    TNObjectBase* elsewhere = NewObject();
    // own is the property as it was found on the instance, accessor included. The accessor works
    // on the object it is used through: on elsewhere it finds no instance, reads undefined, and
    // the put of 1 leaves the instance's x at 30.
    JS_DefineOwnProperty(elsewhere, "x", own, false);
    EXPECT_EQ(Get(elsewhere, "x").Kind(), VALUE_UNDEFINED);
    JS_Put(elsewhere, MakeReal(1), "x", false);
    EXPECT_EQ(instance->x, 30);
}

TEST(ScriptObjectRuntime, OffTheBuiltinsAreRegisteredInOrderAndNothingElseRuns) {
    // The runtime's state is shared by the whole process. Without the reset, prototypes left by an
    // earlier test would make the null check on objectPrototype below fail.
    JS_ResetRuntime(); // whatever an earlier game in this process set up
    ScriptObjectWorld world;
    ASSERT_TRUE(world.Load(
        {}, [](GameDataBuilder& builder) { builder.Objects({ObjectDef{.name = "o"}}); }, false));
    int first = -1;
    ASSERT_TRUE(Function_Find("$PRINT", &first));
    // The position in this list is part of the check: each name must sit at the index of $PRINT
    // plus its place here. A lookup by name alone would not notice a changed order or an entry
    // slipped in between.
    const char* kNames[] = {"$PRINT",
                            "$FAIL",
                            "$ERROR",
                            "ERROR",
                            "testFailed",
                            "@@typeof@@",
                            "@@new@@",
                            "@@delete@@",
                            "@@try_hook@@",
                            "@@try_unhook@@",
                            "@@throw@@",
                            "@@finish_catch@@",
                            "@@finish_finally@@",
                            "@@script_ref@@",
                            "@@instanceof@@",
                            "@@This@@",
                            "@@Null@@",
                            "@@Other@@",
                            "@@GlobalScope@@",
                            "@@NewTSLArray@@",
                            "@@NewArray@@",
                            "@@NewObject@@",
                            "@@NewProperty@@",
                            "@@ForInIterator@@",
                            "@@ForInIteratorGetNext@@",
                            "@@ForInIteratorDelete@@"};
    for (int i = 0; i < 26; ++i) {
        const BuiltinFunction* entry = Function_Get(first + i);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->name, kNames[i]);
        EXPECT_EQ(entry->flag, 1);
    }
    // The builtins are registered even when the runtime is off, but its setup has not run: there
    // is no object prototype, and a spawned instance carries no property hook.
    EXPECT_EQ(JS_Runtime().objectPrototype, nullptr);
    CInstance* instance = world.World().Spawn(0);
    EXPECT_EQ(instance->getOwnPropertyHook, nullptr) << "an instance gets no accessors";
}

} // namespace
