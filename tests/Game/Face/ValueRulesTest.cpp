// Every operation of the face against the runtime's general operation, over variables holding each
// kind the game meets: the fast paths for reals must give the runtime's own results and raise the
// runtime's own errors, cell by cell.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Files/Code/Code_Compare.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Code/Code_Operators.h"
#include "Game/Face/Face.h"
#include "support/ErrorCapture.h"

namespace {
using namespace game;

// What an operation left: the value (kind and payload as text) and the error it raised.
std::string Outcome(const ScriptValue& v, const std::string& error) {
    // Numbers go through std::to_string, which keeps six decimals, so the two cells near 1 both
    // print as "real 1.000000". Results closer than that pass as equal here, and the finer
    // differences are left to the comparison tests.
    std::string text;
    switch (v.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        text = (v.Kind() == VALUE_BOOL ? "bool " : "real ") + std::to_string(v.real);
        break;
    case VALUE_STRING:
        text = std::string("text ") + (Value_GetStringText(v) ? Value_GetStringText(v) : "(null)");
        break;
    case VALUE_ARRAY:
        text = "array";
        break;
    default:
        text = ValueKindName(v);
    }
    // Value and error share one string, so a single EXPECT_EQ covers both. The value is printed
    // even after an error, which means that what a failed operation leaves behind has to match
    // too.
    return error.empty() ? text : text + " / " + error;
}

// Holds a maker and not a value, because compound assignments and element writes change the
// variable they are given and each Slot frees its own.
struct Cell {
    const char* name;
    std::function<ScriptValue()> make;
};

// The first write at an index turns the undefined variable into an array. The caller has to free
// the result, which Slot does for the cells.
ScriptValue TwoElementArray() {
    ScriptValue a = MakeUndefined();
    Array_SetValue(a, MakeReal(10), 0);
    Array_SetValue(a, MakeReal(20), 1);
    return a;
}

// Built on the first call and then shared by the tests. The two cells near 1 stand on either side
// of the epsilon: against 1, a difference of 5e-11 counts as equal and one of 5e-10 does not.
const std::vector<Cell>& Cells() {
    static const std::vector<Cell> cells = {
        {"real", [] { return MakeReal(3.5); }},
        {"bool", [] { return MakeBool(true); }},
        {"undefined", [] { return MakeUndefined(); }},
        {"unset", [] { return MakeKind(VALUE_UNSET); }},
        {"text", [] { return MakeString("abc"); }},
        {"array", [] { return TwoElementArray(); }},
        {"one within epsilon", [] { return MakeReal(1 + 5e-11); }},
        {"one outside epsilon", [] { return MakeReal(1 + 5e-10); }},
    };
    return cells;
}

// A variable's cell made afresh for each operation, released afterwards.
class Slot {
public:
    explicit Slot(const Cell& cell) : value_(cell.make()) {}
    ~Slot() { FreeValue(value_); }
    // Ref and Raw reach the same variable, so a change made through the face can be checked
    // through Raw. The reference points into the Slot, which has to outlive it.
    ValueRef Ref() { return ValueRef(&value_); }
    ScriptValue& Raw() { return value_; }

private:
    ScriptValue value_;
};

class Rules : public ::testing::Test {
protected:
    // The message an operation raised ("" for none).
    std::string Raised(const std::function<void()>& operation) { return errors.MessageOf(operation); }
    tarn::test::ErrorCapture errors;
};

// The six comparisons, with a number, a real, a text and undefined on the right.
TEST_F(Rules, ComparisonsAreTheRuntimesCompareValues) {
    // One right-hand side in both forms: built into the face's call as a literal, and held as a
    // ScriptValue for CompareValues.
    struct Right {
        const char* name;
        std::function<int(ValueRef)> face; // -1, 0, 1 from the face's operators
        ScriptValue value;
    };
    // Uses only == and <, and whatever is neither counts as greater. For 3.5 against 1 both are
    // false, so the order is 1.
    const auto order = [](auto l, auto r) { return l == r ? 0 : l < r ? -1 : 1; };
    // Holds the other four operators to the order found from == and <. An order of 1 requires !=,
    // >= and > to be true and <= to be false. The parameters are auto so that each right side
    // reaches the operator overload for its own type, "abc" as a const char*.
    const auto check = [&](auto l, auto r) {
        const int o = order(l, r);
        EXPECT_EQ(l != r, o != 0);
        EXPECT_EQ(l <= r, o <= 0);
        EXPECT_EQ(l >= r, o >= 0);
        EXPECT_EQ(l > r, o > 0);
        return o;
    };
    // The vector's values are raw, so the loop at the end of the test frees them, after the last
    // comparison has used them.
    std::vector<Right> rights;
    rights.push_back({"1", [&](ValueRef r) { return check(r, 1); }, MakeReal(1)});
    rights.push_back({"3.5", [&](ValueRef r) { return check(r, 3.5); }, MakeReal(3.5)});
    rights.push_back({"\"abc\"", [&](ValueRef r) { return check(r, "abc"); }, MakeString("abc")});
    rights.push_back({"undefined", [&](ValueRef r) { return check(r, Value()); }, MakeUndefined()});
    for (const Cell& cell : Cells())
        for (Right& right : rights) {
            Slot slot(cell);
            // The order from the face is -1, 0 or 1, so the runtime's result has to be that same
            // number and not merely have the same sign.
            const int runtime = CompareValues(slot.Raw(), right.value, Math_GetEpsilon());
            EXPECT_EQ(right.face(slot.Ref()), runtime) << cell.name << " against " << right.name;
        }
    for (Right& right : rights) FreeValue(right.value);
}

TEST_F(Rules, TruthIsTheRuntimesBoolConversion) {
    for (const Cell& cell : Cells()) {
        Slot face(cell), runtime(cell);
        // Both start false, so when a conversion raises before it assigns, the truths still agree
        // and the error texts decide.
        bool faceTruth = false, runtimeTruth = false;
        const std::string faceError = Raised([&] { faceTruth = static_cast<bool>(face.Ref()); });
        const std::string runtimeError = Raised([&] { runtimeTruth = ValueToBool(runtime.Raw()); });
        EXPECT_EQ(faceTruth, runtimeTruth) << cell.name;
        EXPECT_EQ(faceError, runtimeError) << cell.name;
    }
}

TEST_F(Rules, TruncIsTheRuntimesIntegerConversion) {
    for (const Cell& cell : Cells()) {
        Slot face(cell), runtime(cell);
        // Zero on both sides serves the same end as in the truth test: an error that stops the
        // assignment leaves equal numbers, and the messages are compared on their own.
        int32_t faceInt = 0, runtimeInt = 0;
        const std::string faceError = Raised([&] { faceInt = Trunc(face.Ref().Get()); });
        const std::string runtimeError = Raised([&] { runtimeInt = ValueToInt32(runtime.Raw()); });
        EXPECT_EQ(faceInt, runtimeInt) << cell.name;
        EXPECT_EQ(faceError, runtimeError) << cell.name;
    }
}

// value + integer, value + real, value + value, integer + value: each the runtime's operator form.
TEST_F(Rules, ArithmeticIsTheRuntimesOperatorForms) {
    // The runtime's forms write to a separate out value, while the face returns a new Value.
    // Neither form is meant to give its result in the cell.
    struct Form {
        const char* name;
        std::function<Value(ValueRef)> face;
        std::function<void(ScriptValue& out, ScriptValue& cell)> runtime;
    };
    // The runtime has a function for each operand type, and a form has to name the one that the
    // face's overload stands for. Division by the integer 4 goes through Value_DivReal, an integer
    // on the left has Value_IntSub, and negation is a multiplication by the integer -1. For the
    // cell 3.5 these give 0.875, 6.5 and -3.5.
    const std::vector<Form> forms = {
        {"+ 2", [](ValueRef r) { return r + 2; }, [](ScriptValue& o, ScriptValue& c) { Value_AddInt(o, c, 2); }},
        {"+ 0.25", [](ValueRef r) { return r + 0.25; },
         [](ScriptValue& o, ScriptValue& c) { Value_AddReal(o, c, 0.25); }},
        {"- 2", [](ValueRef r) { return r - 2; }, [](ScriptValue& o, ScriptValue& c) { Value_SubInt(o, c, 2); }},
        {"* 0.5", [](ValueRef r) { return r * 0.5; },
         [](ScriptValue& o, ScriptValue& c) { Value_MulReal(o, c, 0.5); }},
        {"/ 4", [](ValueRef r) { return r / 4; }, [](ScriptValue& o, ScriptValue& c) { Value_DivReal(o, c, 4); }},
        {"+ \"d\"", [](ValueRef r) { return r + "d"; },
         [](ScriptValue& o, ScriptValue& c) {
             ScriptValue d = MakeString("d");
             Value_Add(o, c, d);
             FreeValue(d);
         }},
        {"+ itself", [](ValueRef r) { return r + r; }, [](ScriptValue& o, ScriptValue& c) { Value_Add(o, c, c); }},
        {"10 - v", [](ValueRef r) { return 10 - r; }, [](ScriptValue& o, ScriptValue& c) { Value_IntSub(o, 10, c); }},
        {"-v", [](ValueRef r) { return -r; }, [](ScriptValue& o, ScriptValue& c) { Value_MulInt(o, c, -1); }},
    };
    for (const Cell& cell : Cells())
        for (const Form& form : forms) {
            Slot face(cell), runtime(cell);
            // Both results start undefined, so an operation that raises before it writes anything
            // leaves the same text on both sides.
            Value faceResult;
            ScriptValue runtimeResult = MakeUndefined();
            const std::string faceError = Raised([&] { faceResult = form.face(face.Ref()); });
            const std::string runtimeError = Raised([&] { form.runtime(runtimeResult, runtime.Raw()); });
            EXPECT_EQ(Outcome(faceResult.raw(), faceError), Outcome(runtimeResult, runtimeError))
                << cell.name << " " << form.name;
            FreeValue(runtimeResult);
        }
}

TEST_F(Rules, CompoundAssignmentsAreTheRuntimesInPlace) {
    struct Form {
        const char* name;
        std::function<void(ValueRef)> face;
        std::function<void(ScriptValue& cell)> runtime;
    };
    // Makes a form out of a runtime operator and a number. The returned lambda captures both by
    // value because it outlives this call. The operator takes its right side by non-const
    // reference, so the number needs a named variable, and a real has nothing to free.
    const auto with = [](double d, void (*op)(ScriptValue&, ScriptValue&)) {
        return [d, op](ScriptValue& cell) {
            ScriptValue right = MakeReal(d);
            op(cell, right);
        };
    };
    const std::vector<Form> forms = {
        {"+= 0.5", [](ValueRef r) { r += 0.5; }, with(0.5, Value_AddAssign)},
        {"-= 2", [](ValueRef r) { r -= 2; }, with(2, Value_SubAssign)},
        {"*= 3", [](ValueRef r) { r *= 3; }, with(3, Value_MulAssign)},
        {"/= 0.5", [](ValueRef r) { r /= 0.5; }, with(0.5, Value_DivAssign)},
        {"+= \"z\"", [](ValueRef r) { r += "z"; },
         [](ScriptValue& cell) {
             ScriptValue z = MakeString("z");
             Value_AddAssign(cell, z);
             FreeValue(z);
         }},
    };
    for (const Cell& cell : Cells())
        for (const Form& form : forms) {
            // The result is left in the cell itself, so each side needs its own fresh cell for
            // each form. With a shared one, "*= 3" would start from what "-= 2" had left and not
            // from 3.5.
            Slot face(cell), runtime(cell);
            const std::string faceError = Raised([&] { form.face(face.Ref()); });
            const std::string runtimeError = Raised([&] { form.runtime(runtime.Raw()); });
            EXPECT_EQ(Outcome(face.Raw(), faceError), Outcome(runtime.Raw(), runtimeError))
                << cell.name << " " << form.name;
        }
}

TEST_F(Rules, ReadsCopyAndWritesKeepTheCellsAttributes) {
    for (const Cell& cell : Cells()) {
        Slot slot(cell);
        const Value read = slot.Ref();
        EXPECT_EQ(Outcome(read.raw(), ""), Outcome(slot.Raw(), "")) << cell.name;
    }
    ScriptValue unset = MakeKind(VALUE_UNSET);
    // The braces matter: with parentheses this statement would declare a reference named unset and
    // not assign through the one that exists.
    ValueRef{&unset} = 2.5;
    EXPECT_EQ(unset.flags & kValueAttributeBits, kValueAttributeBits) << "a cell that was unset takes all three";
    ScriptValue text = MakeString("old");
    // A single attribute bit is set by hand to show that a write replaces kind and payload but
    // neither clears this bit nor adds the other two, unlike the write to an unset cell above.
    text.flags = 1;
    ValueRef{&text} = 7;
    EXPECT_EQ(Outcome(text, ""), "real 7.000000");
    EXPECT_EQ(text.flags & kValueAttributeBits, 1u);
}

TEST_F(Rules, AStoredTextOutlivesTheTextItCameFrom) {
    ScriptValue cell = MakeUndefined();
    ScriptValue element = MakeUndefined();
    {
        std::string text = "ingles";
        TextRef{&cell} = text;
        // The write at index 2 makes the undefined variable an array, so this covers a text stored
        // in an element as well as one stored directly.
        ValueRef{&element}[2] = text.c_str();
        // Six letters replace six letters, so a variable that had kept a pointer to the characters
        // would now read x's. The end of the block then destroys the string altogether.
        text.assign("xxxxxx");
    }
    EXPECT_EQ(Outcome(cell, ""), "text ingles");
    EXPECT_EQ(cell.str->refCount, 1) << "the variable holds the one reference";
    const Value second = ValueRef{&element}[2];
    EXPECT_EQ(Outcome(second.raw(), ""), "text ingles");
    FreeValue(cell);
    FreeValue(element);
}

TEST_F(Rules, TextsEqualTextsOnlyAndNeverNumbers) {
    ScriptValue text = MakeString("12");
    const TextRef ref(&text);
    EXPECT_TRUE(ref == "12");
    // The trailing space counts: texts are compared whole, with no trimming.
    EXPECT_FALSE(ref == "12 ");
    EXPECT_FALSE(ref == 12) << "a real never equals a text";
    EXPECT_TRUE(ref != 12);
    EXPECT_STREQ(ref.Text(), "12");
    FreeValue(text);
}

TEST_F(Rules, ArrayElementsAreReadAndWrittenAsTheRuntimeDoes) {
    for (const Cell& cell : Cells()) {
        Slot face(cell), runtime(cell);
        Value faceRead;
        ScriptValue runtimeRead = MakeUndefined();
        // The array cell gives its second element, 20. For the other cells the value and the error
        // only have to be the ones Value_IndexArray leads to.
        const std::string faceError = Raised([&] { faceRead = face.Ref()[1]; });
        const std::string runtimeError = Raised([&] {
            // A null element leaves runtimeRead undefined, which is also how faceRead starts.
            if (ScriptValue* element = Value_IndexArray(runtime.Raw(), 1)) AssignValue(runtimeRead, *element);
        });
        EXPECT_EQ(Outcome(faceRead.raw(), faceError), Outcome(runtimeRead, runtimeError)) << cell.name;
        FreeValue(runtimeRead);

        // Index 3 is past the array cell's two elements and the other cells hold no array, so the
        // write has to make room in each case. New slots keep it apart from the reads above.
        Slot written(cell), runtimeWritten(cell);
        written.Ref()[3] = 9;
        Array_SetValue(runtimeWritten.Raw(), MakeReal(9), 3);
        // Both pointers lead into the slots' own arrays, so they are not freed here and are good
        // only while the slots live.
        ScriptValue* a = Value_IndexArray(written.Raw(), 3);
        ScriptValue* b = Value_IndexArray(runtimeWritten.Raw(), 3);
        ASSERT_TRUE(a && b) << cell.name;
        EXPECT_EQ(Outcome(*a, ""), Outcome(*b, "")) << cell.name;
    }
}

// The errors the tables above compare, spelt out.
TEST_F(Rules, TheRuntimesErrorsComeThroughTheFace) {
    ScriptValue unset = MakeKind(VALUE_UNSET), text = MakeString("ab"), undefined = MakeUndefined();
    EXPECT_EQ(Raised([&] { (void)ValueRef(&unset).AsReal(); }), "FATAL REAL argument is unset");
    EXPECT_EQ(Raised([&] { (void)(ValueRef(&text) + 1); }), "FATAL unable to add a number to string");
    // The right side is written as an integer, but the message reports it as type 0, the same as a
    // real.
    EXPECT_EQ(Raised([&] { ValueRef(&undefined) += 1; }),
              "FATAL invalid type for += lhs=undefined (type=5), rhs=1 (type=0)");
    // Reading through an index needs an array to be there already, whereas assigning through one
    // creates it.
    EXPECT_EQ(Raised([&] { (void)ValueRef(&undefined)[0].Get(); }),
              "FATAL trying to index variable that is not an array");
    FreeValue(text);
}

// The expectations place the epsilon between 5e-11 and 2e-10. Equality within it comes before
// order: 1 is not less than 1 + 5e-11, yet it is less than or equal to 1 - 5e-11. The sum 0.1 +
// 0.2 misses 0.3 by about 5.6e-17, far inside.
TEST_F(Rules, RealsCompareWithinTheEpsilon) {
    EXPECT_TRUE(Real(0.1 + 0.2) == 0.3);
    EXPECT_TRUE(Real(1) == 1 + 5e-11);
    EXPECT_FALSE(Real(1) == 1 + 2e-10);
    EXPECT_FALSE(Real(1) < 1 + 5e-11);
    EXPECT_TRUE(Real(1) <= 1 - 5e-11);
    EXPECT_TRUE(Real(1) < 1 + 2e-10);
    // Truth begins above one half, not at any nonzero number: 0.5 itself is false and 0.5000001 is
    // true.
    EXPECT_FALSE(static_cast<bool>(Real(0.5)));
    EXPECT_TRUE(static_cast<bool>(Real(0.5000001)));
    // Truncation goes towards zero, so -2.7 gives -2 where rounding down would give -3.
    EXPECT_EQ(Trunc(Real(-2.7)), -2);
    EXPECT_EQ(Trunc(Real(1e20)), INT32_MIN) << "out of range is the smallest integer, as the runtime's";
}
} // namespace
