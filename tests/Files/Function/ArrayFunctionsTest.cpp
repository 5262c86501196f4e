// The array builtins of the maths group, called by name as compiled code calls them: the arguments
// share the test's arrays, so stores show through the test's own references.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <limits>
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

// Only the maths group is registered, and the registry is emptied on both sides of each test. The
// helpers build their arrays with the same builtins that are under test, so a fault in
// array_create or array_set shows in nearly every test here.
class ArrayFunctions : public ::testing::Test {
protected:
    ArrayFunctions() {
        Function_Free();
        InitMathFunctions();
    }
    ~ArrayFunctions() override { Function_Free(); }

    // A one-row array of the reals.
    static HeldValue Array(const std::vector<double>& reals) {
        // Size 0 gives an array with storage but no rows; the first store makes row 0. An empty
        // list therefore yields an array that Row cannot read.
        HeldValue array = CallNamed("array_create", {0});
        for (size_t i = 0; i < reals.size(); ++i)
            CallNamed("array_set", {array, static_cast<int>(i), reals[i]});
        return array;
    }
    // Row 0's reals.
    static std::vector<double> Row(const HeldValue& array) {
        std::vector<double> reals;
        // Row 0 must exist. Elements are read as reals without a look at their kind, so this suits
        // arrays of numbers only.
        const ArrayRow& row = array->arr->rows[0];
        for (int32_t i = 0; i < row.length; ++i)
            reals.push_back(row.items[i].real);
        return reals;
    }
    // The message of the fatal error a call raises.
    std::string ErrorOf(const char* name, const std::vector<HeldValue>& arguments) {
        // Comparing with the count before the call lets one test provoke several errors in turn,
        // and catches a call that raises none or two.
        const int before = errors.Count();
        CallNamed(name, arguments);
        EXPECT_EQ(errors.Count(), before + 1) << name << ": a fatal error";
        return errors.LastMessage();
    }

    ErrorCapture errors;
};

TEST_F(ArrayFunctions, MeasureRowsAndColumns) {
    const HeldValue a = Array({1, 2, 3});
    // Row 2 gets a length of 8 from the store at column 7, and row 1 comes into being empty. This
    // gives the height of 3 and the lengths 8 and 0 expected below.
    CallNamed("array_set_2D", {a, 2, 7, 9});
    struct Case {
        const char* name;
        std::vector<HeldValue> arguments;
        double expected;
    };
    // Values that are not arrays, arrays without storage and rows out of range all measure 0.
    const Case cases[] = {
        {"array_length_1d", {a}, 3},
        {"array_length_1d", {5}, 0},
        {"array_length_1d", {"abc"}, 0},
        {"array_length_1d", {MakeKind(VALUE_ARRAY)}, 0}, // no storage
        {"array_length_1d", {CallNamed("array_create", {0})}, 0},
        {"array_height_2d", {a}, 3},
        {"array_height_2d", {CallNamed("array_create", {5})}, 1},
        {"array_height_2d", {CallNamed("array_create", {0})}, 0},
        {"array_height_2d", {MakeKind(VALUE_ARRAY)}, 0},
        {"array_length_2d", {a, 2}, 8},
        {"array_length_2d", {a, 1}, 0},
        {"array_length_2d", {a, 3}, 0},
        {"array_length_2d", {a, -1}, 0},
        {"array_length_2d", {1, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallNamed(c.name, c.arguments).Real(), c.expected) << c.name;
    // A row holds 32000 elements, so 39999 is row 1, column 7999.
    EXPECT_EQ(CallNamed("array_create", {40000})->arr->rowCount, 2) << "index 39999 is row 1";
}

TEST_F(ArrayFunctions, CreateFillsCopiesOfTheValue) {
    const HeldValue text("s");
    const HeldValue a = CallNamed("array_create", {3, text});
    ASSERT_EQ(a->arr->rowCount, 1);
    ASSERT_EQ(a->arr->rows[0].length, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a->arr->rows[0].items[i].str, text->str) << "the elements share the text";
    // One reference is held by the test's own value and three by the elements.
    EXPECT_EQ(text->str->refCount, 4);
    // Without a value to fill with, the elements are the real 0.
    EXPECT_EQ(Row(CallNamed("array_create", {2})), (std::vector<double>{0, 0}));
    EXPECT_EQ(CallNamed("array_create", {-4})->arr->rowCount, 0);
}

TEST_F(ArrayFunctions, CreateRefusesASizeThatNoArrayHolds) {
    // 2147483649 is the first whole number past the limit. NaN is here because every ordered
    // comparison with it is false, so a check that only looks for too small or too large would let
    // it through.
    const struct {
        double count;
        const char* shown;
    } cases[] = {{-1, "-1"},
                 {1e10, "10000000000"},
                 {1e18, "1000000000000000000"},
                 {2147483649.0, "2147483649"},
                 {std::numeric_limits<double>::quiet_NaN(), "nan"},
                 {-std::numeric_limits<double>::infinity(), "-inf"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf("array_create", {c.count}),
                  std::string("array_create :: size ") + c.shown +
                      " out of range: an array holds 0 to 2147483648 elements");
        // ErrorOf drops the result, so the call is made again to look at the array. It raises its
        // error again, which does no harm, since ErrorOf takes a new starting count each time.
        EXPECT_EQ(CallNamed("array_create", {c.count})->arr->rowCount, 0) << c.shown << ": nothing is made";
    }
    EXPECT_EQ(Row(CallNamed("array_create", {2.9})), (std::vector<double>{0, 0})) << "a count is truncated";
}

// The machine's memory is weighed before any element is made: a count that fits an array but not
// the memory the process may have is the out-of-memory exit, never a kill from outside half-way.
TEST_F(ArrayFunctions, CreateOfMoreThanTheMemoryGivesIsTheOutOfMemoryExit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own mappings exceed any address-space limit";
#endif
    // This style runs the test program anew for the child, so the limited process does not start
    // as a fork of one that may hold threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto createWithin4GB = [] {
        // The death test matches its pattern against the child's standard error only, so the
        // standard output is pointed there.
        dup2(STDERR_FILENO, STDOUT_FILENO); // the message goes to the standard output
        rlimit limit{};
        // The cast comes before the shift because 4 << 30 does not fit a 32-bit int. Lowering the
        // hard limit cannot be undone without privileges, which is why this runs in the child
        // process alone.
        limit.rlim_cur = limit.rlim_max = rlim_t{4} << 30;
        setrlimit(RLIMIT_AS, &limit);
        // Half a thousand million is below the 2147483648 elements an array may hold, so the size
        // check lets it pass and the memory check has to stop it.
        CallNamed("array_create", {5e8});
    };
    // 5e8 values of 16 bytes are 8000000000 bytes; the other 250016 show that the total covers
    // more than the elements.
    EXPECT_EXIT(createWithin4GB(), testing::ExitedWithCode(255), "Out of Memory allocating 8000250016 bytes");
}

TEST_F(ArrayFunctions, GetCopiesAnElementOrReportsItsIndex) {
    const HeldValue a = Array({1, 2, 3});
    // Index 32000 is row 1, column 0, so the array has two rows from here on.
    CallNamed("array_set", {a, 32000, "row one"});
    EXPECT_EQ(CallNamed("array_get", {a, 32000}).Text(), "row one");
    EXPECT_EQ(CallNamed("array_get", {a, 2}).Real(), 3);
    EXPECT_EQ(CallNamed("array_get", {a, INT_MIN})->arr, a->arr) << "the whole array";
    EXPECT_EQ(CallNamed("array_get", {7, 0}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(CallNamed("array_get", {MakeKind(VALUE_ARRAY), 0}).Kind(), VALUE_UNDEFINED);
    // None of the reads above is an error, not even those from a value that is no array or has no
    // storage: they give undefined.
    EXPECT_EQ(errors.Count(), 0);

    // The message gives the row and column asked for, then the row count and that row's length.
    // 64001 is row 2, column 1; only two rows exist, so the length is shown as -1. A negative
    // index is not split and stays in row 0.
    EXPECT_EQ(ErrorOf("array_get", {a, 5}), "array_get :: Index [0,5] out of range [2,3]");
    EXPECT_EQ(ErrorOf("array_get", {a, 64001}), "array_get :: Index [2,1] out of range [2,-1]");
    EXPECT_EQ(ErrorOf("array_get", {a, -3}), "array_get :: Index [0,-3] out of range [2,3]");

    EXPECT_EQ(CallNamed("array_get_2D", {a, 1, 0}).Text(), "row one");
    // Unlike array_get, the 2D read answers an index outside the array with 0 and no error; the
    // last check finds only the three errors from above.
    EXPECT_EQ(CallNamed("array_get_2D", {a, 9, 9}).Real(), 0);
    EXPECT_EQ(CallNamed("array_get_2D", {a, INT_MAX, 5}).Real(), 0) << "an index beyond 32 bits";
    EXPECT_EQ(CallNamed("array_get_2D", {a, 0}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(CallNamed("array_get_2D", {1, 0, 0}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(errors.Count(), 3);
}

// Stores go into the shared array itself: a second reference sees them.
TEST_F(ArrayFunctions, StoresGoInPlace) {
    const HeldValue a = Array({1, 2, 3});
    // Copies the reference, not the array: both names lead to the same storage.
    const HeldValue sharer = a;
    EXPECT_EQ(CallNamed("array_set", {a, 10, 1}).Kind(), VALUE_UNDEFINED);
    // The store at 10 lengthens the row from 3 to 11 and fills the gap, 3 to 9, with zeros.
    EXPECT_EQ(Row(sharer), (std::vector<double>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 1}));
    // The pre form returns the value just stored, the post form the one it replaced: 5 goes in and
    // comes back, then 6 goes in and 5 comes back.
    EXPECT_EQ(CallNamed("array_set_pre", {a, 0, 5}).Real(), 5);
    EXPECT_EQ(CallNamed("array_set_post", {a, 0, 6}).Real(), 5);
    EXPECT_EQ(Row(sharer)[0], 6);
    // The slot did not exist before the store, so its old value reads as 0.
    EXPECT_EQ(CallNamed("array_set_post", {CallNamed("array_create", {0}), 4, 1}).Real(), 0);
    CallNamed("array_set", {a, -1, 9});
    EXPECT_EQ(Row(sharer).size(), 11u) << "a negative index stores nothing";

    CallNamed("array_set_2D", {a, 1, 2, "x"});
    // Row 1, column 2 is 1 * 32000 + 2 in the flat numbering.
    EXPECT_EQ(CallNamed("array_get", {sharer, 32002}).Text(), "x");
    EXPECT_EQ(CallNamed("array_set_2D_pre", {a, 1, 0, 4}).Real(), 4);
    EXPECT_EQ(CallNamed("array_set_2D_post", {a, 1, 0, 8}).Real(), 4);
    // 70000 * 32000 is 2240000000, above the largest 32-bit int of 2147483647.
    EXPECT_EQ(CallNamed("array_set_2D_post", {a, 70000, 0, 8}).Real(), 0);
    EXPECT_EQ(sharer->arr->rowCount, 2) << "an index beyond 32 bits stores nothing";

    // An array stored into itself is kept by its element.
    CallNamed("array_set", {a, 1, a});
    EXPECT_EQ(a->arr->rows[0].items[1].arr, a->arr);
    // Takes the array's reference to itself away again; with the cycle left in place its count
    // could not reach zero when the test's own references go.
    CallNamed("array_set", {a, 1, 0});
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ArrayFunctions, StoresCheckTheirArguments) {
    const HeldValue a = Array({1});
    struct Case {
        const char* name;
        std::vector<HeldValue> arguments;
        const char* message;
    };
    // The pre and post forms report under the plain name, and the 2D forms as array_set_2d, so the
    // message often differs from the name called. For the stores, the test of argument 0 comes
    // before the count: no arguments at all gives "not an array".
    const Case cases[] = {
        {"array_set", {a, 0}, "array_set :: takes 3 arguments"},
        {"array_set", {5, 0, 1}, "array_set :: argument 0 is not an array"},
        {"array_set", {}, "array_set :: argument 0 is not an array"},
        {"array_set", {MakeKind(VALUE_ARRAY), 0, 1}, "array_set :: takes 3 arguments"},
        {"array_set_pre", {"a", 0, 1}, "array_set :: argument 0 is not an array"},
        {"array_set_post", {a, 0, 1, 2}, "array_set :: takes 3 arguments"},
        {"array_set_2D", {a, 0, 1}, "array_set_2d :: takes 4 arguments"},
        {"array_set_2D_pre", {1, 0, 1, 2}, "array_set_2d :: argument 0 is not an array"},
        {"array_set_2D_post", {a}, "array_set_2d :: takes 4 arguments"},
        {"array_equals", {a}, "array_equals :: takes 2 arguments"},
        {"array_equals", {1, a}, "array_equals :: argument 0 is not an array"},
        {"array_equals", {a, 1}, "array_equals :: argument 1 is not an array"},
        {"array_copy", {a, 0, a, 0}, "array_copy :: takes 5 arguments"},
        {"array_copy", {1, 0, a, 0, 1}, "array_copy :: argument 0 is not an array"},
        {"array_copy", {a, 0, "s", 0, 1}, "array_copy :: argument 2 is not an array"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.name, c.arguments), c.message) << c.name;
    // The refused stores and copies left the array as it was.
    EXPECT_EQ(Row(a), std::vector<double>{1});
}

TEST_F(ArrayFunctions, EqualsComparesShapesAndElements) {
    const HeldValue a = Array({1, 2, 3});
    HeldValue tall = Array({1, 2, 3});
    // Row 0 matches that of a; only the second row makes the two differ.
    CallNamed("array_set", {tall, 32000, 1});
    HeldValue marked = a; // the equality test reads the low 24 bits of the kind word
    (*marked).kind |= kValueMarkList;
    struct Case {
        HeldValue left, right;
        bool equal;
    };
    const Case cases[] = {
        {a, a, true},
        {a, Array({1, 2, 3}), true},
        {a, Array({1, 2, 3.00000000001}), true}, // within the math epsilon
        {a, Array({1, 2, 4}), false},
        {a, Array({1, 2}), false},
        {a, tall, false},
        {a, marked, true},
        {MakeKind(VALUE_ARRAY), CallNamed("array_create", {0}), true},
    };
    for (const Case& c : cases) {
        const HeldValue result = CallNamed("array_equals", {c.left, c.right});
        // The kind is checked by itself, since Real() alone would not tell a bool from a real 1 or
        // 0.
        EXPECT_EQ(result->kind, VALUE_BOOL);
        EXPECT_EQ(result.Real(), c.equal ? 1 : 0);
    }
}

TEST_F(ArrayFunctions, CopyMovesRangesInEitherDirection) {
    struct Case {
        std::vector<double> dest;
        int to;
        std::vector<double> src; // empty: the destination itself
        int from, count;
        std::vector<double> expected;
    };
    // Overlap decides the order of copying. Moving {1, 2, 3, 4} up by one from the front would
    // overwrite each source before it is read and give {1, 1, 1, 1}. With a start of -1 the pairs
    // still advance together: source -1 is skipped, and source 0, the 5, lands in slot 1.
    const Case cases[] = {
        {{0, 0, 7, 7, 7}, 0, {10, 20, 30}, 1, 2, {20, 30, 7, 7, 7}},
        {{0, 0, 7, 7, 7}, 0, {10, 20, 30}, 1, 5, {20, 30, 7, 7, 7}}, // missing sources leave slots alone
        {{1}, 2, {10, 20}, 0, 2, {1, 0, 10, 20}},                    // the destination grows
        {{1, 2, 3, 4}, 1, {}, 0, 3, {1, 1, 2, 3}},                   // within one array, upwards
        {{1, 2, 3, 4}, 0, {}, 1, 3, {2, 3, 4, 4}},                   // and downwards, overlapping
        {{1, 2}, 0, {5, 6}, -1, 2, {1, 5}},                          // source index -1 names nothing
        {{1, 2}, -1, {5, 6}, 0, 2, {6, 2}},                          // nor does destination -1
        {{1, 2}, 0, {5, 6}, 0, 0, {1, 2}},
        {{1, 2}, 0, {5, 6}, 1, INT_MAX, {6, 2}}, // a huge count visits only what can exist
    };
    for (const Case& c : cases) {
        const HeldValue dest = Array(c.dest);
        // Copying the held value shares the storage, so an empty src makes source and destination
        // one array.
        const HeldValue src = c.src.empty() ? dest : Array(c.src);
        EXPECT_EQ(CallNamed("array_copy", {dest, c.to, src, c.from, c.count}).Kind(), VALUE_UNDEFINED);
        EXPECT_EQ(Row(dest), c.expected) << "to " << c.to << " from " << c.from << " count " << c.count;
    }
    const HeldValue a = Array({1});
    CallNamed("array_copy", {a, 0, MakeKind(VALUE_ARRAY), 0, 1});
    CallNamed("array_copy", {MakeKind(VALUE_ARRAY), 0, a, 0, 1});
    EXPECT_EQ(Row(a), std::vector<double>{1}) << "no storage: nothing to copy";
    EXPECT_EQ(errors.Count(), 0);
}

} // namespace
