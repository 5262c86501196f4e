// The ES5 conversions and comparisons: tables of texts to numbers and numbers to texts, the integer
// conversions, ToBoolean, ToPrimitive through valueOf and toString with its codes 1 and 2, ToObject,
// the relational, loose and strict comparisons, and the round trip of a million doubles.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "support/ErrorCapture.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Fails the calling test through the code check if the conversion does not return 0. The
// characters are copied into a std::string before FreeValue releases the text, so the returned
// string does not depend on the freed value.
std::string Text(const ScriptValue& value) {
    ScriptValue text = MakeUndefined();
    EXPECT_EQ(JS_ToString(text, value), 0);
    std::string out = TextOf(text);
    FreeValue(text);
    return out;
}

// Reads the result straight from the real field, so it relies on JS_ToNumber leaving a real
// whatever the kind of the input.
double Number(const ScriptValue& value) {
    ScriptValue number = MakeUndefined();
    EXPECT_EQ(JS_ToNumber(number, value), 0);
    return number.real;
}

// A plain == would reject NaN against NaN and accept 0.0 against -0.0. Here two NaNs match
// whatever their bits, and the sign of zero counts, so Same(0.0, -0.0) is false.
bool Same(double a, double b) {
    return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
}

TEST(Conversion, TextsBecomeNumbersByTheLiteralRulesNotByStrtod) {
    // Hexadecimal texts wrap to a signed 32-bit number: 0xFFFFFFFF gives -1 and 0x100000000 gives
    // 0. They take no sign, so -0x10 is NaN. The spaces U+00A0 and U+3000 are trimmed, while
    // U+0085 is not and makes the text NaN. The literals are split after an escape because a hex
    // escape would otherwise swallow the digit that follows it.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},          {"  ", 0},          {" 42 ", 42},        {"\xC2\xA0" "7\xE3\x80\x80", 7},
        {"0x1F", 31},     {"0X1f", 31},       {"0xG", NAN},        {"0x", NAN},
        {"0xFFFFFFFF", -1}, {"0x100000000", 0}, {"0x1F ", 31},      {"-0x10", NAN},
        {"Infinity", kInf}, {"+Infinity", kInf}, {"-Infinity", -kInf}, {"Inf", NAN},
        {"-inf", NAN},    {"nan", NAN},       {"12abc", NAN},      {"1X5", NAN},
        {"1.5e3", 1500},  {".5", 0.5},        {"5.", 5},           {"+.5e1", 5},
        {"-0", -0.0},     {"1e", NAN},        {"+", NAN},          {".", NAN},
        {"1e400", kInf},  {"-1e400", -kInf},  {"1e-400", 0},       {"0.1", 0.1},
        {"1,5", NAN},     {"\xC2\x85" "1", NAN},
    };
    for (const auto& c : cases) {
        ScriptValue text = MakeString(c.text);
        EXPECT_TRUE(Same(Number(text), c.expected)) << "'" << c.text << "' gave " << Number(text);
        FreeValue(text);
    }
}

TEST(Conversion, OtherKindsBecomeNumbers) {
    EXPECT_TRUE(std::isnan(Number(MakeUndefined())));
    // isnan accepts any NaN, so the bits are compared too: undefined must give exactly the
    // kJSNaNBits pattern.
    EXPECT_EQ(std::bit_cast<uint64_t>(Number(MakeUndefined())), kJSNaNBits);
    EXPECT_EQ(Number(MakeKind(VALUE_NULL)), 0);
    EXPECT_EQ(Number(MakeBool(true)), 1);
    EXPECT_EQ(Number(MakeInt32(-3)), -3);
    // 2 to the 40th does not fit in 32 bits, so a conversion that narrowed the value on the way
    // would fail here.
    EXPECT_EQ(Number(MakeInt64(1LL << 40)), 1099511627776.0);
}

TEST(Conversion, NumbersBecomeTextsByTheRunnersThresholds) {
    // The switch to an exponent depends on the count of significant digits as well as on size.
    // 1e21 would need 21 padding zeros and gets an exponent, while 1.5e21 needs 20 and is written
    // out. With 17 digits the same limit falls between e36 (20 zeros) and e37 (21 zeros). At the
    // small end, 0.000001 stays plain and 1e-7 does not.
    const struct {
        double number;
        const char* expected;
    } cases[] = {
        {0.000001, "0.000001"}, {1e-7, "1e-7"},      {1e21, "1e+21"},
        {1.5e21, "1500000000000000000000"},          {1234.5, "1234.5"},
        {-0.0, "0"},            {NAN, "NaN"},        {kInf, "Infinity"},
        {-kInf, "-Infinity"},   {0.1, "0.1"},        {-1.5e-7, "-1.5e-7"},
        {123456789012345680000.0, "123456789012345680000"}, {1.2345678901234567e36, "1234567890123456700000000000000000000"},
        {1.2345678901234568e37, "1.2345678901234568e+37"},
        {5e-324, "5e-324"},     {1.7976931348623157e308, "1.7976931348623157e+308"},
        {100, "100"},           {-42, "-42"},        {0.5, "0.5"}, {1.0 / 3, "0.3333333333333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(MakeReal(c.number)), c.expected) << c.number;
    EXPECT_EQ(Text(MakeInt32(5)), "5");
    EXPECT_EQ(Text(MakeBool(false)), "false");
    EXPECT_EQ(Text(MakeKind(VALUE_NULL)), "null");
    EXPECT_EQ(Text(MakeUndefined()), "undefined");
    // Even a kind without a text of its own converts with code 0, which Text checks, and yields
    // this placeholder.
    EXPECT_EQ(Text(MakeKind(VALUE_UNSET)), "[[unknown]]");
}

TEST(Conversion, AMillionDoublesComeBackBitForBit) {
    // The fixed seed gives the same sequence on every run, so a failing number can be reproduced.
    std::mt19937_64 random(2101988);
    char text[kJSNumberTextSize];
    for (int i = 0; i < 1000000; ++i) {
        double x;
        // Random bits cover the whole range of exponents, subnormals included, but also form
        // infinities and NaNs, which are drawn again.
        do
            x = std::bit_cast<double>(random());
        while (!std::isfinite(x));
        JS_NumberToText(x, text);
        const double back = JS_StringToNumber(text);
        // Negative zero is written as "0" and so comes back as positive zero. x == 0 holds for
        // both zeros, and the expected value is then 0.0. ASSERT stops at the first mismatch
        // instead of reporting up to a million.
        ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(x == 0 ? 0.0 : x)) << text;
    }
}

TEST(Conversion, IntegerConversionsTruncateAndWrap) {
    // The fraction is dropped first, then the integer is taken modulo the width. -1.5 becomes -1,
    // which is 4294967295 in 32 bits and 65535 in 16. 2147483648 is one past the largest int32 and
    // wraps to -2147483648. 65537.9 becomes 65537, which leaves 1 in 16 bits.
    const struct {
        double number;
        double int32, uint32, uint16;
    } cases[] = {
        {2147483648.0, -2147483648.0, 2147483648.0, 0},
        {4294967295.0, -1, 4294967295.0, 65535},
        {-1.5, -1, 4294967295.0, 65535},
        {-1, -1, 4294967295.0, 65535},
        {18446744073709551616.0, 0, 0, 0}, // 2^64
        {NAN, 0, 0, 0},
        {kInf, 0, 0, 0},
        {65537.9, 65537, 65537, 1},
    };
    for (const auto& c : cases) {
        ScriptValue out = MakeUndefined();
        EXPECT_EQ(JS_ToInt32(out, MakeReal(c.number)), 0);
        // The results are read as reals even for the integer conversions, which is why the table
        // holds its expected values as doubles.
        EXPECT_EQ(out.real, c.int32) << c.number;
        EXPECT_EQ(JS_ToUint32(out, MakeReal(c.number)), 0);
        EXPECT_EQ(out.real, c.uint32) << c.number;
        JS_ToUint16(out, MakeReal(c.number));
        EXPECT_EQ(out.real, c.uint16) << c.number;
    }
    // JS_ToInteger returns its number directly and only truncates toward zero: infinity passes
    // through, where the fixed-width conversions give 0.
    EXPECT_EQ(JS_ToInteger(MakeReal(-2.7)), -2);
    EXPECT_EQ(JS_ToInteger(MakeReal(NAN)), 0);
    EXPECT_EQ(JS_ToInteger(MakeReal(-kInf)), -kInf);
}

class ConversionWorld : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs on a world
    // that did not load. Each test gets a fresh fixture and therefore its own world.
    void SetUp() override { ASSERT_TRUE(world_.Load()); }

    // An object whose valueOf and toString are natives (null: absent).
    static ScriptValue ObjectWith(TRoutine valueOf, TRoutine toString) {
        ScriptValue value;
        TNObjectBase* object = JS_NewStandardObject(value);
        if (valueOf) object->AddObject("valueOf", JS_CreateBuiltinFunction(valueOf, 0, false), 7);
        if (toString) object->AddObject("toString", JS_CreateBuiltinFunction(toString, 0, false), 7);
        return value;
    }
    static void Seven(ScriptValue& r, CInstance*, CInstance*, int, ScriptValue*) { r = MakeReal(7); }
    static void Word(ScriptValue& r, CInstance*, CInstance*, int, ScriptValue*) { r = MakeString("word"); }
    // Hands back the object it was called on, which arrives as the self pointer and is cast back.
    // As the result is an object and not a primitive, it serves to make a conversion fail.
    static void Itself(ScriptValue& r, CInstance* self, CInstance*, int, ScriptValue*) {
        r = MakeObjectValue(reinterpret_cast<TNObjectBase*>(self));
    }

    ScriptObjectWorld world_;
};

TEST_F(ConversionWorld, DefaultValueTriesTheHintsOrderAndGivesItsCodes) {
    const ScriptValue both = ObjectWith(Seven, Word);
    ScriptValue out = MakeUndefined();
    // With both methods present the answer shows which was tried first: 7 can only come from
    // valueOf and "word" only from toString.
    EXPECT_EQ(F_JS_ToPrimitive(out, both, kJSHintNumber), 0);
    EXPECT_EQ(out.real, 7);
    EXPECT_EQ(F_JS_ToPrimitive(out, both, kJSHintString), 0);
    EXPECT_EQ(TextOf(out), "word");
    FreeValue(out);
    EXPECT_EQ(Text(both), "word");
    EXPECT_EQ(Number(both), 7);
    // toString runs but gives an object, so no primitive is found and the code is 1 instead of 0.
    EXPECT_EQ(F_JS_ToPrimitive(out, ObjectWith(nullptr, Itself), kJSHintString), 1);
    // A Date without a hint goes to toString first.
    ScriptValue date = ObjectWith(Seven, Word);
    // The class name alone makes this object count as a Date.
    date.obj->className = "Date";
    EXPECT_EQ(F_JS_ToPrimitive(out, date, 99), 0);
    EXPECT_EQ(TextOf(out), "word");
    FreeValue(out);
}

TEST_F(ConversionWorld, ToBooleanAndToObjectTables) {
    ScriptValue empty = MakeString("");
    ScriptValue zero = MakeString("0");
    EXPECT_FALSE(JS_ToBoolean(empty));
    // A text is true when it has characters, not by its numeric value: "0" is true although it
    // converts to 0.
    EXPECT_TRUE(JS_ToBoolean(zero));
    FreeValue(empty);
    FreeValue(zero);
    EXPECT_FALSE(JS_ToBoolean(MakeReal(NAN)));
    EXPECT_FALSE(JS_ToBoolean(MakeReal(-0.0)));
    EXPECT_FALSE(JS_ToBoolean(MakeInt32(0)));
    EXPECT_TRUE(JS_ToBoolean(MakeInt64(-1)));
    EXPECT_FALSE(JS_ToBoolean(MakeKind(VALUE_NULL)));
    EXPECT_FALSE(JS_ToBoolean(MakeUndefined()));
    const ScriptValue object = ObjectWith(nullptr, nullptr);
    EXPECT_TRUE(JS_ToBoolean(object));
    ScriptValue out = MakeUndefined();
    EXPECT_EQ(F_JS_ToObject(out, object), 0);
    // An object converts to itself, so the same pointer must come back and not a copy.
    EXPECT_EQ(out.obj, object.obj);
    EXPECT_EQ(F_JS_ToObject(out, MakeUndefined()), 1);
    EXPECT_EQ(F_JS_ToObject(out, MakeKind(VALUE_NULL)), 1);
    EXPECT_STREQ(JS_TypeOfName(MakeKind(VALUE_NULL)), "object");
    EXPECT_STREQ(JS_TypeOfName(MakeBool(true)), "boolean");
    EXPECT_STREQ(JS_TypeOfName(MakeInt64(1)), "number");
    EXPECT_STREQ(JS_TypeOfName(MakeKind(VALUE_VEC3)), "[[unknown]]");
    {
        // Kinds without a truth value give false and also report an error. The inner scope keeps
        // the capture to this one check.
        ErrorCapture errors;
        EXPECT_FALSE(JS_ToBoolean(MakeKind(VALUE_VEC3)));
        EXPECT_NE(errors.LastMessage().find("unhandled type (4) for JS_ToBoolean"), std::string::npos);
    }
}

// -1 undefined, else 0 or 1.
int Less(const ScriptValue& x, const ScriptValue& y) {
    ScriptValue out = MakeUndefined();
    EXPECT_EQ(JS_RelationalCompare(out, x, y, true), 0);
    // Undefined is the answer for unordered operands, as in 1 < NaN, and must be told apart from a
    // plain false.
    return out.Kind() == VALUE_UNDEFINED ? -1 : static_cast<int>(out.real);
}

// Expects the comparison to complete with code 0, so tests of failing operands call
// JS_AbstractEquals directly.
bool Loose(const ScriptValue& x, const ScriptValue& y) {
    ScriptValue out = MakeUndefined();
    EXPECT_EQ(JS_AbstractEquals(out, x, y), 0);
    return out.real != 0;
}

// Two numbers compare as the general route compares the same numbers read from texts.
TEST_F(ConversionWorld, NumbersCompareAsTheirTextsDo) {
    const struct {
        double number;
        const char* text;
    } values[] = {{0.0, "0"},    {-0.0, "-0"},    {1, "1"},           {-1.5, "-1.5"},
                  {1e308, "1e308"}, {kInf, "Infinity"}, {-kInf, "-Infinity"}, {NAN, "NaN"}};
    for (const auto& x : values)
        for (const auto& y : values) {
            // Only the left operand becomes a text. That is enough to leave the route for two
            // numbers, and the outcome must still agree for all 64 pairs, zeros of either sign and
            // NaN included.
            ScriptValue text = MakeString(x.text);
            EXPECT_EQ(Less(MakeReal(x.number), MakeReal(y.number)), Less(text, MakeReal(y.number)))
                << x.text << " < " << y.text;
            FreeValue(text);
        }
}

TEST_F(ConversionWorld, ComparisonTables) {
    ScriptValue a = MakeString("a");
    ScriptValue ab = MakeString("ab");
    ScriptValue b = MakeString("b");
    ScriptValue empty = MakeString("");
    ScriptValue one = MakeString("1");
    ScriptValue eAcute = MakeString("\xC3\xA9");    // U+00E9
    ScriptValue grin = MakeString("\xF0\x9F\x98\x80"); // U+1F600: a surrogate pair, yet the larger code point
    ScriptValue replacement = MakeString("\xEF\xBF\xBD"); // U+FFFD: a larger unit than the pair's first
    EXPECT_EQ(Less(a, ab), 1);
    EXPECT_EQ(Less(ab, a), 0);
    EXPECT_EQ(Less(b, a), 0);
    EXPECT_EQ(Less(a, a), 0);
    // Order follows code points: 0xFFFD is below 0x1F600. Comparing UTF-16 units would set 0xFFFD
    // against 0xD83D and give the opposite answer.
    EXPECT_EQ(Less(replacement, grin), 1);
    // The first byte of U+00E9 is 0xC3, which is negative as a signed char. Bytes compared as
    // signed would put it before "a".
    EXPECT_EQ(Less(a, eAcute), 1);
    EXPECT_EQ(Less(MakeReal(1), MakeReal(NAN)), -1);
    EXPECT_EQ(Less(MakeReal(-kInf), MakeReal(-1e308)), 1);
    EXPECT_EQ(Less(MakeReal(-0.0), MakeReal(0)), 0);
    EXPECT_EQ(Less(one, MakeInt32(2)), 1);

    const ScriptValue object = ObjectWith(nullptr, nullptr);
    ScriptValue date = ObjectWith(Seven, Word);
    date.obj->className = "Date";
    ScriptValue seven = MakeString("7");
    EXPECT_TRUE(Loose(MakeKind(VALUE_NULL), MakeUndefined()));
    EXPECT_TRUE(Loose(MakeReal(0), empty));
    EXPECT_TRUE(Loose(one, MakeBool(true)));
    EXPECT_FALSE(Loose(MakeReal(NAN), MakeReal(NAN)));
    EXPECT_TRUE(Loose(object, object));
    // Objects are equal by identity, so two separate objects differ even when built alike.
    EXPECT_FALSE(Loose(object, ObjectWith(nullptr, nullptr)));
    EXPECT_TRUE(Loose(MakeInt32(3), MakeReal(3)));
    // valueOf gives 7 and the text "7" converts to 7. Going through toString would compare "word"
    // with "7" and give false.
    EXPECT_TRUE(Loose(date, seven)); // through valueOf: hint Number
    // Null loosely equals undefined but not 0, although it converts to the number 0.
    EXPECT_FALSE(Loose(MakeKind(VALUE_NULL), MakeReal(0)));
    EXPECT_FALSE(Loose(MakeUndefined(), MakeBool(false)));

    // Booleans and numbers compare by value here even under strict equality, while a text and a
    // number stay different, as the check of "1" against 1 shows.
    EXPECT_TRUE(JS_StrictEquals(MakeBool(true), MakeReal(1)));
    EXPECT_TRUE(JS_StrictEquals(a, a));
    EXPECT_FALSE(JS_StrictEquals(MakeKind(VALUE_NULL), MakeUndefined()));
    EXPECT_FALSE(JS_StrictEquals(MakeReal(NAN), MakeReal(NAN)));
    EXPECT_TRUE(JS_StrictEquals(MakeReal(-0.0), MakeInt32(0)));
    EXPECT_FALSE(JS_StrictEquals(one, MakeReal(1)));
    // The list holds pointers so that the loop frees the variables themselves and not copies of
    // them.
    for (ScriptValue* text : {&a, &ab, &b, &empty, &one, &eAcute, &grin, &replacement, &seven})
        FreeValue(*text);
}

TEST_F(ConversionWorld, AnObjectThatGivesNoPrimitiveFailsTheComparisonsWithTheirMessages) {
    const ScriptValue stubborn = ObjectWith(nullptr, Itself);
    ScriptValue out = MakeUndefined();
    // One capture serves all three calls and LastMessage gives the latest error, so each message
    // must be checked before the next comparison runs.
    ErrorCapture errors;
    EXPECT_EQ(JS_RelationalCompare(out, MakeReal(1), stubborn, true), 1);
    EXPECT_NE(errors.LastMessage().find("Comparison failed to convert left argument to primitive value."),
              std::string::npos);
    EXPECT_EQ(JS_AbstractEquals(out, MakeReal(1), stubborn), 1);
    EXPECT_NE(errors.LastMessage().find("Failed to convert right-hand-side of == to a primitive."),
              std::string::npos);
    // The operands are swapped from the call before, so the message must name the other side.
    EXPECT_EQ(JS_AbstractEquals(out, stubborn, MakeReal(1)), 1);
    EXPECT_NE(errors.LastMessage().find("Failed to convert left-hand-side of == to a primitive."),
              std::string::npos);
}

} // namespace
