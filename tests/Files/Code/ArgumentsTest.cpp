#include "Files/Code/Code_Arguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/ErrorCapture.h"

namespace {

using tarn::test::ErrorCapture;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(BuiltinArguments, StringReaderFormatsNumbersAndRejectsArrays) {
    ErrorCapture errors;
    const CurrentBuiltinScope builtin("string_upper");
    ScopedValue array;
    Array_SetValue(*array, MakeReal(1), 0);
    ScriptValue args[3] = {MakeUndefined(), MakeUndefined(), MakeReal(3)};
    {
        const ArgumentText text(args, 2);
        EXPECT_STREQ(text.Get(), "3");
    }
    args[2] = *array;
    EXPECT_EQ(GetArgString(args, 2), nullptr);
    EXPECT_EQ(errors.LastMessage(),
              "string_upper argument 3 incorrect type (array) expecting a String (TNGS)");

    ScopedValue s(MakeString("own"));
    args[0] = *s;
    EXPECT_EQ(GetArgString(args, 0), s->str->text); // a string argument gives its own text
    args[1] = MakeInt64(-5);
    const ArgumentText text(args, 1);
    EXPECT_STREQ(text.Get(), "-5");
}

TEST(BuiltinArguments, NumberReaders) {
    ErrorCapture errors;
    ScopedValue hex(MakeString("0x1A")), spaced(MakeString(" \t12.5\n")), junk(MakeString("12abc"));
    const struct {
        ScriptValue arg;
        double real;
        int32_t i32;
        uint32_t u32;
        int64_t i64;
    } cases[] = {
        {MakeReal(-2.7), -2.7, -2, 4294967294u, -2},
        {MakeReal(-1), -1, -1, 4294967295u, -1},
        {MakeReal(kNaN), 0, 0, 0, 0},
        {MakeReal(kInf), 0, 0, 0, 0},
        {MakeReal(-kInf), 0, 0, 0, 0},
        {MakeReal(3e9), 3e9, INT32_MIN, 3000000000u, 3000000000LL},
        {MakeReal(1e300), 1e300, INT32_MIN, 0, INT64_MIN},
        {MakeBool(true), 1, 1, 1, 1},
        {MakeInt32(-9), -9, -9, 4294967287u, -9},
        {MakeInt64(0x1'0000'0007), 4294967303.0, 7, 7, 0x1'0000'0007},
        {*hex, 26, 26, 26, 26},
        {*spaced, 12.5, 12, 12, 12},
    };
    for (const auto& c : cases) {
        const ScriptValue args[1] = {c.arg};
        EXPECT_EQ(GetArgReal(args, 0), c.real) << ValueKindName(c.arg);
        EXPECT_EQ(GetArgInt32(args, 0), c.i32) << c.real;
        EXPECT_EQ(GetArgUInt32(args, 0), c.u32) << c.real;
        EXPECT_EQ(GetArgInt64(args, 0), c.i64) << c.real;
    }
    const ScriptValue junkArg[1] = {*junk};
    EXPECT_TRUE(std::isnan(GetArgReal(junkArg, 0))); // the reader passes the conversion's NaN on
    EXPECT_EQ(GetArgInt32(junkArg, 0), 0);           // and the integer readers read it as 0
    const ScriptValue floatArg[1] = {MakeReal(0.1)};
    EXPECT_EQ(GetArgFloat(floatArg, 0), 0.1f);
    EXPECT_EQ(errors.Count(), 0);
}

// At the edges of the int range: a real strictly inside truncates toward zero, a finite one
// outside reads as the smallest int, NaN and the infinities as 0.
TEST(BuiltinArguments, TheIntReaderAtTheEdgesOfItsRange) {
    const struct {
        double real;
        int32_t i32;
    } cases[] = {
        {2147483647.0, 2147483647},  {2147483647.99, 2147483647}, {2147483648.0, INT32_MIN},
        {-2147483648.0, INT32_MIN},  {-2147483648.9, INT32_MIN},  {-2147483649.0, INT32_MIN},
        {-2147483647.5, -2147483647}, {-0.0, 0},                  {0.999, 0},
        {-0.999, 0},                 {-3e9, INT32_MIN},           {1e-300, 0},
        {kNaN, 0},                   {-kNaN, 0},                  {kInf, 0},
    };
    for (const auto& c : cases) {
        const ScriptValue args[1] = {MakeReal(c.real)};
        EXPECT_EQ(GetArgInt32(args, 0), c.i32) << c.real;
    }
}

TEST(BuiltinArguments, BoolAndPointerReaders) {
    ErrorCapture errors;
    const CurrentBuiltinScope builtin("instance_exists");
    const ScriptValue args[] = {MakeReal(0.5), MakeReal(0.500001), MakeBool(true), MakeInt32(0),
                                MakeInt64(2)};
    EXPECT_FALSE(GetArgBool(args, 0));
    EXPECT_TRUE(GetArgBool(args, 1));
    EXPECT_TRUE(GetArgBool(args, 2));
    EXPECT_FALSE(GetArgBool(args, 3));
    EXPECT_TRUE(GetArgBool(args, 4));
    ScopedValue s(MakeString("1"));
    const ScriptValue text[1] = {*s};
    EXPECT_FALSE(GetArgBool(text, 0));
    EXPECT_EQ(errors.LastMessage(),
              "instance_exists argument 1 incorrect type (string) expecting a Number (TNGB)");

    int target = 0;
    ScriptValue pointer = MakeKind(VALUE_PTR);
    pointer.ptr = &target;
    const ScriptValue ptrArgs[] = {MakeReal(2.7), pointer, MakeInt64(0x1'0000'0000), MakeBool(true)};
    EXPECT_EQ(GetArgPtrOrNumber(ptrArgs, 0), 2);
    EXPECT_EQ(GetArgPtrOrNumber(ptrArgs, 1), reinterpret_cast<intptr_t>(&target));
    EXPECT_EQ(GetArgPtrOrNumber(ptrArgs, 2), 0x1'0000'0000); // pointers are full width
    EXPECT_EQ(GetArgPtrOrNumber(ptrArgs, 3), -1);
    EXPECT_EQ(errors.LastMessage(),
              "instance_exists argument 4 incorrect type (bool) expecting a Number or Pointer");
}

TEST(BuiltinArguments, UnacceptedKindsRaiseAndGiveTheFallback) {
    ErrorCapture errors;
    const CurrentBuiltinScope builtin("draw_text");
    const ScriptValue args[] = {MakeUndefined(), MakeKind(VALUE_UNSET), MakeKind(VALUE_PTR)};
    EXPECT_EQ(GetArgReal(args, 0), 0);
    EXPECT_EQ(errors.LastMessage(),
              "draw_text argument 1 incorrect type (undefined) expecting a Number (TNGR)");
    EXPECT_EQ(GetArgFloat(args, 1), 0);
    EXPECT_EQ(errors.LastMessage(), "draw_text argument 2 incorrect type (unset) expecting a Number (TNGF)");
    EXPECT_EQ(GetArgInt32(args, 2), 0);
    EXPECT_EQ(errors.LastMessage(), "draw_text argument 3 incorrect type (ptr) expecting a Number (TNGI32)");
    EXPECT_EQ(GetArgUInt32(args, 0), 0u);
    EXPECT_EQ(errors.LastMessage(),
              "draw_text argument 1 incorrect type (undefined) expecting a Number (TNGU32)");
    EXPECT_EQ(GetArgInt64(args, 0), 0);
    EXPECT_EQ(errors.LastMessage(), "draw_text argument 1 incorrect type (undefined) expecting a Number");
    EXPECT_EQ(GetArgString(args, 0), nullptr);
    EXPECT_EQ(errors.Count(), 6);
}

TEST(BuiltinArguments, NestedCallsNameTheInnermostBuiltin) {
    EXPECT_EQ(Code_CurrentBuiltinName(), nullptr);
    {
        const CurrentBuiltinScope outer("script_execute");
        {
            const CurrentBuiltinScope inner("show_debug_message");
            EXPECT_STREQ(Code_CurrentBuiltinName(), "show_debug_message");
        }
        EXPECT_STREQ(Code_CurrentBuiltinName(), "script_execute");
    }
    EXPECT_EQ(Code_CurrentBuiltinName(), nullptr);
}

TEST(BuiltinArguments, StringNumberConversion) {
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"42", 42},
        {" -1.5e2 ", -150},
        {"0x1A", 26},
        {"0XfF", 255},
        {"0xFFFFFFFF", -1},
        {"0x123456789", 0x23456789},
        {"Infinity", kInf},
        {"-Infinity", -kInf},
        {"+Infinity ", kInf},
        {".5", 0.5},
        {nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToNumber(c.text), c.number) << (c.text ? c.text : "null");
    for (const char* text : {"0x", "0xg", "abc", "12abc", "1 2", ".", "Infinityx"})
        EXPECT_TRUE(std::isnan(StringToNumber(text))) << text;
}

} // namespace
