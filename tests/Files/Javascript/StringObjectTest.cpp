// String objects from C++ through the global object: the wrapper and its index hook, the property
// listing of its indices, String.fromCharCode, and String.prototype's methods on string primitives
// (positions in UTF-16 units, the lastIndexOf start rule, byte order, one-to-one case mapping, trim's
// own white space) with their errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PropertyIterator.h"
#include "Files/Variable/Variable_Global.h"
#include "support/ErrorCapture.h"
#include "support/ScriptCalls.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// Each test gets its own loaded world, and a failed load in SetUp stops the test before its body
// runs. The static helpers only shorten calls into the support functions. Values that they return
// belong to the caller, so the tests release text results with FreeValue once the text is copied
// out.
class StringObjects : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world_.Load()); }

    static TNObjectBase* Wrap(const std::string& text) { return WrapText(text); }
    static ScriptValue Get(TNObjectBase* object, const char* name) { return GetProperty(object, name); }
    // The arguments are taken by value so that a table row can be passed as it is and the copy
    // moved on.
    static ScriptValue Call(const std::string& text, const char* method, std::vector<ScriptValue> args = {}) {
        return CallOnText(text, method, std::move(args));
    }
    // The units travel as reals, not as 16-bit integers, so that values outside the range reach
    // the script function and its own conversion is what gets tested.
    static ScriptValue FromCharCode(const std::vector<double>& units) {
        std::vector<ScriptValue> args;
        for (const double unit : units)
            args.push_back(MakeReal(unit));
        return CallMethod(GlobalObjectNamed("String"), "fromCharCode", args);
    }
    static ScriptValue S(const char* text) { return MakeString(text); }
    static ScriptValue N(double number) { return MakeReal(number); }

    ScriptObjectWorld world_;
};

TEST_F(StringObjects, TheWrapperReadsItsIndicesThroughItsHook) {
    TNObjectBase* hello = Wrap("h\xC3\xA9llo");
    ASSERT_NE(hello, nullptr);
    EXPECT_STREQ(hello->className, "String");
    EXPECT_EQ(Get(hello, "length").real, 5);
    const struct {
        const char* name;
        ValueKind kind;
        const char* text;
    } reads[] = {
        {"1", VALUE_STRING, "\xC3\xA9"}, {"4", VALUE_STRING, "o"}, {"5", VALUE_UNDEFINED, ""},
        {"01", VALUE_UNSET, ""},         {"-1", VALUE_UNSET, ""},  {"1.5", VALUE_UNSET, ""},
        {"-0", VALUE_UNSET, ""},         {" 1", VALUE_UNSET, ""},  {"x", VALUE_UNSET, ""},
    };
    // The text has five units, so indices 0 to 4 give strings. "5" is still written as an index
    // and answers VALUE_UNDEFINED, while names that are not a plain index, such as "01", "-0" or "
    // 1", answer VALUE_UNSET, as for a property that does not exist. The two kinds must stay
    // distinct.
    for (const auto& r : reads) {
        ScriptValue own = MakeUndefined();
        JS_GetOwnProperty(hello, &own, r.name);
        EXPECT_EQ(own.Kind(), r.kind) << r.name;
        if (r.kind == VALUE_STRING) {
            EXPECT_EQ(TextOf(own), r.text) << r.name;
            // Equality, not a bit test: an index carries the enumerable flag and no other, which
            // fits the refused write to "0" further down.
            EXPECT_EQ(own.flags, kJSEnumerable) << r.name;
        }
        FreeValue(own);
    }
    // An own property of the wrapper is read before the index rule.
    ScriptValue x = S("x");
    JS_Put(hello, x, "name", false);
    EXPECT_EQ(TextProperty(hello, "name"), "x");
    // The indices are not writable.
    JS_Put(hello, x, "0", false);
    EXPECT_EQ(TextProperty(hello, "0"), "h");
    FreeValue(x);
}

TEST_F(StringObjects, TheIteratorListsTheIndicesBeforeOtherNames) {
    TNObjectBase* text = Wrap("a\xF0\x9F\x98\x80");
    JS_Put(text, N(1), "extra", false);
    std::vector<std::string> names;
    CPropertyIterator iterator(text, kJSEnumerable);
    // The loop's step frees each name after the body has copied its text, so the name must not be
    // kept past its turn.
    for (ScriptValue name = MakeUndefined(); iterator.Next(name); FreeValue(name))
        names.push_back(TextOf(name));
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "extra"})); // the pair is two units
}

TEST_F(StringObjects, FromCharCodeJoinsPairsAndStopsAtZero) {
    const struct {
        // Kept as doubles so that a row can exceed 16 bits: 65536 + 66 is 65602, which leaves 66,
        // the code of "B", after the reduction modulo 65536.
        std::vector<double> units;
        const char* text;
    } cases[] = {
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {{0xE000}, "\xEE\x80\x80"},
        {{0xD83D, 0x41}, "A"},  // a high surrogate before another unit is dropped
        {{0xDE00}, "\xED\xB8\x80"}, // a lone low surrogate stands for itself
        {{0x41, 0xD83D}, "A\xED\xA0\xBD"},
        {{0x7F, 0x7FF, 0xFFFF}, "\x7F\xDF\xBF\xEF\xBF\xBF"},
        {{0x41, 0, 0x42}, "A"},
        {{65536 + 66}, "B"}, // ToUint16
        {{}, ""},
    };
    // A high surrogate is dropped only when a unit that is not its low half follows; as the last
    // unit it is kept and encoded in three bytes. A zero unit ends the text, so "B" after it never
    // appears.
    for (const auto& c : cases) {
        ScriptValue text = FromCharCode(c.units);
        EXPECT_EQ(TextOf(text), c.text) << c.units.size();
        FreeValue(text);
    }
}

TEST_F(StringObjects, MethodsCountUtf16Units) {
    const std::string hello = "h\xC3\xA9llo";
    // Worked rows on the five units of hello: slice(1, -1) ends at 5 - 1 = 4 and gives units 1 to
    // 3; slice(3, 1) is empty, but substring(3, 1) swaps its bounds and gives units 1 and 2;
    // substring(-2, 2) starts at 0. For lastIndexOf the second argument is the highest start
    // allowed, so "ab" in "abab" from 1 is found at 0. "B" sorts before "a" because 0x42 is less
    // than 0x61.
    const struct {
        std::string self;
        const char* method;
        std::vector<ScriptValue> args;
        const char* text; // null: the number
        double number;
    } cases[] = {
        {hello, "charAt", {N(1)}, "\xC3\xA9", 0},
        {"abc", "charAt", {N(5)}, "", 0},
        {"abc", "charCodeAt", {N(5)}, nullptr, 0},
        {"abc", "charCodeAt", {N(-1)}, nullptr, 0},
        {"\xF0\x9F\x98\x80", "charCodeAt", {N(1)}, nullptr, 0xDE00},
        {hello, "charCodeAt", {}, nullptr, 'h'},
        {"abc", "concat", {N(1), MakeBool(true)}, "abc1true", 0},
        {hello, "indexOf", {S("l")}, nullptr, 2},
        {hello, "indexOf", {S("l"), N(3)}, nullptr, 3},
        {hello, "indexOf", {S(""), N(99)}, nullptr, 5},
        {hello, "indexOf", {S("xyz")}, nullptr, -1},
        {"abcd", "lastIndexOf", {S("ad")}, nullptr, -1},
        {"abab", "lastIndexOf", {S("ab")}, nullptr, 2},
        {"abab", "lastIndexOf", {S("ab"), N(1)}, nullptr, 0},
        {"abc", "lastIndexOf", {S("c"), N(-1)}, nullptr, -1},
        {"abc", "lastIndexOf", {S("a"), MakeUndefined()}, nullptr, 0}, // NaN gives 0
        {hello, "lastIndexOf", {S("l")}, nullptr, 3},
        {"b", "localeCompare", {S("a")}, nullptr, 1},
        {"B", "localeCompare", {S("a")}, nullptr, -1},
        {"a", "localeCompare", {S("a")}, nullptr, 0},
        {hello, "slice", {N(-3)}, "llo", 0},
        {hello, "slice", {N(1), N(-1)}, "\xC3\xA9ll", 0},
        {hello, "slice", {N(3), N(1)}, "", 0},
        {hello, "slice", {N(-99), MakeUndefined()}, "h\xC3\xA9llo", 0},
        {hello, "substring", {N(3), N(1)}, "\xC3\xA9l", 0},
        {hello, "substring", {N(-2), N(2)}, "h\xC3\xA9", 0},
        {"\xF0\x9F\x98\x80", "slice", {N(1)}, "\xED\xB8\x80", 0}, // half a pair
        {"a\xC3\xA7\xC3\xA3o", "toUpperCase", {}, "A\xC3\x87\xC3\x83O", 0},
        {"A\xC3\x87\xC3\x83O", "toLowerCase", {}, "a\xC3\xA7\xC3\xA3o", 0},
        {"\xC5\x89" "a\xEF\xAC\x81", "toUpperCase", {}, "\xC5\x89" "A\xEF\xAC\x81", 0}, // no special casing
        {"\x0B" "ab\x0B", "trim", {}, "\x0B" "ab\x0B", 0},
        {"\xC2\xA0" "a b\xE2\x80\xA8", "trim", {}, "a b", 0},
        {"\xEF\xBB\xBF" "a", "trim", {}, "\xEF\xBB\xBF" "a", 0},
        {" \t\r\n\xE2\x80\xA9", "trim", {}, "", 0},
        {"abc", "toString", {}, "abc", 0},
        {"abc", "valueOf", {}, "abc", 0},
    };
    for (const auto& c : cases) {
        ScriptValue answer = Call(c.self, c.method, c.args);
        // The text member selects the check. For rows with a text the number is ignored; for rows
        // with null the kind is checked first, so that charCodeAt past the end must answer a real
        // 0 and not some other kind of value.
        if (c.text) {
            EXPECT_EQ(TextOf(answer), c.text) << c.self << "." << c.method;
        } else {
            EXPECT_EQ(answer.Kind(), VALUE_REAL) << c.self << "." << c.method;
            EXPECT_EQ(answer.real, c.number) << c.self << "." << c.method;
        }
        FreeValue(answer);
    }
}

// indexOf over a text long enough to be searched eight windows at a time, with hits in the windows,
// in the tail and near misses whose first and last units match.
TEST_F(StringObjects, IndexOfFindsEveryPositionInLongTexts) {
    // Positions in the text: "a" fills 0 to 99, "abcabd" stands at 100 to 105, "b" fills 106 to
    // 142, and "xy" ends it at 143 and 144. So "aab" first fits at 99, "abd" at 103 after the near
    // miss "abc" at 100, and "bx" at 142.
    const std::string text = std::string(100, 'a') + "abcabd" + std::string(37, 'b') + "xy";
    const struct {
        const char* needle;
        double start;
        double at;
    } cases[] = {{"abd", 0, 103}, {"bx", 0, 142},  {"ac", 0, -1},         {"aab", 0, 99},
                 {"a", 101, 103}, {"y", 0, 144},   {"abcabd", 50, 100},   {"xyz", 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(Call(text, "indexOf", {S(c.needle), N(c.start)}).real, c.at) << c.needle;
}

TEST_F(StringObjects, ConversionsAndRefusals) {
    TNObjectBase* string = Get(Variable_GlobalObject(), "String").obj;
    ASSERT_NE(string, nullptr);
    ScriptValue args[] = {N(12.5)};
    ScriptValue called = MakeUndefined();
    // Calling String as a function converts to a string primitive, while the construct hook below
    // makes a wrapper object from the same argument.
    JS_CallValue(string, called, MakeObjectValue(string), 1, args);
    EXPECT_EQ(TextOf(called), "12.5");
    FreeValue(called);
    ScriptValue made = MakeUndefined();
    static_cast<CScriptRef*>(string)->constructHook(made, reinterpret_cast<CInstance*>(string), nullptr, 1, args);
    ASSERT_EQ(made.Kind(), VALUE_OBJECT);
    // The number is converted to "12.5" before it is wrapped, hence four units with the point at
    // index 2.
    EXPECT_EQ(Get(made.obj, "length").real, 4);
    EXPECT_EQ(TextProperty(made.obj, "2"), ".");

    TNObjectBase* prototype = Get(string, "prototype").obj;
    ASSERT_NE(prototype, nullptr);
    // The prototype has a class name of its own, unlike the "String" of the wrappers, and toString
    // and valueOf refuse it as self with a TypeError.
    EXPECT_STREQ(prototype->className, "[[String]]");
    const struct {
        TNObjectBase* self;
        const char* method;
        const char* message;
    } refusals[] = {
        {prototype, "toString", "TypeError: NoMessage"},
        {prototype, "valueOf", "TypeError: NoMessage"},
        {Wrap("a"), "toLocaleLowerCase", "ReferenceError: unimplemented function"},
        {Wrap("a"), "toLocaleUpperCase", "ReferenceError: unimplemented function"},
    };
    for (const auto& r : refusals) {
        ErrorCapture errors;
        ScriptValue result = MakeUndefined();
        JS_CallValue(r.self, result, Get(r.self, r.method), 0, nullptr);
        // Only a part of the message is looked for, so text before or after it does not matter.
        EXPECT_NE(errors.LastMessage().find(r.message), std::string::npos) << r.method << ": " << errors.LastMessage();
    }
}

// Case mapping and trimming write into a builder: a text of megabytes does not overflow the stack.
TEST_F(StringObjects, CaseMappingAndTrimTakeLongTexts) {
    std::string text;
    // 1 << 20 is 1,048,576 characters of two bytes each, about two megabytes, followed by one
    // space for trim to remove.
    for (int i = 0; i < 1 << 20; ++i)
        text += "\xC3\xA9";
    text += " ";
    ScriptValue upper = Call(text, "toUpperCase");
    const std::string mapped = TextOf(upper);
    // The capital is also two bytes long and the space maps to itself, so the byte count must not
    // change. The substring check after it relies on the text being there.
    ASSERT_EQ(mapped.size(), text.size());
    EXPECT_EQ(mapped.substr(0, 4), "\xC3\x89\xC3\x89");
    FreeValue(upper);
    ScriptValue trimmed = Call(text, "trim");
    // One byte less: trim takes the final space and leaves the two-byte characters whole.
    EXPECT_EQ(TextOf(trimmed).size(), text.size() - 1);
    FreeValue(trimmed);
}

} // namespace
