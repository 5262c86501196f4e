// The string builtins of the maths group, called by name as compiled code calls them.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Math.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"

namespace {
using tarn::test::CallNamed;
using tarn::test::ErrorCapture;
using tarn::test::HeldValue;

// Registers the maths group afresh for each test and empties the global registry afterwards, so no
// entry carries over to another test.
class StringFunctions : public ::testing::Test {
protected:
    StringFunctions() {
        Function_Free();
        InitMathFunctions();
    }
    ~StringFunctions() override { Function_Free(); }

    ErrorCapture errors;
};

struct TextCase {
    const char* name;
    std::vector<HeldValue> arguments;
    std::string expected;
};

// The kind is checked as well as the text, so a real that merely prints the same does not pass.
// The failure message reads arguments[0], so each row needs at least one argument.
void ExpectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        const HeldValue result = CallNamed(c.name, c.arguments);
        EXPECT_EQ(result.Kind(), VALUE_STRING) << c.name;
        EXPECT_EQ(result.Text(), c.expected) << c.name << "(" << c.arguments[0].Text() << ", ...)";
    }
}

struct NumberCase {
    const char* name;
    std::vector<HeldValue> arguments;
    double expected;
};

// Compares exactly, without a tolerance, which suits the whole numbers expected in these tables.
// As above, a row needs at least one argument.
void ExpectNumbers(const std::vector<NumberCase>& cases) {
    for (const NumberCase& c : cases) {
        const HeldValue result = CallNamed(c.name, c.arguments);
        EXPECT_EQ(result->kind, VALUE_REAL) << c.name;
        EXPECT_EQ(result.Real(), c.expected) << c.name << "(" << c.arguments[0].Text() << ", ...)";
    }
}

// Split into two literals because a hex escape takes as many hex digits as follow, and the final
// "a" is one. The text has 3 characters in 4 bytes.
const char* const kDia = "d\xC3\xAD"
                         "a"; // día

TEST_F(StringFunctions, AddressCharactersByPosition) {
    // Positions count characters from 1, not bytes. A position below 1 reads the first character,
    // one past the end gives -1. Counting allows overlaps: "aa" starts at positions 1, 2 and 3 of
    // "aaaa", hence 3.
    ExpectNumbers({
        {"string_length", {kDia}, 3},
        {"string_byte_length", {kDia}, 4},
        {"string_length", {12}, 2},
        {"string_length", {2.5}, 4}, // the text 2.50
        {"string_length", {""}, 0},
        {"string_length", {MakeKind(VALUE_STRING)}, 0}, // a string without text
        {"string_ord_at", {kDia, 2}, 237},
        {"string_ord_at", {"abc", 9}, -1},
        {"string_ord_at", {"abc", -4}, 'a'},
        {"string_pos", {"l", "hello"}, 3},
        {"string_pos", {"", "hello"}, 0},
        {"string_pos", {"a", ""}, 0},
        {"string_pos", {"\xC3\xAD", kDia}, 2},
        {"string_pos", {"xyz", "hello"}, 0},
        {"string_count", {"aa", "aaaa"}, 3},
        {"string_count", {"x", ""}, 0},
        {"string_count", {"", kDia}, 3}, // an empty needle matches at every character
        {"string_count", {"\xC3\xAD", "\xC3\xAD\xC3\xAD-\xC3\xAD"}, 3},
    });
    // The builtins treat a position below 1 differently: string_copy and string_insert move it to
    // 1, string_delete does nothing. A count that runs past the end stops there, so 100 characters
    // from position 4 of "hello" are "lo". The bytes C1 81 decode to 1 * 64 + 1 = 65, which is
    // written back as the single byte "A".
    ExpectTexts({
        {"string_char_at", {kDia, 2}, "\xC3\xAD"},
        {"string_char_at", {"abc", 0}, "a"},
        {"string_char_at", {"abc", 4}, ""},
        {"string_char_at", {"\xC1\x81", 1}, "A"}, // decoded and encoded again
        {"string_copy", {"hello", 2, 3}, "ell"},
        {"string_copy", {"hello", 0, 2}, "he"},
        {"string_copy", {"hello", 9, 2}, ""},
        {"string_copy", {"hello", 4, 100}, "lo"},
        {"string_copy", {"hello", 2, -1}, ""},
        {"string_copy", {kDia, 2, 1}, "\xC3\xAD"},
        {"string_delete", {"hello", 2, 2}, "hlo"},
        {"string_delete", {"hello", 0, 2}, "hello"}, // no clamping
        {"string_delete", {"hello", 4, 99}, "hel"},
        {"string_delete", {"hello", 2, 0}, "hello"},
        {"string_insert", {"XY", "hello", 1}, "XYhello"},
        {"string_insert", {"XY", "hello", 99}, "helloXY"}, // clamped
        {"string_insert", {"XY", "hello", -5}, "XYhello"},
        {"string_insert", {"-", kDia, 3}, "d\xC3\xAD-a"},
    });
}

TEST_F(StringFunctions, SearchAndReplace) {
    // Replacing goes on after the inserted text, so "aaa" with "a" made "aa" ends at six letters
    // instead of growing forever. Matches do not overlap here, unlike in string_count: "aaaa"
    // holds "aa" twice. Numbers are turned into text first, so 12 with 2 replaced by 3 is "13".
    // The letter and digit filters keep ASCII only and drop the "ç".
    ExpectTexts({
        {"string_replace", {"a-b-c", "-", "+"}, "a+b-c"},
        {"string_replace_all", {"a-b-c", "-", "+"}, "a+b+c"},
        {"string_replace_all", {"aaa", "a", "aa"}, "aaaaaa"},
        {"string_replace_all", {"aaaa", "aa", "b"}, "bb"},
        {"string_replace_all", {"abc", "", "x"}, "abc"},
        {"string_replace", {"", "a", "x"}, ""},
        {"string_replace_all", {"p\xC3\xA3o p\xC3\xA3o", "\xC3\xA3", "a"}, "pao pao"},
        {"string_replace", {12, 2, 3}, "13"},
        {"string_repeat", {"ab", 3}, "ababab"},
        {"string_repeat", {"ab", 0}, ""},
        {"string_repeat", {"ab", -2}, ""},
        {"string_letters", {"a1-b2 \xC3\xA7Z"}, "abZ"},
        {"string_digits", {"a1-b2 \xC3\xA7"}, "12"},
        {"string_lettersdigits", {"a1-b2 \xC3\xA7"}, "a1b2"},
    });
}

TEST_F(StringFunctions, ARepeatLongerThanATextCanHoldIsARuntimeError) {
    // Two bytes repeated 1073741824 times make 2147483648, one more than the limit. 1099511627776
    // is 2^40, whose low 32 bits are all 0, so a count cut to 32 bits would look like no repeat at
    // all. 1e300 fits no integer type.
    for (const double count : {1099511627776.0, 1073741824.0, 1e300}) {
        const int before = errors.Count();
        const HeldValue result = CallNamed("string_repeat", {"ab", count});
        EXPECT_EQ(errors.Count(), before + 1) << count;
        EXPECT_EQ(errors.LastMessage(),
                  "string_repeat :: the result would be longer than a text can hold (2147483647 bytes)");
        EXPECT_EQ(result.Text(), "");
    }
    EXPECT_EQ(CallNamed("string_repeat", {"", 1099511627776.0}).Text(), "") << "nothing repeated is no error";
    EXPECT_EQ(CallNamed("string_repeat", {"ab", 2.9}).Text(), "abab");
    // Still the three errors from the loop: neither the empty text with a huge count nor the count
    // 2.9, which is cut to 2, adds one.
    EXPECT_EQ(errors.Count(), 3);
}

TEST_F(StringFunctions, Bytes) {
    // 0xC3 is 195, and read as a signed byte that is 195 - 256 = -61. Positions outside the text
    // move to the nearest end, and an empty text gives 0.
    ExpectNumbers({
        {"string_byte_at", {"\xC3\xA9", 1}, -61}, // 0xC3 read signed
        {"string_byte_at", {"abc", 10}, 'c'},     // beyond the end: the last byte
        {"string_byte_at", {"abc", 0}, 'a'},
        {"string_byte_at", {"", 1}, 0},
    });
    ExpectTexts({
        {"string_set_byte_at", {"abc", 2, 0x158}, "aXc"},
    });
    // The two positions just outside "abc", whose bytes are numbered 1 to 3. Unlike the reader
    // above, the setter does not clamp: it leaves the text alone and reports.
    for (const int position : {0, 4}) {
        // Cleared in each round, so the second one cannot pass on the message left by the first.
        Error_SetLastText(nullptr);
        EXPECT_EQ(CallNamed("string_set_byte_at", {"abc", position, 'X'}).Text(), "abc");
        EXPECT_EQ(errors.LastMessage(), "string_set_byte_at : index beyond end of string");
    }
    EXPECT_EQ(errors.Count(), 0) << "not fatal";
}

TEST_F(StringFunctions, CharactersAndCodes) {
    // 0x10041 keeps the bits 0x0041 but is still written in three bytes: E0 with nothing added,
    // then 81 and 81 for the two groups of six bits, 1 and 1. ansi_char writes one raw byte from
    // the low 8 bits, so 0x141 gives 0x41, "A", and 256 gives 0, which ends up as an empty text.
    ExpectTexts({
        {"chr", {65}, "A"},
        {"chr", {233}, "\xC3\xA9"},
        {"chr", {0x20AC}, "\xE2\x82\xAC"},
        {"chr", {0x10041}, "\xE0\x81\x81"}, // three bytes from the low 16 bits
        {"chr", {-1}, "\x7F"},              // negative codes: one byte of the low 7 bits
        {"chr", {0}, ""},
        {"ansi_char", {233}, "\xE9"},
        {"ansi_char", {0x141}, "A"},
        {"ansi_char", {256}, ""},
    });
    ExpectNumbers({
        {"ord", {"A"}, 65},
        {"ord", {"\xE2\x82\xAC!"}, 0x20AC},
        {"ord", {""}, 0},
        {"ord", {65}, 54}, // the argument becomes the text 65
    });
}

TEST_F(StringFunctions, HashToNewlineWritesCarriageReturnLineFeed) {
    // A backslash before the hash keeps both characters as they are. The scan goes by characters:
    // the byte C3 opens a two-byte one and takes the backslash with it, so the hash after it
    // counts as plain and becomes a line end.
    ExpectTexts({
        {"string_hash_to_newline", {"a#b"}, "a\r\nb"},
        {"string_hash_to_newline", {"a\\#b"}, "a\\#b"},
        {"string_hash_to_newline", {"##"}, "\r\n\r\n"},
        {"string_hash_to_newline", {"\xC3\xA9#"}, "\xC3\xA9\r\n"},
        {"string_hash_to_newline",
         {"\xC3\\#"},
         "\xC3\\\r\n"}, // the backslash is a byte of the character before
        {"string_hash_to_newline", {""}, ""},
        {"string_hash_to_newline", {12}, "12"},
        {"string_hash_to_newline", {MakeUndefined()}, "undefined"},
    });
}

// Width total + decimals, precision decimals; the text is cut at 255 bytes.
TEST_F(StringFunctions, FormatPrintsFixedPointNumbers) {
    // For 3.14159 with 4 and 2 the width is 6, so the four characters of "3.14" get two spaces in
    // front. With 2 and 1 the width is 3, and "-2.5" is already longer, so it stays whole. A text
    // in place of the number comes back unchanged.
    ExpectTexts({
        {"string_format", {3.14159, 4, 2}, "  3.14"},
        {"string_format", {2, 0, 0}, "2"},
        {"string_format", {"x", 5, 5}, "x"},
        {"string_format", {-2.5, 2, 1}, "-2.5"},
        {"string_format", {123456, 2, 0}, "123456"}, // a minimum width
        {"string_format", {1.5, -6, 0}, "2     "},   // a negative width left-justifies; ties to even
        {"string_format", {1.25, 0, -3}, "1"},       // negative decimals count as 0
        {"string_format", {MakeInt32(7), 3, 1}, " 7.0"},
    });
    // The "1" would stand behind 299 spaces, so the cut at 255 bytes leaves spaces only. In the
    // next line "1." takes two bytes and leaves room for 253 zeros.
    EXPECT_EQ(CallNamed("string_format", {1, 300, 0}).Text(), std::string(255, ' '));
    EXPECT_EQ(CallNamed("string_format", {1, 0, 1000}).Text(), "1." + std::string(253, '0'));
    // The sum of these two does not fit in 32 bits, and the width INT32_MIN below has no positive
    // counterpart there. Both must still give a text of 255 bytes.
    EXPECT_EQ(CallNamed("string_format", {1, INT32_MAX, INT32_MAX}).Text().size(), 255u);
    EXPECT_EQ(CallNamed("string_format", {1, INT32_MIN, 0}).Text(), "1" + std::string(254, ' '));
}

// The user's locale comes from the environment; the process locale stays "C".
TEST_F(StringFunctions, CaseFollowsTheUsersLocale) {
    // LC_ALL overrides the other locale variables, so the accented letters change case whatever
    // the machine is set to.
    setenv("LC_ALL", "C.UTF-8", 1);
    ExpectTexts({
        {"string_upper", {"a\xC3\xA7\xC3\xA3o"}, "A\xC3\x87\xC3\x83O"},
        {"string_lower", {"A\xC3\x87\xC3\x83O Xy"}, "a\xC3\xA7\xC3\xA3o xy"},
        {"string_upper", {12}, "12"},
    });
    // Unset before the last check, so later tests in the same process do not run with this locale.
    unsetenv("LC_ALL");
    // With a null locale, setlocale changes nothing and only names the current one.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

// Numbers pass as text in string_length, but undefined does not. The message gives the builtin's
// name, the argument's place counted from 1 and the type it wanted.
TEST_F(StringFunctions, ArgumentsOfOtherKindsRaiseTheReadersError) {
    CallNamed("string_length", {MakeUndefined()});
    EXPECT_EQ(errors.LastMessage(),
              "string_length argument 1 incorrect type (undefined) expecting a String (TNGS)");
    CallNamed("string_copy", {"abc", MakeUndefined(), 1});
    EXPECT_EQ(errors.LastMessage(),
              "string_copy argument 2 incorrect type (undefined) expecting a Number (TNGI32)");
}

} // namespace
