// Math and Boolean from C++ through the global object: the constants and their attributes, the
// functions' edge cases (pow's special cases, round by halves to even, max and min of nothing and
// of NaN, random below 1), and the Boolean conversion, wrapper and methods with their messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Variable/Variable_Global.h"
#include "support/ErrorCapture.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

constexpr double kInf = HUGE_VAL;

class StandardObjects : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world_.Load()); }

    static ScriptValue Get(TNObjectBase* object, const char* name) {
        ScriptValue out = MakeUndefined();
        JS_Get(object, &out, name);
        return out;
    }
    static TNObjectBase* Global(const char* name) { return Get(Variable_GlobalObject(), name).obj; }
    // object.name(args) with object as this.
    static ScriptValue Call(TNObjectBase* object, const char* name, std::vector<ScriptValue> args = {}) {
        ScriptValue result = MakeUndefined();
        EXPECT_EQ(JS_CallValue(object, result, Get(object, name), static_cast<int>(args.size()), args.data()), 0)
            << name;
        return result;
    }
    static bool Same(double a, double b) {
        return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
    }

    ScriptObjectWorld world_;
};

TEST_F(StandardObjects, MathFunctionsAnswerTheirEdgeCases) {
    TNObjectBase* math = Global("Math");
    ASSERT_NE(math, nullptr);
    EXPECT_STREQ(math->className, "Math");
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
    ScriptValue text = MakeString("4");
    EXPECT_EQ(Call(math, "sqrt", {text}).real, 2); // through ToNumber
    FreeValue(text);
}

TEST_F(StandardObjects, MathConstantsAreFixedAndRandomStaysBelowOne) {
    TNObjectBase* math = Global("Math");
    ScriptValue pi = MakeUndefined();
    JS_GetOwnProperty(math, &pi, "PI");
    EXPECT_EQ(pi.real, 3.141592653589793);
    EXPECT_EQ(pi.flags, 0u);
    JS_Put(math, MakeReal(3), "PI", false);
    EXPECT_EQ(Get(math, "PI").real, 3.141592653589793);
    ScriptValue max = MakeUndefined();
    JS_GetOwnProperty(math, &max, "max");
    EXPECT_EQ(max.flags, 0u);
    EXPECT_EQ(Get(max.obj, "length").real, 0);
    double highest = 0;
    for (int i = 0; i < 70000; ++i) { // more draws than the generator has values
        const double r = Call(math, "random").real;
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1);
        highest = std::max(highest, r);
    }
    EXPECT_EQ(highest, 32767 / 32768.0);
}

TEST_F(StandardObjects, BooleanConvertsWrapsAndRefusesOtherObjects) {
    TNObjectBase* global = Variable_GlobalObject();
    ScriptValue empty = MakeString("");
    ScriptValue zero = MakeString("0");
    ScriptValue plain;
    JS_NewStandardObject(plain);
    const struct {
        std::vector<ScriptValue> args;
        bool expected;
    } calls[] = {{{}, false},           {{MakeReal(0)}, false}, {{empty}, false}, {{MakeReal(NAN)}, false},
                 {{MakeKind(VALUE_NULL)}, false}, {{zero}, true},     {{plain}, true}};
    for (const auto& c : calls) {
        const ScriptValue answer = Call(global, "Boolean", c.args);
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
    constructor->constructHook(wrapper, nullptr, nullptr, 1, &falseValue);
    ASSERT_EQ(wrapper.Kind(), VALUE_OBJECT);
    EXPECT_TRUE(JS_ToBoolean(wrapper));
    EXPECT_EQ(Call(wrapper.obj, "valueOf").real, 0);
    ScriptValue text = Call(wrapper.obj, "toString");
    EXPECT_EQ(TextOf(text), "false");
    FreeValue(text);
    TNObjectBase* prototype = Get(constructor, "prototype").obj;
    text = Call(prototype, "toString");
    EXPECT_EQ(TextOf(text), "false");
    FreeValue(text);

    ScriptValue object = MakeUndefined();
    EXPECT_EQ(F_JS_ToObject(object, MakeBool(true)), 0);
    ASSERT_EQ(object.Kind(), VALUE_OBJECT);
    EXPECT_STREQ(object.obj->className, "Boolean");
    EXPECT_EQ(Call(object.obj, "valueOf").real, 1);

    ErrorCapture errors;
    ScriptValue result = MakeUndefined();
    JS_CallValue(plain.obj, result, Get(prototype, "valueOf"), 0, nullptr);
    EXPECT_NE(errors.LastMessage().find("TypeError: Boolean.valueOf : object is not a Boolean"), std::string::npos);
    JS_CallValue(plain.obj, result, Get(prototype, "toString"), 0, nullptr);
    EXPECT_NE(errors.LastMessage().find("TypeError: Boolean.toString : object is not a Boolean"), std::string::npos);
}

} // namespace
