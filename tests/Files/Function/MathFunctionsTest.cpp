// The numeric half of the maths group, called by name as compiled code calls it, and its direct
// entries.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Files/Base/Random.h"
#include "Files/Code/Code_Compare.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Math.h"
#include "Platform/MemoryManager.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"
#include "support/FakeClock.h"

namespace {
using tarn::test::CallNamed;
using tarn::test::ErrorCapture;
using tarn::test::FakeClock;
using tarn::test::HeldValue;

// The group in a registry of its own; the generator, its mode and the epsilon as at start.
class MathFunctions : public ::testing::Test {
protected:
    // The registry outlives any one test, so it is emptied first. Registration then starts from id
    // 0, which the checks on the first id and on the total count rely on.
    MathFunctions() {
        Function_Free();
        InitMathFunctions();
    }
    // These settings live outside the fixture and would leak into the next test of the same
    // process. The epsilon test, for one, ends with 0.5 in force.
    ~MathFunctions() override {
        Function_Free();
        Random_Seed(0);
        Random_SetCompatMode(false);
        Math_SetEpsilon(1e-10);
    }

    // A builtin with a real result.
    static double Real(const char* name, const std::vector<HeldValue>& arguments) {
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. A wrong
        // kind therefore fails the test, but the number is still returned and compared by the
        // caller.
        const HeldValue result = CallNamed(name, arguments);
        EXPECT_EQ(result->kind, VALUE_REAL) << name;
        return result.Real();
    }

    // As a member it is built before the constructor body runs and destroyed after the destructor
    // body, so it covers registration as well as the test itself.
    ErrorCapture errors;
};

// Every builtin of the group, with its argument count and flag.
TEST_F(MathFunctions, RegistersEveryBuiltinWithItsCountAndFlag) {
    // One row holds all the names that share an argument count and flag. A count of -1 stands for
    // a variable number: choose, for example, is called below with three arguments and with none.
    struct Group {
        int count;
        bool flag;
        std::vector<const char*> names;
    };
    const Group groups[] = {
        {0, false, {"random_get_seed", "randomize", "randomise", "math_get_epsilon"}},
        {1,
         false,
         {"random",
          "irandom",
          "random_set_seed",
          "random_use_old_version",
          "abs",
          "round",
          "floor",
          "ceil",
          "sign",
          "frac",
          "sqrt",
          "sqr",
          "exp",
          "ln",
          "log10",
          "log2",
          "degtorad",
          "radtodeg",
          "sin",
          "cos",
          "tan",
          "dsin",
          "dcos",
          "dtan",
          "arcsin",
          "arccos",
          "darcsin",
          "darccos",
          "arctan",
          "darctan",
          "math_set_epsilon",
          "is_real",
          "is_string",
          "is_array",
          "is_ptr",
          "is_vec3",
          "is_undefined",
          "is_int32",
          "is_vec4",
          "is_matrix",
          "is_int64",
          "is_bool",
          "typeof",
          "real",
          "bool",
          "string",
          "int64",
          "ptr",
          "string_length",
          "string_byte_length",
          "string_lower",
          "string_upper",
          "string_letters",
          "string_digits",
          "string_lettersdigits",
          "string_hash_to_newline",
          "chr",
          "ansi_char",
          "ord",
          "array_length_1d",
          "array_height_2d"}},
        {2,
         false,
         {"random_range", "irandom_range", "logn", "power", "arctan2", "darctan2", "lengthdir_x",
          "lengthdir_y", "angle_difference", "string_char_at", "string_ord_at", "string_byte_at",
          "string_pos", "string_count", "string_repeat", "array_length_2d", "array_get", "array_equals"}},
        {3,
         false,
         {"min3", "max3", "string_set_byte_at", "string_copy", "string_delete", "string_insert",
          "string_replace", "string_replace_all", "string_format", "array_set", "array_set_pre",
          "array_set_post", "array_get_2D"}},
        {3, true, {"clamp", "lerp"}},
        {4,
         false,
         {"point_distance", "point_direction", "dot_product", "dot_product_normalised",
          "dot_product_normalized", "array_set_2D", "array_set_2D_pre", "array_set_2D_post"}},
        {5, false, {"array_copy"}},
        {6,
         false,
         {"point_distance_3d", "dot_product_3d", "dot_product_3d_normalised", "dot_product_3d_normalized"}},
        {-1, false, {"choose", "min", "max", "mean", "median", "array_create"}},
    };
    // Counts the names in the table for the comparison with the registry's size. A builtin
    // registered but not listed makes the registry larger, and a name listed twice makes this
    // total larger.
    int total = 0;
    for (const Group& group : groups) {
        for (const char* name : group.names) {
            int id = -1;
            // ASSERT stops the test here, because the next lines dereference the entry for this id
            // and a name that was not found has no valid one.
            ASSERT_TRUE(Function_Find(name, &id)) << name;
            EXPECT_EQ(Function_Get(id)->argumentCount, group.count) << name;
            EXPECT_EQ(Function_Get(id)->flag, group.flag) << name;
            ++total;
        }
    }
    EXPECT_EQ(Function_Count(), total) << "each name once";
    // Ids follow the order of registration from 0 without gaps, so the first and last names pin
    // both ends of that order.
    EXPECT_STREQ(Function_Get(0)->name, "random");
    EXPECT_STREQ(Function_Get(Function_Count() - 1)->name, "array_copy");
}

// Builds a value from 0 to INT64_MAX out of two draws, the low word first. The low word has its
// own statement because the operands of | have no fixed order of evaluation. The mask drops the
// top bit of the second draw: a low word of 5 and a second draw of 0x80000001 give 1 << 32 | 5,
// which is 4294967301.
uint64_t Draw63() {
    const uint64_t low = Random_Next();
    return uint64_t{Random_Next() & 0x7FFFFFFFu} << 32 | low;
}

// Each draw consumes the generator as specified: the expected values come from the same seed.
TEST_F(MathFunctions, RandomDrawsConsumeTheGeneratorAsSpecified) {
    // The expected functions capture nothing, so each lambda converts to a plain function pointer
    // and can take its randomness only from the global generator.
    struct Case {
        const char* name;
        std::vector<HeldValue> arguments;
        double (*expected)(); // from the generator reseeded with the same seed
    };
    // Multiplying a draw by 0.0 gives 0 but still consumes it, which states that an empty range
    // costs as many draws as a full one. Integer bounds are inclusive, so irandom(6) takes the
    // remainder by 7 and irandom(-3) negates a remainder by 4. Reversed bounds are put in order:
    // irandom_range(3, 1) is 1 plus a remainder by 3. For INT64_MAX and INT64_MIN no remainder is
    // needed, since a 63-bit draw already lies within the range.
    const Case cases[] = {
        {"random", {10}, [] { return Random_UnitReal(Random_Next()) * 10; }},
        {"random", {0}, [] { return Random_Next() * 0.0; }},
        {"random_range", {10, 2}, [] { return Random_UnitReal(Random_Next()) * 8 + 2; }},
        {"random_range", {5, 5}, [] { return Random_Next() * 0.0 + 5; }},
        {"irandom", {6}, [] { return static_cast<double>(Draw63() % 7); }},
        {"irandom", {0}, [] { return Draw63() * 0.0; }},
        {"irandom", {-3}, [] { return -static_cast<double>(Draw63() % 4); }},
        {"irandom", {MakeInt64(INT64_MAX)}, [] { return static_cast<double>(Draw63()); }},
        {"irandom", {MakeInt64(INT64_MIN)}, [] { return -static_cast<double>(Draw63()); }},
        {"irandom_range", {3, 1}, [] { return 1.0 + static_cast<double>(Draw63() % 3); }},
        {"irandom_range",
         {MakeInt64(INT64_MIN), MakeInt64(INT64_MAX)},
         [] { return static_cast<double>(INT64_MIN + static_cast<int64_t>(Draw63())); }},
        {"choose", {"a", "b", "c"}, [] { return static_cast<double>(Random_Next() % 3); }},
    };
    for (const Case& c : cases) {
        for (const uint32_t seed : {1u, 77u, 123456u}) {
            Random_Seed(seed);
            const HeldValue result = CallNamed(c.name, c.arguments);
            // The draw that follows the call is a fingerprint of the generator's position. If the
            // builtin took one draw too many or too few, this value would differ from the one
            // drawn after the expected function.
            const uint32_t after = Random_Next();
            Random_Seed(seed);
            // This has to run before the comparison below, which takes the next draw from the same
            // sequence.
            const double expected = c.expected();
            EXPECT_EQ(Random_Next(), after) << c.name << ": as many draws as specified";
            // Only choose returns text here. Its expected value is an index from 0 to 2, which
            // added to 'a' gives the letter of the chosen argument, so 2 stands for "c".
            if (result.Kind() == VALUE_STRING)
                EXPECT_EQ(result.Text(), std::string(1, static_cast<char>('a' + expected))) << c.name;
            else
                EXPECT_EQ(result.Real(), expected) << c.name << " seed " << seed;
        }
    }
    // The ends of the ranges stay inside them.
    for (int i = 0; i < 200; ++i) {
        // The real draw must stay strictly above its bound, while the integer draws below may
        // equal either end. The sequence continues from the last seed of the table, so every run
        // sees the same 200 rounds.
        EXPECT_GT(Real("random", {-4}), -4);
        const double small = Real("irandom", {-3});
        EXPECT_TRUE(small >= -3 && small <= 0);
        const double between = Real("irandom_range", {3, 1});
        EXPECT_TRUE(between >= 1 && between <= 3);
    }
    EXPECT_EQ(CallNamed("choose", {}).Real(), 0.0);
}

TEST_F(MathFunctions, SeedsAreUnsignedAndRepeatTheirSequence) {
    EXPECT_EQ(Real("random_set_seed", {123}), 0);
    EXPECT_EQ(Real("random_get_seed", {}), 123);
    const double first = Real("random", {1});
    CallNamed("random_set_seed", {123});
    EXPECT_EQ(Real("random", {1}), first);
    // The seed is kept as 32 unsigned bits, so -1 wraps to 2^32 - 1 and is read back as a positive
    // real.
    CallNamed("random_set_seed", {-1});
    EXPECT_EQ(Real("random_get_seed", {}), 4294967295.0);

    // The start plus the advance is 0x12345789A: 0x6789 + 0x1111 makes 0x789A in the lowest 16
    // bits. The two constants below are the low and high 32-bit halves of that sum.
    FakeClock clock(0x0000'0001'2345'6789);
    clock.Advance(0x1111);
    const uint32_t lo = 0x2345'789A, hi = 1;
    // With these halves the sum is 0x2345789B. XOR with 0x2345 gives 0x23455BDE, and XOR with
    // 0x789A0000 gives the seed 0x5BDF5BDE.
    const uint32_t seed = (hi + lo) ^ (lo >> 16) ^ (lo << 16);
    EXPECT_EQ(Real("randomize", {}), seed);
    EXPECT_EQ(Real("random_get_seed", {}), seed);
    EXPECT_EQ(Real("randomise", {}), seed) << "the clock stood still";
    // Taken straight after randomise has reseeded, so this is the first draw of the sequence.
    // Seeding directly with the same number must reproduce it.
    const double afterRandomize = Real("random", {1});
    Random_Seed(seed);
    EXPECT_EQ(Random_Real(1), afterRandomize);

    // The mode shows in the tempering mask, and the two masks differ only in the bit worth 4.
    // Switching it off again must bring back the other mask.
    EXPECT_EQ(Real("random_use_old_version", {1}), 0);
    EXPECT_EQ(Random_GetTemperingMask(), 0xDA442D20u);
    CallNamed("random_use_old_version", {0});
    EXPECT_EQ(Random_GetTemperingMask(), 0xDA442D24u);
}

struct RealCase {
    const char* name;
    std::vector<HeldValue> arguments;
    double expected;
};

// Comparisons are exact, with no tolerance, so a caller has to compute an expected value with the
// same rounding steps as the builtin.
void ExpectReals(const std::vector<RealCase>& cases) {
    for (const RealCase& c : cases) {
        const HeldValue result = CallNamed(c.name, c.arguments);
        EXPECT_EQ(result->kind, VALUE_REAL) << c.name;
        // NaN is unequal to itself, so an equality check could never pass for it and the case
        // needs a test of its own.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(result.Real())) << c.name;
        else
            EXPECT_EQ(result.Real(), c.expected)
                << c.name << "(" << (c.arguments.empty() ? 0 : c.arguments[0].Real()) << ", ...)";
    }
}

TEST_F(MathFunctions, ArithmeticAndRounding) {
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and a value beyond 32
    // bits comes out as -2147483648. frac keeps the sign of its argument. logn takes the base
    // first and divides two natural logarithms, hence the quotients as expected values; base 1
    // divides by 0 and gives infinity. The angle conversions use pi as a float holds it,
    // 3.1415927410125732, so 180 degrees matches that number and not the closer double.
    ExpectReals({
        {"abs", {-2.5}, 2.5},
        {"round", {2.5}, 2},
        {"round", {3.5}, 4},
        {"round", {-2.5}, -2},
        {"round", {3000000000.0}, -2147483648.0},
        {"round", {"7.5"}, 8},
        {"floor", {-1.5}, -2},
        {"ceil", {-1.5}, -1},
        {"sign", {0}, 0},
        {"sign", {-0.1}, -1},
        {"sign", {"junk"}, -1}, // a text that is no number reads as NaN
        {"frac", {-2.5}, -0.5},
        {"frac", {3.75}, 0.75},
        {"sqrt", {9}, 3},
        {"sqr", {-3}, 9},
        {"exp", {0}, 1},
        {"ln", {0}, -INFINITY},
        {"log10", {1000}, 3},
        {"log2", {8}, std::log(8.0) / std::log(2.0)},
        {"logn", {2, 8}, std::log(8.0) / std::log(2.0)},
        {"logn", {1, 8}, INFINITY}, // unchecked: the IEEE result
        {"power", {2, 10}, 1024},
        {"power", {-8, 1.0 / 3}, NAN},
        {"degtorad", {180}, 3.1415927410125732},
        {"radtodeg", {3.1415927410125732}, 180},
    });
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(MathFunctions, SqrtAndTheInverseSinesReportOutOfRangeArguments) {
    struct Case {
        const char* name;
        double argument;
        const char* message;
    };
    // An argument out of range gives 0 and not NaN. The degree variants report under the name of
    // the radian function, so darcsin names arcsin().
    for (const Case& c : {Case{"sqrt", -1, "Cannot apply sqrt to negative number."},
                          Case{"arcsin", 2, "Error in function arcsin()."},
                          Case{"darcsin", -1.5, "Error in function arcsin()."},
                          Case{"arccos", 1.0001, "Error in function arccos()."},
                          Case{"darccos", -3, "Error in function arccos()."}}) {
        // The darcsin row expects the same text as the arcsin row before it, so a message left
        // over from one case could satisfy the next if the text were not reset.
        Error_SetLastText(nullptr);
        EXPECT_EQ(Real(c.name, {c.argument}), 0) << c.name;
        EXPECT_EQ(errors.LastMessage(), c.message) << c.name;
    }
    // The count is still 0 after five reported messages, so a zero count alone does not show that
    // nothing was reported.
    EXPECT_EQ(errors.Count(), 0) << "not fatal";
}

// Rounds to float and widens again, giving the exact double that a single-precision result turns
// into when it is returned as a real. Comparing with the unrounded double would fail in the low
// digits.
double Single(double x) {
    return static_cast<float>(x);
}

// Float in, double inside, float out; results below 0.00001 in magnitude are exactly 0.
TEST_F(MathFunctions, TrigonometrySnapsTinyResultsToZero) {
    // This is the float value of pi written as a double. Its sine is about -0.000000087, not 0, so
    // the first row passes only because of the snap.
    const double pi = 3.1415927410125732;
    // 0.000009 and 0.00002 lie on either side of the snap's limit. Arguments are rounded to float
    // before the function is applied, which is why the expected values for 0.00002 and for
    // dtan(45) round the input as well as the result. arctan2 takes y before x: (1, -1) is a
    // direction of 135 degrees, and (-1, 0) gives -90.
    ExpectReals({
        {"sin", {pi}, 0},
        {"cos", {pi / 2}, 0},
        {"sin", {1}, Single(std::sin(1.0))},
        {"tan", {0.5}, Single(std::tan(0.5))},
        {"sin", {0.000009}, 0},
        {"sin", {0.00002}, Single(std::sin(static_cast<double>(0.00002f)))},
        {"dsin", {30}, 0.5},
        {"dcos", {90}, 0},
        {"dtan", {45}, Single(std::tan(static_cast<double>(static_cast<float>(45 * pi / 180))))},
        {"arcsin", {1}, Single(std::asin(1.0))},
        {"darcsin", {0.5}, Single(std::asin(0.5) * 180 / pi)},
        {"darccos", {0}, 90},
        {"arctan", {1}, Single(std::atan(1.0))},
        {"darctan", {1}, 45},
        {"arctan2", {1, -1}, Single(std::atan2(1.0, -1.0))},
        {"darctan2", {-1, 0}, -90},
        {"dsin", {"30"}, 0.5},
    });
}

TEST_F(MathFunctions, AnglesPointsAndVectors) {
    // Y grows downwards while angles turn counter-clockwise, so a point 10 below is at 270 and
    // lengthdir_y(10, 90) is -10. Two equal points give direction 0. angle_difference takes the
    // short way round: 350 - 10 is 340, which becomes -20, and a half turn of 0 - 180 stays -180.
    // Distances subtract in single precision, hence 0.2f - 0.1f. Normalised products divide by
    // both lengths, so (3, 4) with itself is 25 / (5 * 5), which is 1.
    ExpectReals({
        {"point_direction", {0, 0, 0, 0}, 0},
        {"point_direction", {0, 0, 0, 10}, 270},
        {"point_direction", {0, 0, 0, -10}, 90},
        {"point_direction", {0, 0, 10, -10}, 45},
        {"point_direction", {0, 0, -10, 0}, 180},
        {"point_direction", {0, 0, 10, 0}, 0},
        {"point_direction", {1, 1, 4, 5}, Math_PointDirection(1, 1, 4, 5)},
        {"lengthdir_x", {10, 90}, 0},
        {"lengthdir_y", {10, 90}, -10},
        {"lengthdir_x", {10, 180}, -10},
        {"lengthdir_y", {10, 270}, 10},
        {"lengthdir_x", {3, 45}, 3 * std::cos(45 * 3.1415927f / 180)}, // every step in single precision
        {"angle_difference", {350, 10}, -20},
        {"angle_difference", {10, 350}, 20},
        {"angle_difference", {0, 180}, -180},
        {"angle_difference", {720, 0}, 0},
        {"point_distance", {0, 0, 3, 4}, 5},
        {"point_distance", {0.1, 0, 0.2, 0}, Single(0.2f - 0.1f)},
        {"point_distance_3d", {0, 0, 0, 2, 3, 6}, 7},
        {"dot_product", {1, 2, 3, 4}, 11},
        {"dot_product_3d", {1, 2, 3, 4, 5, 6}, 32},
        {"dot_product_normalised", {2, 0, 0, 5}, 0},
        {"dot_product_normalized", {3, 4, 3, 4}, 1},
        {"dot_product_3d_normalised", {0, 0, 2, 0, 0, -1}, -1},
        {"dot_product_normalised", {0, 0, 1, 0}, NAN}, // unchecked: 0 / 0
    });
    // The snap keeps values away from a whole number and takes those within 0.0001 of one.
    EXPECT_EQ(Math_LengthDirX(9.99997f, 0), 9.99997f);
    // Nearness counts from above in these cases: 10.00003 lies 0.00003 over 10 and becomes 10,
    // while 9.99997, just as far below it, was kept.
    EXPECT_EQ(Math_LengthDirX(10.00003f, 0), 10.0f);
    EXPECT_EQ(Math_LengthDirY(-0.0000004f, 90), 0.0f);
    // The equality check above cannot tell -0 from 0, so the sign is tested separately.
    EXPECT_FALSE(std::signbit(Math_LengthDirY(-0.0000004f, 90)));
}

TEST_F(MathFunctions, AggregatesAndTheEpsilon) {
    // With an even count the median is the upper of the two middle values, not their average, so
    // 1, 2, 3, 4 gives 3. With no arguments the aggregates give 0. lerp does not limit its amount:
    // 10 + (20 - 10) * 2 is 30.
    ExpectReals({
        {"median", {1, 2, 3, 4}, 3},
        {"median", {5, 1, 3}, 3},
        {"median", {2, "junk", 1}, 2}, // NaN sorts after the numbers
        {"median", {}, 0},
        {"mean", {1, 2, 6}, 3},
        {"mean", {}, 0},
        {"max", {}, 0},
        {"min", {}, 0},
        {"min3", {3, 1, 2}, 1},
        {"max3", {3, 1, 2}, 3},
        {"clamp", {5, 0, 3}, 3},
        {"clamp", {-5, 0, 3}, 0},
        {"clamp", {2, 0, 3}, 2},
        {"lerp", {10, 20, 0.25}, 12.5},
        {"lerp", {10, 20, 2}, 30},
    });
    // A copy of the winning argument itself, the earlier one on ties.
    const HeldValue smallest = CallNamed("min", {3, "2", 5});
    // The text "2" is compared as a number and wins, yet it comes back as text. A result rebuilt
    // from the compared number would be a real.
    EXPECT_EQ(smallest.Kind(), VALUE_STRING);
    EXPECT_EQ(smallest.Text(), "2");
    // Both arguments equal 1, so only the kind of the result can show which of them was returned.
    const HeldValue first = CallNamed("max", {MakeInt32(1), 1});
    EXPECT_EQ(first->kind, VALUE_INT32);

    // A value of 2 is refused and the previous epsilon stays. 0 is taken but raised to the
    // smallest permitted value, 0.00000000001, and 0.5 is stored as given.
    EXPECT_EQ(CallNamed("math_set_epsilon", {2}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Real("math_get_epsilon", {}), 1e-10);
    CallNamed("math_set_epsilon", {0});
    EXPECT_EQ(Real("math_get_epsilon", {}), 0.00000000001);
    CallNamed("math_set_epsilon", {0.5});
    EXPECT_EQ(Real("math_get_epsilon", {}), 0.5);
}

TEST_F(MathFunctions, KindTestsCompareTheWholeKindWord) {
    ScriptValue marked = MakeReal(3);
    // The number and its basic kind are unchanged, but the kind word no longer equals VALUE_REAL,
    // so is_real must answer false for it.
    marked.kind |= kValueMarkMap;
    struct Case {
        const char* name;
        ScriptValue value;
        bool expected;
    };
    const Case cases[] = {
        {"is_real", MakeReal(1), true},
        {"is_real", MakeInt64(1), false},
        {"is_real", marked, false},
        {"is_real", MakeBool(true), false},
        {"is_string", MakeKind(VALUE_STRING), true},
        {"is_array", MakeKind(VALUE_ARRAY), true},
        {"is_ptr", MakeKind(VALUE_PTR), true},
        {"is_vec3", MakeKind(VALUE_VEC3), true},
        {"is_undefined", MakeUndefined(), true},
        {"is_undefined", MakeReal(0), false},
        {"is_int32", MakeInt32(1), true},
        {"is_vec4", MakeKind(VALUE_VEC4), true},
        {"is_matrix", MakeKind(VALUE_VEC44), true},
        {"is_int64", MakeInt64(1), true},
        {"is_bool", MakeBool(false), true},
        {"is_bool", MakeReal(1), false},
    };
    // Real also checks the kind of each answer, so these tests answer with a real 1 or 0 and not
    // with a bool.
    for (const Case& c : cases)
        EXPECT_EQ(Real(c.name, {c.value}), c.expected ? 1 : 0) << c.name << " of kind word " << c.value.kind;
}

TEST_F(MathFunctions, ConversionsBetweenKinds) {
    EXPECT_EQ(CallNamed("typeof", {MakeUndefined()}).Text(), "undefined");
    EXPECT_EQ(CallNamed("typeof", {"x"}).Text(), "string");
    EXPECT_EQ(CallNamed("typeof", {MakeInt64(1)}).Text(), "int64");
    EXPECT_EQ(Real("real", {"12.5"}), 12.5);
    EXPECT_EQ(Real("real", {MakeBool(true)}), 1);
    EXPECT_TRUE(std::isnan(Real("real", {NAN}))) << "a real passes through unchanged";
    const HeldValue yes = CallNamed("bool", {1});
    EXPECT_EQ(yes->kind, VALUE_BOOL);
    EXPECT_EQ(Real("is_bool", {yes}), 1);
    // The limit itself is false, so 0.5 does not round up to true.
    EXPECT_EQ(CallNamed("bool", {0.5}).Real(), 0) << "reals above 0.5 are true";
    // A whole number prints without decimals and a fraction with two. -1e20 below is whole as
    // well, but it does not fit a 64-bit integer and so gets the two decimals.
    EXPECT_EQ(CallNamed("string", {3}).Text(), "3");
    EXPECT_EQ(CallNamed("string", {2.5}).Text(), "2.50");
    EXPECT_EQ(CallNamed("string", {-1e20}).Text(), "-100000000000000000000.00") << "beyond 64 bits";
    EXPECT_EQ(CallNamed("string", {0.125}).Text(), "0.12") << "as printf rounds";
    // The text needs a sign, 309 digits, the point and two decimals, 313 characters plus the
    // terminator, so 400 bytes hold it.
    char largest[400];
    std::snprintf(largest, sizeof largest, "%.2f", -1.7976931348623157e308);
    EXPECT_EQ(CallNamed("string", {-1.7976931348623157e308}).Text(), largest) << "the longest text";
    EXPECT_EQ(CallNamed("string", {MakeUndefined()}).Text(), "undefined");
    // This number is 2^53 + 1, which a double cannot hold; parsing through one would give
    // 9007199254740992. The text has to be read as an integer directly.
    const HeldValue big = CallNamed("int64", {"9007199254740993"});
    EXPECT_EQ(big->kind, VALUE_INT64);
    EXPECT_EQ(big->i64, 9007199254740993);
    // The address is only compared and never read through, so any number will do.
    const HeldValue pointer = CallNamed("ptr", {255});
    EXPECT_EQ(pointer->kind, VALUE_PTR);
    EXPECT_EQ(pointer->ptr, reinterpret_cast<void*>(255));

    // The results are ignored because only the report matters. Each message begins with the name
    // of the conversion, so the second check cannot pass on the text of the first.
    CallNamed("real", {MakeKind(VALUE_UNSET)});
    EXPECT_EQ(errors.LastMessage(), "REAL argument is unset");
    CallNamed("string", {MakeKind(VALUE_UNSET)});
    EXPECT_EQ(errors.LastMessage(), "STRING argument is unset");
}

// An array converts through its element 0, which the conversion may have to create: the caller's
// array, shared by two holders, keeps its references whatever the conversion does.
TEST_F(MathFunctions, ConvertingASharedArrayLeavesItsReferencesAlone) {
    const HeldValue array = CallNamed("array_create", {1, 7});
    // Copying the holder adds a reference and makes the count 2, the shared state that the
    // conversions must not disturb.
    const HeldValue second = array;
    EXPECT_EQ(Real("real", {array}), 7);
    EXPECT_EQ(CallNamed("int64", {array})->i64, 7);
    EXPECT_EQ(CallNamed("bool", {array}).Real(), 1);
    // An array of length 0 has no element 0 to read, and its conversion to a real gives 0.
    const HeldValue empty = CallNamed("array_create", {0});
    const HeldValue emptyToo = empty;
    EXPECT_EQ(Real("real", {empty}), 0);
    // One reference for each holder. A conversion that released the array would leave 1, and one
    // that kept it would leave 3.
    EXPECT_EQ(array->arr->refCount, 2);
    EXPECT_EQ(empty->arr->refCount, 2);
}

TEST_F(MathFunctions, DirectEntriesFollowTheirBuiltins) {
    Random_Seed(5);
    // Both calls draw from one sequence, so the builtins further down must be called in the same
    // order after the reseed: random first, then irandom.
    const double random = Math_Random(10);
    const int64_t irandom = Math_IRandom(-6);
    Random_Seed(5);
    EXPECT_EQ(random, Real("random", {10}));
    EXPECT_EQ(irandom, Real("irandom", {-6}));
    EXPECT_EQ(Math_Abs(-3), 3);
    EXPECT_EQ(Math_Sign(NAN), -1);
    EXPECT_EQ(Math_Sign(0), 0);
    EXPECT_EQ(Math_DegToRad(90), Real("degtorad", {90}));

    // Two of the three are equal as numbers but differ in kind, text and real, so the result shows
    // which one a tie returns.
    HeldValue a(3), b("2"), c(2);
    ScriptValue* values[] = {&*a, &*b, &*c};
    // The result already holds a string, so the first call has to replace an existing value and
    // not fill an empty one.
    HeldValue result("old");
    Math_Min(*result, 3, values);
    EXPECT_EQ(result.Text(), "2") << "the first of the equal smallest, itself";
    Math_Max(*result, 3, values);
    EXPECT_EQ(result.Real(), 3);
    Random_Seed(8);
    // Working out the expected index uses up the draw that Math_Choose will need, hence the second
    // seeding with 8.
    const uint32_t pick = Random_Next() % 3;
    Random_Seed(8);
    Math_Choose(*result, 3, values);
    EXPECT_EQ(result->kind, values[pick]->kind);
    // With a count of 1 the remainder is 0 whatever is drawn, so the outcome is fixed and no seed
    // is needed.
    Math_Choose(*result, 1, &values[1]);
    EXPECT_EQ(result.Text(), "2");
    Math_Choose(*result, 1, values + 0);
    EXPECT_EQ(result.Real(), 3);

    // The caller owns the returned text and has to release it with MemFree. 0.375 is an exact tie
    // between 0.37 and 0.38 and goes to the even digit, just as 0.125 gave 0.12 earlier.
    char* text = Math_ValueToText(MakeReal(0.375));
    EXPECT_STREQ(text, "0.38");
    MemFree(text);
    // The two bytes form one UTF-8 character: the low five bits of C3 are 3 and the low six of A9
    // are 0x29, so 3 << 6 | 0x29 is 0xE9. A null text gives 0.
    EXPECT_EQ(String_Ord("\xC3\xA9"), 0xE9);
    EXPECT_EQ(String_Ord(nullptr), 0);
}

} // namespace
