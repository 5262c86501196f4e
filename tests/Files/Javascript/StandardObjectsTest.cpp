// Math, Boolean, Number and Function.prototype's methods from C++ through the global object: the constants and their attributes, the
// functions' edge cases (pow's special cases, round by halves to even, max and min of nothing and
// of NaN, random below 1), and the Boolean conversion, wrapper and methods with their messages.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Files/Code/Code_GC.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Variable/Variable_Global.h"
#include "support/ErrorCapture.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

constexpr double kInf = HUGE_VAL;

// Loads a fresh world for each test and offers short ways to read properties and call methods on
// the global object's members. FunctionMethods builds on it.
class StandardObjects : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running on a world that did not load.
    void SetUp() override { ASSERT_TRUE(world_.Load()); }

    // The value starts as undefined, so a lookup that writes nothing still gives a defined answer.
    static ScriptValue Get(TNObjectBase* object, const char* name) {
        ScriptValue out = MakeUndefined();
        JS_Get(object, &out, name);
        return out;
    }
    // Takes the object pointer without looking at the kind, so it suits names that hold objects,
    // such as Math or Function.
    static TNObjectBase* Global(const char* name) { return Get(Variable_GlobalObject(), name).obj; }
    // object.name(args) with object as this.
    static ScriptValue Call(TNObjectBase* object, const char* name, std::vector<ScriptValue> args = {}) {
        ScriptValue result = MakeUndefined();
        // Expects the call to return 0, its normal end. Tests that provoke an error therefore use
        // JS_CallValue directly, or Apply, which does not check.
        EXPECT_EQ(JS_CallValue(object, result, Get(object, name), static_cast<int>(args.size()), args.data()), 0)
            << name;
        return result;
    }
    // Plain == would reject NaN against NaN and accept -0 for 0. Here any NaN matches any other,
    // and zeros must agree in sign, so ceil(-0.5) has to give -0.
    static bool Same(double a, double b) {
        return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
    }

    ScriptObjectWorld world_;
};

// Runs a table of calls by name, with numbers in and one number out, compared by Same so that NaN
// and the sign of zero count.
TEST_F(StandardObjects, MathFunctionsAnswerTheirEdgeCases) {
    TNObjectBase* math = Global("Math");
    ASSERT_NE(math, nullptr);
    EXPECT_STREQ(math->className, "Math");
    // max keeps its first argument when the two zeros compare equal, so (0, -0) gives 0 and (-0,
    // 0) gives -0. pow(1, Infinity) and pow(-1, -Infinity) must be NaN, where the C library's pow
    // gives 1. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 4294967296.5, beyond
    // 32 bits, gives 4294967296. pow with one argument treats the other as missing and gives NaN.
    const struct {
        const char* name;
        std::vector<double> args;
        double expected;
    } cases[] = {
        {"floor", {-0.5}, -1},       {"ceil", {-0.5}, -0.0},      {"abs", {-kInf}, kInf},
        {"sqrt", {-1}, NAN},         {"abs", {}, NAN},            {"max", {}, -kInf},
        {"min", {}, kInf},           {"max", {1, NAN, 3}, NAN},   {"min", {2, 1}, 1},
        {"max", {0, -0.0}, 0},       {"max", {-0.0, 0}, -0.0},    {"pow", {NAN, 0}, 1},
        {"pow", {1, kInf}, NAN},     {"pow", {-1, -kInf}, NAN},   {"pow", {-8, 1.0 / 3}, NAN},
        {"pow", {-0.0, -3}, -kInf},  {"pow", {-0.0, 3}, -0.0},    {"pow", {2, 10}, 1024},
        {"pow", {2}, NAN},           {"round", {2.5}, 2},         {"round", {3.5}, 4},
        {"round", {-2.5}, -2},       {"round", {-0.4}, 0},        {"round", {NAN}, NAN},
        {"round", {kInf}, kInf},     {"round", {1e300}, 1e300},   {"round", {4294967296.5}, 4294967296},
        {"atan2", {1, 0}, M_PI / 2}, {"log", {1}, 0},             {"exp", {0}, 1},
    };
    for (const auto& c : cases) {
        std::vector<ScriptValue> args;
        for (const double a : c.args)
            args.push_back(MakeReal(a));
        const ScriptValue answer = Call(math, c.name, args);
        EXPECT_TRUE(Same(answer.real, c.expected)) << c.name << " gave " << answer.real;
    }
    // The string belongs to the test, so it is freed after the call has read it.
    ScriptValue text = MakeString("4");
    EXPECT_EQ(Call(math, "sqrt", {text}).real, 2); // through ToNumber
    FreeValue(text);
}

TEST_F(StandardObjects, MathConstantsAreFixedAndRandomStaysBelowOne) {
    TNObjectBase* math = Global("Math");
    ScriptValue pi = MakeUndefined();
    // JS_GetOwnProperty is used here because the attributes are wanted too, in the value's flags.
    JS_GetOwnProperty(math, &pi, "PI");
    EXPECT_EQ(pi.real, 3.141592653589793);
    EXPECT_EQ(pi.flags, 0u);
    // With no attribute set PI cannot be written: the store is ignored, and the next read must
    // still give the old value.
    JS_Put(math, MakeReal(3), "PI", false);
    EXPECT_EQ(Get(math, "PI").real, 3.141592653589793);
    ScriptValue max = MakeUndefined();
    JS_GetOwnProperty(math, &max, "max");
    EXPECT_EQ(max.flags, 0u);
    // Functions of Math report a length of 0 here, even max, which takes any number of arguments.
    EXPECT_EQ(Get(max.obj, "length").real, 0);
    // Tracks the largest draw, since the bounds alone would also pass for a generator that never
    // gets near 1.
    double highest = 0;
    for (int i = 0; i < 70000; ++i) { // more draws than the generator has values
        const double r = Call(math, "random").real;
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1);
        highest = std::max(highest, r);
    }
    // The draws are whole numbers from 0 to 32767 divided by 32768. Dividing by a power of two is
    // exact, so the top value can be compared with ==; 70000 draws are more than twice the 32768
    // possible values.
    EXPECT_EQ(highest, 32767 / 32768.0);
}

// Covers Boolean as a plain function, as a constructor and through ToObject, then its methods on
// an object of another class.
TEST_F(StandardObjects, BooleanConvertsWrapsAndRefusesOtherObjects) {
    TNObjectBase* global = Variable_GlobalObject();
    ScriptValue empty = MakeString("");
    ScriptValue zero = MakeString("0");
    ScriptValue plain;
    JS_NewStandardObject(plain);
    // The string "0" is true because it has a character, although as a number it would be 0. A
    // plain object is true whatever it holds.
    const struct {
        std::vector<ScriptValue> args;
        bool expected;
    } calls[] = {{{}, false},           {{MakeReal(0)}, false}, {{empty}, false}, {{MakeReal(NAN)}, false},
                 {{MakeKind(VALUE_NULL)}, false}, {{zero}, true},     {{plain}, true}};
    for (const auto& c : calls) {
        const ScriptValue answer = Call(global, "Boolean", c.args);
        // Called as a function, Boolean must answer a primitive; a wrapper object would have kind
        // VALUE_OBJECT.
        EXPECT_EQ(answer.Kind(), VALUE_BOOL);
        EXPECT_EQ(answer.real != 0, c.expected);
    }
    FreeValue(empty);
    FreeValue(zero);

    CScriptRef* constructor = JS_FunctionOf(Get(global, "Boolean"));
    ASSERT_NE(constructor, nullptr);
    EXPECT_EQ(Get(constructor, "length").real, 0);
    ScriptValue falseValue = MakeBool(false);
    ScriptValue wrapper = MakeUndefined();
    // Calls the construct hook directly, without a this, to get what new Boolean(false) gives.
    constructor->constructHook(wrapper, nullptr, nullptr, 1, &falseValue);
    ASSERT_EQ(wrapper.Kind(), VALUE_OBJECT);
    // A wrapper is an object and so converts to true, even though it holds false; valueOf below
    // still gives the false inside.
    EXPECT_TRUE(JS_ToBoolean(wrapper));
    EXPECT_EQ(Call(wrapper.obj, "valueOf").real, 0);
    ScriptValue text = Call(wrapper.obj, "toString");
    EXPECT_EQ(TextOf(text), "false");
    FreeValue(text);
    // The prototype is itself a Boolean object holding false, so its methods work on it directly.
    TNObjectBase* prototype = Get(constructor, "prototype").obj;
    text = Call(prototype, "toString");
    EXPECT_EQ(TextOf(text), "false");
    FreeValue(text);

    ScriptValue object = MakeUndefined();
    // Converting a primitive true must make the same class of wrapper as the constructor does,
    // with the value kept.
    EXPECT_EQ(F_JS_ToObject(object, MakeBool(true)), 0);
    ASSERT_EQ(object.Kind(), VALUE_OBJECT);
    EXPECT_STREQ(object.obj->className, "Boolean");
    EXPECT_EQ(Call(object.obj, "valueOf").real, 1);

    ErrorCapture errors;
    ScriptValue result = MakeUndefined();
    // The method is fetched from the prototype and applied to plain, which does not inherit it.
    JS_CallValue(plain.obj, result, Get(prototype, "valueOf"), 0, nullptr);
    EXPECT_NE(errors.LastMessage().find("TypeError: Boolean.valueOf : object is not a Boolean"), std::string::npos);
    JS_CallValue(plain.obj, result, Get(prototype, "toString"), 0, nullptr);
    EXPECT_NE(errors.LastMessage().find("TypeError: Boolean.toString : object is not a Boolean"), std::string::npos);
}

// What the recording native saw on its last call.
struct Seen {
    // Kept for comparing identity: tests check which object arrived as this.
    TNObjectBase* self = nullptr;
    std::vector<double> args;
    // Counts calls since the last reset, so a test can tell no call from one without arguments.
    int calls = 0;
} seen;

// Stands in as the target function and notes what it was given. It answers the argument count,
// which lets a caller check the result as well.
void Record(ScriptValue& result, CInstance* self, CInstance*, int argc, ScriptValue* args) {
    // The right side is built from the old count before the assignment, so calls goes up by one
    // while self and args start anew.
    seen = {Instance_SelfObject(self), {}, seen.calls + 1};
    // An undefined argument is noted as -1, which keeps it apart from a real 0 and keeps its place
    // in the list.
    for (int i = 0; i < argc; ++i)
        seen.args.push_back(args[i].Kind() == VALUE_UNDEFINED ? -1 : args[i].real);
    result = MakeReal(argc);
}

// Adds a recording function and a plain object to serve as its this, for the tests of call, apply,
// bind and toString.
class FunctionMethods : public StandardObjects {
protected:
    void SetUp() override {
        // The base loads the world first; the function and object below are created in it.
        StandardObjects::SetUp();
        // The 3 is the function's length, from which a bound function's length is worked out
        // later.
        target_ = JS_CreateBuiltinFunction(Record, 3, true);
        JS_NewStandardObject(object_);
        // seen is shared by all tests in the process, so what an earlier one left must be cleared.
        seen = {};
    }
    // Function.prototype's method applied to this.
    ScriptValue Apply(TNObjectBase* self, const char* method, std::vector<ScriptValue> args) {
        // The method comes from Function.prototype and not from self, so it can also be tried on
        // objects that are not functions. Errors are not checked here, which the misuse test
        // relies on.
        TNObjectBase* prototype = Get(Global("Function"), "prototype").obj;
        ScriptValue result = MakeUndefined();
        JS_CallValue(self, result, Get(prototype, method), static_cast<int>(args.size()), args.data());
        return result;
    }

    CScriptRef* target_ = nullptr;
    ScriptValue object_ = MakeUndefined();
};

// Checks which this and which arguments reach the target: a missing or null this becomes the
// global object, and a number is wrapped.
TEST_F(FunctionMethods, CallAndApplyChooseThisAndArguments) {
    TNObjectBase* global = Variable_GlobalObject();
    const ScriptValue null = MakeKind(VALUE_NULL);
    // An ordinary object with a length and numbered properties is enough for apply; it need not be
    // an Array.
    ScriptValue arrayLike;
    JS_NewStandardObject(arrayLike);
    JS_Put(arrayLike.obj, MakeReal(2), "length", false);
    JS_Put(arrayLike.obj, MakeReal(7), "0", false);
    JS_Put(arrayLike.obj, MakeReal(8), "1", false);
    // passed is what must arrive. A null self marks the case whose this is made during the call,
    // so its class is checked instead of its identity.
    const struct {
        const char* method;
        std::vector<ScriptValue> args;
        TNObjectBase* self;
        std::vector<double> passed;
    } cases[] = {
        {"call", {}, global, {}},
        {"call", {null}, global, {}},
        {"call", {MakeReal(5)}, nullptr, {}}, // a Number object, checked below
        {"call", {object_, MakeReal(1), MakeReal(2)}, object_.obj, {1, 2}},
        {"apply", {object_}, object_.obj, {}},
        {"apply", {object_, null}, object_.obj, {}},
        {"apply", {object_, arrayLike}, object_.obj, {7, 8}},
    };
    for (const auto& c : cases) {
        // Reset for each case, so the count of 1 below refers to this call alone.
        seen = {};
        Apply(target_, c.method, c.args);
        EXPECT_EQ(seen.calls, 1) << c.method;
        if (c.self) EXPECT_EQ(seen.self, c.self) << c.method << " with " << c.args.size();
        else EXPECT_STREQ(seen.self->className, "Number");
        EXPECT_EQ(seen.args, c.passed) << c.method << " with " << c.args.size();
    }
}

// Element getters of apply's array-like: "0" answers a new object nothing else holds, "1" runs a
// collection; the call must still get the object.
struct ApplyReads {
    TNObjectBase* fresh = nullptr;
    // The table id is kept beside the pointer because the pointer alone cannot tell whether the
    // object still lives.
    int freshId = -1;
    bool liveAtCall = false;
} applyReads;

// The object is not stored in any property or variable of the script; the globals here note it
// without keeping it alive.
void FreshObject(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    JS_NewStandardObject(result);
    applyReads.fresh = result.obj;
    applyReads.freshId = result.obj->tableId;
}
// Runs as the getter of a later element, so the collection falls between reading the first
// argument and making the call. It answers 1, which the array test below expects too.
void Collect(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    GarbageCollect();
    result = MakeReal(1);
}
// Looks the id up in the object table and compares pointers without following them, so the check
// itself does not touch a collected object.
void SeeFirst(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    applyReads.liveAtCall = argc == 2 && args[0].obj == applyReads.fresh &&
                            ObjectTable_Get(applyReads.freshId) == applyReads.fresh;
    result = MakeUndefined();
}

// The reads go in order: "0" makes the fresh object, "1" collects, then the target is called.
// apply has to hold on to the first answer in the meantime.
TEST_F(FunctionMethods, ApplyKeepsTheObjectsItReadWhileLaterGettersCollect) {
    applyReads = {};
    CScriptRef* target = JS_CreateBuiltinFunction(SeeFirst, 2, true);
    // The target is held by a C++ pointer, which the collector does not see by itself; the scope
    // roots it through the collection that apply sets off.
    const GCRootScope keepTarget(target);
    ScriptValue arrayLike;
    JS_NewStandardObject(arrayLike);
    JS_Put(arrayLike.obj, MakeReal(2), "length", false);
    const struct {
        const char* name;
        TRoutine getter;
    } getters[] = {{"0", FreshObject}, {"1", Collect}};
    for (const auto& [name, getter] : getters) {
        // An accessor property is defined by a pair object whose slot 0 holds the getter; the half
        // is marked VALUE_ACCESSOR and points to the function.
        TNObjectBase* pair = JS_NewAccessorPair();
        ScriptValue half = MakeKind(VALUE_ACCESSOR);
        half.obj = JS_CreateBuiltinFunction(getter, 0, false);
        *pair->GetSlot(0) = half;
        ASSERT_EQ(JS_DefineOwnProperty(arrayLike.obj, name, MakeObjectValue(pair), false), 1) << name;
    }
    // Rooting the list also keeps its two accessor pairs and their getters, which are reached
    // through it.
    const GCRootScope keepList(arrayLike.obj);
    Apply(target, "apply", {object_, arrayLike});
    EXPECT_TRUE(applyReads.liveAtCall);
}

// Uses real arrays and writes straight to their element stores, to set up states such as a hole
// exactly.
TEST_F(FunctionMethods, ApplyPassesAnArraysElementsAsItsReadsGiveThem) {
    // Plain elements are copied straight from the store; a hole or an accessor element leaves
    // the reads to the general path, whose answers the call must get all the same.
    const ScriptValue undefined = MakeUndefined();
    // In passed, -1 stands for undefined, as Record notes it. With a hole at index 1, {7, 0, 8}
    // must arrive as {7, -1, 8}: still three arguments, not two.
    const struct {
        const char* name;
        std::vector<ScriptValue> elements;
        int hole;           // an element deleted afterwards, or -1
        int accessor;       // an element made an accessor answering 1, or -1
        std::vector<double> passed;
    } cases[] = {
        {"plain", {MakeReal(7), MakeReal(8)}, -1, -1, {7, 8}},
        {"empty", {}, -1, -1, {}},
        {"an undefined element", {MakeReal(7), undefined}, -1, -1, {7, -1}},
        {"a hole", {MakeReal(7), MakeReal(0), MakeReal(8)}, 1, -1, {7, -1, 8}},
        {"an accessor", {MakeReal(7), MakeReal(0)}, -1, 1, {7, 1}},
    };
    for (const auto& c : cases) {
        ScriptValue made;
        TNObjectBase* array = JS_NewArray(made, 0);
        // Needed because the accessor case collects while apply is reading the elements.
        const GCRootScope keep(array);
        TNObjectBase* store = JS_ArrayStore(array);
        for (size_t i = 0; i < c.elements.size(); ++i)
            JS_ElementStoreSet(store, static_cast<uint32_t>(i), c.elements[i]);
        // Clearing the slot empties it but leaves the array's length, so the element is read as
        // undefined.
        if (c.hole >= 0) ClearValue(*store->GetSlot(c.hole));
        if (c.accessor >= 0) {
            TNObjectBase* pair = JS_NewAccessorPair();
            ScriptValue half = MakeKind(VALUE_ACCESSOR);
            // This getter collects before it answers 1, so the case also tests the array and the
            // arguments under a collection.
            half.obj = JS_CreateBuiltinFunction(Collect, 0, false);
            *pair->GetSlot(0) = half;
            // Replaces the placeholder 0 stored above with the accessor pair, so 7 and then the
            // getter's 1 are passed.
            JS_ElementStoreSet(store, static_cast<uint32_t>(c.accessor), MakeObjectValue(pair));
        }
        seen = {};
        Apply(target_, "apply", {object_, made});
        EXPECT_EQ(seen.calls, 1) << c.name;
        EXPECT_EQ(seen.self, object_.obj) << c.name;
        EXPECT_EQ(seen.args, c.passed) << c.name;
    }
}

TEST_F(FunctionMethods, LongArgumentListsReachTheCallWholeThroughApplyAndBoundCalls) {
    // A few arguments travel on the stack, longer lists on the heap: either way the call sees
    // them all in order, and a bound function's go ahead of the call's own.
    const struct {
        int count;
        int bound; // of count, how many the bound function holds
    } cases[] = {{1, 0}, {16, 0}, {17, 0}, {40, 0}, {16, 9}, {17, 16}, {17, 1}, {40, 20}};
    for (const auto& c : cases) {
        std::vector<double> expected;
        std::vector<ScriptValue> values;
        // Each value equals its position, so a lost, doubled or swapped argument shows up in the
        // comparison.
        for (int i = 0; i < c.count; ++i) {
            expected.push_back(i);
            values.push_back(MakeReal(i));
        }
        ScriptValue made;
        TNObjectBase* array = JS_NewArray(made, 0);
        const GCRootScope keep(array);
        for (int i = 0; i < c.count; ++i)
            JS_ElementStoreSet(JS_ArrayStore(array), static_cast<uint32_t>(i), values[static_cast<size_t>(i)]);
        seen = {};
        Apply(target_, "apply", {object_, made});
        EXPECT_EQ(seen.args, expected) << "apply of " << c.count;

        // bind takes this first and then the arguments to hold, here the first c.bound of the
        // values.
        std::vector<ScriptValue> bindArgs = {object_};
        bindArgs.insert(bindArgs.end(), values.begin(), values.begin() + c.bound);
        const ScriptValue bound = Apply(target_, "bind", bindArgs);
        const GCRootScope keepBound(bound.obj);
        seen = {};
        ScriptValue result = MakeUndefined();
        // Passes the values that were not bound. For {40, 20} the function holds 0 to 19 and the
        // call brings 20 to 39. The null this must lose to the bound one.
        JS_CallValue(nullptr, result, bound, c.count - c.bound, values.data() + c.bound);
        EXPECT_EQ(seen.self, object_.obj) << c.bound << " bound of " << c.count;
        EXPECT_EQ(seen.args, expected) << c.bound << " bound of " << c.count;
    }
}

// Each misuse must raise its own error, and none may reach the target.
TEST_F(FunctionMethods, MisuseRaisesItsErrors) {
    ScriptValue huge;
    JS_NewStandardObject(huge);
    // 4e9 is below 4294967296 and so still fits 32 bits unsigned, yet apply must refuse to build a
    // list that long.
    JS_Put(huge.obj, MakeReal(4e9), "length", false);
    const struct {
        TNObjectBase* self;
        const char* method;
        std::vector<ScriptValue> args;
        const char* message;
    } cases[] = {
        {target_, "apply", {object_, MakeReal(5)}, "TypeError: Second argument to Function.prototype.apply is not an object"},
        {target_, "apply", {object_, huge}, "RangeError: NoMessage"},
        {object_.obj, "call", {}, "TypeError: Using Function.prototype.call on a non-callable object"},
        {object_.obj, "apply", {}, "TypeError: Using Function.prototype.apply on a non-callable object"},
        {object_.obj, "bind", {}, "TypeError: Using Function.prototype.bind on a non-callable object"},
        {object_.obj, "toString", {}, "TypeError: NoMessage"},
    };
    for (const auto& c : cases) {
        // A capture per case, so the message examined comes from this call and not an earlier one.
        ErrorCapture errors;
        Apply(c.self, c.method, c.args);
        EXPECT_NE(errors.LastMessage().find(c.message), std::string::npos) << errors.LastMessage();
    }
    // The refusals happen before the call: Record has not run since SetUp cleared the count.
    EXPECT_EQ(seen.calls, 0);
}

// Calls a bound function in several ways: directly, through call, bound again and as a
// constructor. The held arguments must come first each time.
TEST_F(FunctionMethods, BoundFunctionsPrependTheirArgumentsEverywhere) {
    // The length is the target's 3 less the bound arguments, but not below 0: 3 - 2 gives 1, while
    // 3 - 5 gives 0.
    for (const auto& [extra, length] : {std::pair{2, 1.0}, std::pair{5, 0.0}}) {
        std::vector<ScriptValue> args{object_};
        for (int i = 0; i < extra; ++i)
            args.push_back(MakeReal(10 + i));
        const ScriptValue bound = Apply(target_, "bind", args);
        ASSERT_NE(JS_FunctionOf(bound), nullptr);
        EXPECT_EQ(Get(bound.obj, "length").real, length);
    }
    const ScriptValue bound = Apply(target_, "bind", {object_, MakeReal(5)});
    ScriptValue own = MakeReal(6);
    ScriptValue result = MakeUndefined();
    JS_Call(Variable_GlobalObject(), result, JS_FunctionOf(bound), 1, &own); // the bound this wins
    EXPECT_EQ(seen.self, object_.obj);
    EXPECT_EQ(seen.args, (std::vector<double>{5, 6}));
    // call's null this has no effect on a function already bound, and its 7 follows the held 5.
    // The result 2 is the argument count Record answers.
    ScriptValue throughCall = Apply(bound.obj, "call", {MakeKind(VALUE_NULL), MakeReal(7)});
    EXPECT_EQ(throughCall.real, 2);
    EXPECT_EQ(seen.args, (std::vector<double>{5, 7}));
    EXPECT_EQ(seen.self, object_.obj);
    // A bound bound function: both bound runs, in order.
    const ScriptValue twice = Apply(bound.obj, "bind", {MakeKind(VALUE_NULL), MakeReal(8)});
    // The outer function adds its 8 and calls the inner one, which puts its 5 in front, so the
    // target sees 5, 8.
    JS_Call(nullptr, result, JS_FunctionOf(twice), 0, nullptr);
    EXPECT_EQ(seen.args, (std::vector<double>{5, 8}));
    ErrorCapture errors;
    ScriptValue text = MakeUndefined();
    // Merely reading caller on a bound function raises the error, as no call is made here.
    JS_Get(bound.obj, &text, "caller");
    EXPECT_NE(errors.LastMessage().find("TypeError: NoMessage"), std::string::npos);
    ScriptValue made = MakeUndefined();
    // The hook is given the bound function itself as self, from which it can find the target to
    // construct with.
    JS_FunctionOf(bound)->constructHook(made, Instance_AsSelf(bound.obj), nullptr, 0, nullptr);
    EXPECT_EQ(made.Kind(), VALUE_OBJECT); // the target's construct hook made it
}

// Looks at the text of a native function and at the Function constructor and its prototype.
TEST_F(FunctionMethods, ToStringAndTheConstructor) {
    ScriptValue text = Apply(target_, "toString", {});
    const std::string shown = TextOf(text);
    FreeValue(text);
    // An address follows the 0x and varies from run to run, so the start and the last five
    // characters are checked and the middle is left open.
    EXPECT_EQ(shown.rfind("function 0x", 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 5), "() {}");
    CScriptRef* constructor = JS_FunctionOf(Get(Variable_GlobalObject(), "Function"));
    ASSERT_NE(constructor, nullptr);
    // 42 is a marker: it can still be there afterwards if neither the call nor the construct hook
    // writes a result.
    ScriptValue result = MakeReal(42);
    JS_Call(nullptr, result, constructor, 0, nullptr);
    constructor->constructHook(result, Instance_AsSelf(constructor), nullptr, 0, nullptr);
    EXPECT_EQ(result.real, 42); // nothing is compiled: the result stays as passed
    TNObjectBase* prototype = Get(constructor, "prototype").obj;
    EXPECT_STREQ(prototype->className, "[[Function]]");
    EXPECT_EQ(Get(prototype, "constructor").obj, constructor);
    EXPECT_EQ(Get(Get(prototype, "call").obj, "length").real, 1);
}

// Compares exact texts for numbers in various radixes and formats, then the messages for arguments
// just out of range.
TEST_F(StandardObjects, NumberMethodsFormatTheirTexts) {
    const ScriptValue undefined = MakeUndefined();
    // The radix counts when it is the sole argument: toString(16, 0) on 255 gives "255". A
    // negative number is its sign and then the digits of its size, so -255 in binary is -11111111.
    // toFixed(2) on 1.005 gives "1.00", since the nearest double lies just below 1.005, and 2.5
    // with no digits gives "2". From 1e21 on, toFixed falls back to the exponent form.
    const struct {
        double x;
        const char* method;
        std::vector<ScriptValue> args;
        const char* expected;
    } cases[] = {
        {255, "toString", {MakeReal(16)}, "ff"},         {-255, "toString", {MakeReal(2)}, "-11111111"},
        {0.5, "toString", {MakeReal(2)}, "0.1"},         {255, "toString", {MakeReal(10)}, "255"},
        {255, "toString", {}, "255"},                    {255, "toString", {undefined}, "255"},
        {255, "toString", {MakeReal(16), MakeReal(0)}, "255"}, {kInf, "toString", {MakeReal(16)}, "Infinity"},
        {NAN, "toString", {MakeReal(16)}, "NaN"},        {-0.5, "toString", {MakeReal(2)}, "-0.1"},
        {0.1, "toString", {MakeReal(3)}, "0.0022002200220022002200220022002201000021002100001101"},
        {1.005, "toFixed", {MakeReal(2)}, "1.00"},       {1e21, "toFixed", {MakeReal(2)}, "1e+21"},
        {-1e21, "toFixed", {MakeReal(2)}, "-1e+21"},     {2.5, "toFixed", {}, "2"},
        {3.14159, "toFixed", {MakeReal(0)}, "3"},        {12345, "toExponential", {}, "1.23450e+04"},
        {12345, "toExponential", {MakeReal(1)}, "1.2e+04"}, {123, "toPrecision", {MakeReal(5)}, "123.00"},
        {123, "toPrecision", {MakeReal(2)}, "1.2e+02"},  {123, "toPrecision", {}, "123"},
        {-1.5, "toPrecision", {MakeReal(4)}, "-1.5"},  {0.5, "toLocaleString", {}, "0.5"},
    };
    for (const auto& c : cases) {
        // The methods are looked up on an object, so the number is wrapped first and the wrapper
        // is also the this.
        ScriptValue wrapper = MakeUndefined();
        ASSERT_EQ(F_JS_ToObject(wrapper, MakeReal(c.x)), 0);
        ScriptValue text = Call(wrapper.obj, c.method, c.args);
        EXPECT_EQ(TextOf(text), c.expected) << c.x << "." << c.method;
        FreeValue(text);
    }
    // The arguments lie one step outside a limit: radix 1 and 37 around 2 to 36, 21 digits above
    // 20, -1 and 0 below the lower ends.
    const struct {
        double x;
        const char* method;
        double argument;
        const char* message;
    } refusals[] = {
        {1, "toString", 1, "RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive."},
        {1, "toString", 37, "RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive."},
        {1, "toFixed", 21, "RangeError: Number.prototype.toFixed fraction digits should be >= 1 and <= 20"},
        {1, "toExponential", -1, "RangeError: Number.prototype.toExponential fraction digits should be >= 1 and <= 20"},
        {1, "toPrecision", 0, "RangeError: Number.prototype.toPrecision fraction digits should be > 1 and <= 20"},
    };
    for (const auto& r : refusals) {
        ScriptValue wrapper = MakeUndefined();
        F_JS_ToObject(wrapper, MakeReal(r.x));
        ErrorCapture errors;
        ScriptValue argument = MakeReal(r.argument);
        ScriptValue result = MakeUndefined();
        JS_CallValue(wrapper.obj, result, Get(wrapper.obj, r.method), 1, &argument);
        EXPECT_NE(errors.LastMessage().find(r.message), std::string::npos) << r.method << ": " << errors.LastMessage();
    }
}

// Checks Number as a function, its constants, the wrapper it constructs and its methods on an
// object of another class.
TEST_F(StandardObjects, NumberConvertsWrapsAndHoldsItsConstants) {
    TNObjectBase* global = Variable_GlobalObject();
    // The text goes through the string-to-number conversion, which takes hexadecimal: 0x1A is 16 +
    // 10 = 26.
    ScriptValue hex = MakeString("0x1A");
    EXPECT_EQ(Call(global, "Number", {hex}).real, 26);
    FreeValue(hex);
    const ScriptValue none = Call(global, "Number");
    // Same also checks the sign, so Number() must give 0 and not -0.
    EXPECT_TRUE(Same(none.real, 0));
    CScriptRef* constructor = JS_FunctionOf(Get(global, "Number"));
    ASSERT_NE(constructor, nullptr);
    // Bit pattern 1 is the smallest positive double, a denormal; std::numeric_limits::min would be
    // the smallest normal one, which is much larger.
    EXPECT_EQ(std::bit_cast<uint64_t>(Get(constructor, "MIN_VALUE").real), 1u);
    EXPECT_EQ(Get(constructor, "MAX_VALUE").real, std::numeric_limits<double>::max());
    // NaN differs from itself under ==, so the bits are compared, which also pins down the exact
    // pattern.
    EXPECT_EQ(std::bit_cast<uint64_t>(Get(constructor, "NaN").real), kJSNaNBits);
    EXPECT_EQ(Get(constructor, "NEGATIVE_INFINITY").real, -kInf);
    ScriptValue five = MakeReal(5);
    ScriptValue wrapper = MakeUndefined();
    constructor->constructHook(wrapper, nullptr, nullptr, 1, &five);
    ASSERT_EQ(wrapper.Kind(), VALUE_OBJECT);
    EXPECT_EQ(Call(wrapper.obj, "valueOf").real, 5);
    TNObjectBase* prototype = Get(constructor, "prototype").obj;
    // Number's prototype is itself a Number object and holds 0.
    EXPECT_EQ(Call(prototype, "valueOf").real, 0);
    ScriptValue plain;
    JS_NewStandardObject(plain);
    ErrorCapture errors;
    ScriptValue result = MakeUndefined();
    JS_CallValue(plain.obj, result, Get(prototype, "toString"), 0, nullptr);
    EXPECT_NE(errors.LastMessage().find(
                  "TypeError: Cannot use Number.prototype.toString on an object which is not of type Number."),
              std::string::npos);
    // Unlike toString, valueOf gives no text of its own. The same capture serves both calls, as
    // LastMessage moves on to the newer error.
    JS_CallValue(plain.obj, result, Get(prototype, "valueOf"), 0, nullptr);
    EXPECT_NE(errors.LastMessage().find("TypeError: NoMessage"), std::string::npos);
}

} // namespace
