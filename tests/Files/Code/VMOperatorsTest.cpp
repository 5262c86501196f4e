// The interpreter's value-computing instructions: every operator over its pairs of operand types,
// the integer edge cases, strings, the failure texts, the comparisons, the conversions and the
// script-object forms, each run in both loops.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "VMCases.h"

namespace {
using tarn::test::BytecodeCase;
using tarn::test::ExpectCases;

TEST(VMOperators, ArithmeticFollowsThePairOfWorkingTypes) {
    ExpectCases({
        {"dd", "push.d 7.5\npush.d 2\nsub.d.d\nret.d", "real 5.5"},
        {"di", "push.d 1.5\npush.i 2\nadd.i.d\nret.d", "real 3.5"},
        {"il", "push.i 3\npush.l 4\nmul.l.i\nret.l", "real 12"},
        {"ii wraps", "push.i -2147483648\npush.i 1\nsub.i.i\nret.i", "real 2147483647"},
        {"ll wraps", "push.l 9223372036854775807\npush.l 1\nadd.l.l\nconv.l.v\nret.v",
         "int64 -9223372036854775808"},
        {"v int64 keeps its kind", "push.l 6\nconv.l.v\npush.i 7\nmul.i.v\nret.v", "int64 42"},
        {"v real", "push.d 6\nconv.d.v\npush.d 0.5\nconv.d.v\nadd.v.v\nret.v", "real 6.5"},
        {"div by zero real", "push.d 1\npush.d 0\ndiv.d.d\nret.d", "real inf"},
        {"div truncates", "push.i -7\npush.i 2\ndiv.i.i\nret.i", "real -3"},
        {"rem dd", "push.d 7.9\npush.d 2.5\nrem.d.d\nret.d", "real 3"},
        {"rem dl gives long", "push.d 9.5\npush.l 2\nrem.l.d\nret.l", "real 4"},
        {"mod sign of left", "push.i -7\npush.i 3\nmod.i.i\nret.i", "real -1"},
        {"mod real", "push.d 7.5\npush.d 2\nmod.d.d\nret.d", "real 1.5"},
        {"and reals as integers", "push.d 7.9\npush.d 3\nand.d.d\nret.d", "real 3"},
        {"or with a bool counted as 1", "push.d 4\npush.b 1\nor.b.d\nret.d", "real 5"},
        {"or with a bool word of 2", "push.d 4\npush.b 2\nor.b.d\nret.d", "real 4"},
        {"and bools", "push.b 2\npush.b 5\nand.b.b\nret.b", "bool 1"},
        {"xor bools", "push.b 1\npush.b 1\nxor.b.b\nret.b", "bool 0"},
        {"shl ii by count mod 32", "push.i 1\npush.i 33\nshl.i.i\nret.i", "real 2"},
        {"shl ll past 63", "push.l 1\npush.l 64\nshl.l.l\nret.l", "real 0"},
        {"shr real unsigned 64", "push.d -8\npush.d 1\nshr.d.d\nret.d", "real 1.8446744073709552e+19"},
        {"shr with the unsigned bit", "push.d -8\npush.d 1\nshr.d.d unsigned\nret.d",
         "real 9.2233720368547758e+18"},
        {"shr ii arithmetic", "push.i -8\npush.i 1\nshr.i.i\nret.i", "real -4"},
        {"shr id as unsigned 32", "push.i -8\npush.d 1\nshr.d.i\nret.d", "real 4294967292"},
    });
}

// Dividing the smallest integer by -1 has no representable quotient and is undefined in plain C++,
// so the interpreter must handle it apart: div and rem give the smallest value back and mod gives
// 0. For reals, rem and mod refuse some divisors that are not exactly zero, such as 0.5 for rem
// and 1e-11 for mod, whereas div.d.d by 0 yields infinity instead of an error.
TEST(VMOperators, IntegerDivisionByZeroFailsAndTheSmallestQuotientWraps) {
    ExpectCases({
        {"div min", "push.i -2147483648\npush.i -1\ndiv.i.i\nret.i", "real -2147483648"},
        {"rem min", "push.i -2147483648\npush.i -1\nrem.i.i\nret.i", "real -2147483648"},
        {"mod min", "push.i -2147483648\npush.i -1\nmod.i.i\nret.i", "real 0"},
        {"div long min", "push.l -9223372036854775808\npush.l -1\ndiv.l.l\nconv.l.v\nret.v",
         "int64 -9223372036854775808"},
        {"mod long min", "push.l -9223372036854775808\npush.l -1\nmod.l.l\nconv.l.v\nret.v", "int64 0"},
        {"div by 0", "push.i 1\npush.i 0\ndiv.i.i\nret.i", "error: DoDiv :: Divide by zero"},
        {"rem by 0.5", "push.d 7.9\npush.d 0.5\nrem.d.d\nret.d", "error: DoRem :: Divide by zero"},
        {"mod by 1e-11", "push.d 5\npush.d 1e-11\nmod.d.d\nret.d", "error: DoMod :: Divide by zero"},
        {"mod long by 0", "push.l 5\npush.l 0\nmod.l.l\nret.l", "error: DoMod :: Divide by zero"},
    });
}

// For repetition the count is pushed first and the text lies on top, hence mul.s.d and mul.s.i. A
// count of zero or below gives an empty text, not an error. Two variables that hold texts
// concatenate through add.v.v just as the typed add.s.s does.
TEST(VMOperators, StringsConcatenateAndRepeat) {
    ExpectCases({
        {"concatenate", "push.s \"ab\"\npush.s \"cd\"\nadd.s.s\nret.s", "string abcd"},
        {"empty texts", "push.s \"\"\npush.s \"\"\nadd.s.s\nret.s", "string "},
        {"string values", "push.s \"x\"\nconv.s.v\npush.s \"y\"\nconv.s.v\nadd.v.v\nret.v", "string xy"},
        {"repeat", "push.d 3\npush.s \"ab\"\nmul.s.d\nret.s", "string ababab"},
        {"repeat 0", "push.i 0\npush.s \"ab\"\nmul.s.i\nret.s", "string "},
        {"repeat negative", "push.d -2\npush.s \"ab\"\nmul.s.d\nret.s", "string "},
    });
}

// A text record that counts 2,147,483,646 bytes over a short text: the sum of lengths is refused
// before any byte is read.
void LongText(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeString("ab");
    // Only the count changes; the record still holds two bytes. The added text in the sum case
    // must therefore be at least two bytes long: 2147483646 + 2 is one over the limit, but
    // 2147483646 + 1 would just fit, and the concatenation would go on to copy bytes that do not
    // exist.
    result.str->length = INT32_MAX - 1;
}

// Each refused length passes 2147483647. Repeating "ab" 1073741824 times needs 2147483648 bytes,
// one too many. The count 3e9 does not fit a signed 32-bit integer; wrapped, it would turn
// negative and look like an empty repeat, so the check has to see the full count. The same count
// over an empty text needs 0 bytes and must succeed.
TEST(VMOperators, AResultLongerThanATextCanHoldIsARuntimeErrorThatSaysSo) {
    const std::string tooLong = "the result would be longer than a text can hold (2147483647 bytes)";
    ExpectCases(
        {
            {"sum", "call.i long_text 0\npush.s \"ab\"\nconv.s.v\nadd.v.v\nret.v", "error: DoAdd :: " + tooLong},
            {"repeat", "push.d 1073741824\npush.s \"ab\"\nmul.s.d\nret.s", "error: DoMul :: " + tooLong},
            {"repeat past 32 bits", "push.d 3e9\npush.s \"x\"\nmul.s.d\nret.s", "error: DoMul :: " + tooLong},
            {"repeat of nothing", "push.d 3e9\npush.s \"\"\nmul.s.d\nret.s", "string "},
        },
        [](GameDataBuilder&) { Function_Add("long_text", LongText, 0, false); });
}

// The failure texts are matched as they stand, including uneven spellings such as "DoSub::" beside
// "DoSub ::". In the two-operand texts that carry a number, 1 marks the right operand and 2 the
// left. Operators also differ in what they accept: or takes a bool with a real, while xor and sub
// fail on that pair.
TEST(VMOperators, OperandsOfTheWrongKindFailWithTheOperatorsText) {
    // An array made in self.a and pushed whole.
    const std::string array = "push.d 1\npush.i -1\npush.i 0\npop.v.d stack.a[]\npush.v self.a\n";
    // The array code leaves just the array on the stack, since its pop consumes the value, the
    // instance and the index it pushed. The 1 pushed before it stays underneath as the left
    // operand, so these cases use the .v.d form.
    const std::string rightArray = "push.d 1\n" + array;
    // With the number pushed last, the array becomes the left operand and the form is .d.v. For
    // mul the two sides give different texts, so both orders are needed.
    const std::string leftArray = array + "push.d 1\n";
    ExpectCases({
        {"sub string", "push.s \"a\"\npush.s \"b\"\nsub.s.s\nret.s",
         "error: DoSub :: Execution Engine - Cannot operate on string type"},
        {"sub undefined", "push.d 1\npush.b.v undefined\nsub.v.d\nret.v", "error: DoSub :1: undefined value"},
        {"add left undefined", "push.b.v undefined\npush.d 1\nadd.d.v\nret.v",
         "error: DoAdd :2: undefined value"},
        {"sub right array", rightArray + "sub.v.d\nret.v", "error: DoSub :1: illegal array use"},
        {"mul right array", rightArray + "mul.v.d\nret.v", "error: illegal array use"},
        {"mul left array", leftArray + "mul.d.v\nret.v", "error: Variable is malformed"},
        {"div right string value", "push.d 1\npush.s \"x\"\nconv.s.v\ndiv.v.d\nret.v",
         "error: DoDiv :1: Execution Engine - Cannot operate on string type"},
        {"shl right undefined", "push.d 1\npush.b.v undefined\nshl.v.d\nret.v",
         "error: DoShl :: undefined value"},
        {"float operand", "push.d 1\npush.f 2\nadd.f.d\nret.d", "error: DoAdd :: Execution Error"},
        {"bool operand of sub", "push.d 1\npush.b 1\nsub.b.d\nret.d", "error: DoSub:: Execution Error"},
        {"xor with a bool", "push.d 1\npush.b 1\nxor.b.d\nret.d", "error: DoXor :: Execution Error"},
        {"neg string", "push.s \"a\"\nconv.s.v\nneg.v\nret.v",
         "error: DoNeg :1: Execution Engine - Cannot operate on string type"},
        {"not array", array + "not.v\nret.v", "error: DoNot :: illegal array use"},
    });
}

// 0.1 + 0.2 is 0.30000000000000004 in doubles, yet it must equal 0.3. Against a bool the real
// loses its fraction, so 0.5 equals false. Undefined equals undefined but not 0. The last case
// duplicates one nan so that both operands are the same value, and eq must still answer false; an
// epsilon test has to leave nan unequal.
TEST(VMOperators, ComparisonsUseTheEpsilonAndCompareTextsByByte) {
    ExpectCases({
        {"within epsilon", "push.d 0.1\npush.d 0.2\nadd.d.d\npush.d 0.3\nset.d.d eq\nret.b", "bool 1"},
        {"real and bool truncate", "push.d 0.5\npush.b false\nset.b.d eq\nret.b", "bool 1"},
        {"less", "push.i 2\npush.d 2.5\nset.d.i lt\nret.b", "bool 1"},
        {"greater or equal", "push.l 3\npush.i 3\nset.i.l ge\nret.b", "bool 1"},
        {"texts", "push.s \"abc\"\npush.s \"abd\"\nset.s.s lt\nret.b", "bool 1"},
        {"text and number differ", "push.s \"1\"\npush.d 1\nset.d.s ne\nret.b", "bool 1"},
        {"text and number are never equal", "push.s \"1\"\npush.d 1\nset.d.s eq\nret.b", "bool 0"},
        {"undefined against a number", "push.b.v undefined\npush.d 0\nconv.d.v\nset.v.v eq\nret.b", "bool 0"},
        {"undefined against undefined", "push.b.v undefined\npush.b.v undefined\nset.v.v eq\nret.b",
         "bool 1"},
        {"nan is only not equal", "push.d 0\npush.d 0\ndiv.d.d\npush.d 1\nset.d.d ne\nret.b", "bool 1"},
        {"nan is not equal to itself", "push.d 0\npush.d 0\ndiv.d.d\ndup.d 0\nset.d.d eq\nret.b", "bool 0"},
    });
}

// The target decides whether a fraction survives: the float 2.75 becomes 2 as a double but stays
// 2.75 in a variable. Conversion to int cuts toward zero, -2.7 to -2, while conversion to bool
// does not truncate first, or 0.6 would be false. An int enters a variable as a real, but a long
// stays int64. Text to double reads the leading number and ignores the rest.
TEST(VMOperators, ConversionsFollowTheTable) {
    ExpectCases({
        {"float to double truncates", "push.f 2.75\nconv.f.d\nret.d", "real 2"},
        {"float to variable keeps it", "push.f 2.75\nconv.f.v\nret.v", "real 2.75"},
        {"double to int", "push.d -2.7\nconv.d.i\nret.i", "real -2"},
        {"double to bool", "push.d 0.6\nconv.d.b\nret.b", "bool 1"},
        {"long to variable", "push.l 5\nconv.l.v\nret.v", "int64 5"},
        {"bool to text", "push.b 3\nconv.b.s\nret.s", "string true"},
        {"int to text", "push.i -12\nconv.i.s\nret.s", "string -12"},
        {"double to text", "push.d 0.5\nconv.d.s\nret.s", "string 0.5"},
        {"text to double", "push.s \"2.5x\"\nconv.s.d\nret.d", "real 2.5"},
        {"text to bool", "push.s \"true\"\nconv.s.b\nret.b", "bool 1"},
        {"undefined to variable is a bool", "push.b.v undefined\nconv.v.v\nret.v", "bool 0"},
        {"text value stays", "push.s \"q\"\nconv.s.v\nconv.v.v\nret.v", "string q"},
        {"int to real direct", "push.i 9\nconv.i.v\nret.v", "real 9"},
    });
}

// A typed bool is negated by truth, so 5 becomes 0, but a bool inside a variable is complemented
// bit by bit and keeps its kind, so 1 becomes -2. A real is first cut to an integer: 2.5 becomes
// 2, whose complement is -3. Negating the smallest int wraps back to itself.
TEST(VMOperators, NotAndNegWorkInPlace) {
    ExpectCases({
        {"not bool", "push.b 5\nnot.b\nret.b", "bool 0"},
        {"not bool value keeps its kind", "push.b 1\nconv.b.v\nnot.v\nret.v", "bool -2"},
        {"not int", "push.i 0\nnot.i\nret.i", "real -1"},
        {"not double", "push.d 2.5\nnot.d\nret.d", "real -3"},
        {"neg double", "push.d 2.5\nneg.d\nret.d", "real -2.5"},
        {"neg int min", "push.i -2147483648\nneg.i\nret.i", "real -2147483648"},
        {"neg int64 value", "push.l 4\nconv.l.v\nneg.v\nret.v", "int64 -4"},
    });
}

// The number after # selects the sub-operation: add #1 joins when an operand is a text, while add
// #2 converts both to numbers, so "4" and 2 give 6. Failures of the ordinary forms become nan
// here, as with a zero divisor in mod or an undefined operand in add. Bit operations wrap to 32
// bits: 4294967297 counts as 1, and 1 or 2 is 3; -1 shifted right unsigned by 28 leaves 15.
TEST(VMOperators, ScriptObjectFormsConvertLikeTheStandard) {
    ExpectCases({
        {"add joins texts", "push.s \"a\"\nconv.s.v\npush.d 1.5\nconv.d.v\nadd.v.v #1\nret.v", "string a1.5"},
        {"add numbers", "push.b true\nconv.b.v\npush.d 2\nconv.d.v\nadd.v.v #1\nret.v", "real 3"},
        {"numeric add", "push.s \"4\"\nconv.s.v\npush.d 2\nconv.d.v\nadd.v.v #2\nret.v", "real 6"},
        {"sub of a text", "push.s \" 0x10 \"\nconv.s.v\npush.d 1\nconv.d.v\nsub.v.v #1\nret.v", "real 15"},
        {"remainder", "push.d -7\nconv.d.v\npush.d 3\nconv.d.v\nmod.v.v #1\nret.v", "real -1"},
        {"remainder by zero", "push.d 1\nconv.d.v\npush.d 0\nconv.d.v\nmod.v.v #1\nret.v", "real nan"},
        {"or of int32s", "push.d 4294967297\nconv.d.v\npush.d 2\nconv.d.v\nor.v.v #1\nret.v", "real 3"},
        {"shr unsigned", "push.d -1\nconv.d.v\npush.d 28\nconv.d.v\nshr.v.v #1 unsigned\nret.v", "real 15"},
        {"logical not", "push.s \"\"\nconv.s.v\nnot.v #1\nret.b", "bool 1"},
        {"unary minus", "push.s \"3\"\nconv.s.v\nneg.v #1\nret.v", "real -3"},
        {"conv to number", "push.s \"12\"\nconv.s.v\nconv.v.v #2\nret.v", "real 12"},
        {"abstract equality", "push.s \"1\"\nconv.s.v\npush.d 1\nconv.d.v\nset.v.v #12\nret.b", "bool 1"},
        {"strict equality", "push.s \"1\"\nconv.s.v\npush.d 1\nconv.d.v\nset.v.v #14\nret.b", "bool 0"},
        {"relational on texts", "push.s \"a\"\nconv.s.v\npush.s \"b\"\nconv.s.v\nset.v.v #7\nret.b",
         "bool 1"},
        {"relational with nan", "push.s \"x\"\nconv.s.v\npush.d 1\nconv.d.v\nset.v.v #10\nret.b", "bool 0"},
        {"undefined adds as nan", "push.d 1\nconv.d.v\npush.b.v undefined\nadd.v.v #1\nret.v", "real nan"},
    });
}

// The script-object <, >, <= and >= (sub-operations 7 to 10) of two numbers, and of the same left
// number given as a text (the general route converts it).
TEST(VMOperators, ScriptObjectOrderingsOfNumbersMatchTheirTexts) {
    // Each digit is the expected bool, in the order <, >, <=, >=. The nan rows are all zeros, so
    // <= cannot be computed as the negation of >. The -0 row requires both zeros to compare as
    // equal.
    const struct {
        const char* left;
        const char* right;
        const char* outcomes; // for 7, 8, 9 and 10
    } pairs[] = {{"1", "2", "1010"},       {"2", "2", "0011"},   {"-0", "0", "0011"},
                 {"NaN", "1", "0000"},     {"1", "NaN", "0000"}, {"-Infinity", "-1e308", "1010"}};
    // Builds a number from its text through conv.v.v #2, so that -0, NaN and -Infinity can all be
    // written the same way in the table.
    const auto number = [](const std::string& text) { return "push.s \"" + text + "\"\nconv.s.v\nconv.v.v #2\n"; };
    std::vector<BytecodeCase> cases;
    for (const auto& pair : pairs)
        for (int kind = 7; kind <= 10; ++kind) {
            // Holds the right operand and the comparison only; the left operand must already be on
            // the stack. The right side is a number in both variants, so a text on the left is
            // compared by value and not byte by byte.
            const std::string compare = number(pair.right) + "set.v.v #" + std::to_string(kind) + "\nret.b";
            // Sub-operation 7 reads the first digit: for 1 and 2, kind 9 picks index 2 of "1010"
            // and expects "bool 1".
            const std::string expected = std::string("bool ") + pair.outcomes[kind - 7];
            const std::string name = std::string(pair.left) + " #" + std::to_string(kind) + " " + pair.right;
            cases.push_back({name, number(pair.left) + compare, expected});
            // Same comparison and same expected result, but the left text skips conv.v.v #2 and
            // reaches the instruction unconverted.
            cases.push_back({name + " (text)", "push.s \"" + std::string(pair.left) + "\"\nconv.s.v\n" + compare, expected});
        }
    ExpectCases(cases);
}

} // namespace
