// Array objects from C++: the constructor and literals, element writes and the length accessor
// with the store limit, holes, the generic and store methods with their messages, callbacks that
// change the array under the method, and the iterator listing stored elements.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PropertyIterator.h"
#include "Files/Javascript/JS_Runtime.h"
#include "support/ArrayModel.h"
#include "support/ErrorCapture.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// The native callback the tests install: what it does is set per test.
std::function<void(ScriptValue&, TNObjectBase*, int, ScriptValue*)> g_callback;
// The engine calls natives through a plain function pointer, which cannot carry a lambda's
// captures, so this forwards to the global std::function. The test must set g_callback before the
// engine calls in: an empty std::function throws when it is called.
void CallbackNative(ScriptValue& result, CInstance* self, CInstance*, int argc, ScriptValue* args) {
    g_callback(result, Instance_SelfObject(self), argc, args);
}

class Arrays : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs on a world
    // that did not load.
    void SetUp() override { ASSERT_TRUE(world_.Load()); }
    // Several callbacks capture locals of their test by reference. Dropping the callback here
    // keeps it from outliving them.
    void TearDown() override { g_callback = nullptr; }

    // A literal of the values.
    static TNObjectBase* Literal(std::vector<ScriptValue> values) {
        ScriptValue made = MakeUndefined();
        // Goes through the native that builds literals, not through the constructor, so a single
        // number stays an element: Literal({3}) has one element, whereas F_Array with 3 makes
        // three holes.
        F_NewArray(made, nullptr, nullptr, static_cast<int>(values.size()), values.data());
        return made.obj;
    }
    static TNObjectBase* Numbers(std::initializer_list<double> numbers) {
        std::vector<ScriptValue> values;
        for (const double n : numbers)
            values.push_back(MakeReal(n));
        return Literal(values);
    }
    // Calls a method natively with the array as this.
    static ScriptValue Call(TRoutine method, TNObjectBase* self, std::vector<ScriptValue> args = {}) {
        // The arguments are taken by value, which gives the native a writable array that lives
        // until the call returns. The array is passed as both instances, and the result starts as
        // undefined, so a method that throws leaves a defined value behind.
        ScriptValue result = MakeUndefined();
        method(result, Instance_AsSelf(self), Instance_AsSelf(self), static_cast<int>(args.size()), args.data());
        return result;
    }
    // Each call makes a new function object, but all of them run whatever g_callback holds at that
    // moment.
    static ScriptValue Function() { return MakeObjectValue(JS_CreateBuiltinFunction(CallbackNative, 1, false)); }
    // The elements as texts, "~" for a hole.
    static std::string Elements(TNObjectBase* array) {
        // Reads the store directly instead of through property lookup, which keeps a hole
        // distinguishable from a stored undefined: the first prints as "~" and the second as
        // "undefined".
        const TNObjectBase* store = JS_ElementStore(array);
        std::string out;
        for (int32_t i = 0; i < store->slotCount; ++i) {
            if (i) out += ",";
            if (store->slots[i].Kind() == VALUE_UNSET) {
                out += "~";
                continue;
            }
            ScriptValue text = MakeUndefined();
            JS_ToString(text, store->slots[i]);
            out += TextOf(text);
            // The converted text belongs to this loop and is released once its characters are
            // copied into out.
            FreeValue(text);
        }
        return out;
    }
    static double Length(TNObjectBase* array) {
        ScriptValue length = MakeUndefined();
        // Goes through the length property as a script would, so it exercises the accessor rather
        // than the store's slot count.
        JS_Get(array, &length, "length");
        return length.real;
    }
    static std::string Joined(TNObjectBase* array, std::vector<ScriptValue> args = {}) {
        ScriptValue text = Call(F_ArrayProto_join, array, args);
        std::string out = TextOf(text);
        FreeValue(text);
        return out;
    }

    ScriptObjectWorld world_;
};

TEST_F(Arrays, TheConstructorMakesHolesOrElementsAndRefusesBadLengths) {
    ScriptValue made = MakeUndefined();
    // One numeric argument is a length, so 3 gives three holes. One argument of another kind, such
    // as "a", is an element, and so are two or more numbers.
    ScriptValue three = MakeReal(3);
    F_Array(made, nullptr, nullptr, 1, &three);
    EXPECT_EQ(Length(made.obj), 3);
    EXPECT_EQ(Elements(made.obj), "~,~,~");
    ScriptValue a = MakeString("a");
    F_Array(made, nullptr, nullptr, 1, &a);
    EXPECT_EQ(Elements(made.obj), "a");
    ScriptValue two[] = {MakeReal(1), MakeReal(2)};
    F_Array(made, nullptr, nullptr, 2, two);
    EXPECT_EQ(Elements(made.obj), "1,2");
    EXPECT_EQ(JS_ElementStore(made.obj)->slots[0].flags, kJSAllAttributes);
    // The values cover a fraction, negatives in both number kinds, NaN, 2^32, which would wrap to
    // 0 in 32 bits, 2^32-1, which is the largest length the language allows, and one more than the
    // store's own limit.
    for (const ScriptValue bad : {MakeReal(1.5), MakeReal(-1), MakeReal(NAN), MakeReal(4294967296.0),
                                  MakeInt64(-1), MakeReal(4294967295.0), MakeReal(kJSMaxElements + 1.0)}) {
        ErrorCapture errors;
        // The loop variable is const, while the native takes a pointer to arguments it may write,
        // so it gets a copy.
        ScriptValue argument = bad;
        ScriptValue result = MakeUndefined();
        F_Array(result, nullptr, nullptr, 1, &argument);
        EXPECT_NE(errors.LastMessage().find("RangeError: NoMessage"), std::string::npos) << bad.real;
        // A refused length leaves the result untouched, so no half-made array reaches the caller.
        EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
    }
    FreeValue(a);
}

TEST_F(Arrays, ElementWritesAndTheLengthSetterGrowShrinkAndStopAtTheLimit) {
    TNObjectBase* array = Literal({});
    // Writing index 5 into an empty array sets the length to 5 + 1 = 6 and fills indexes 0 to 4
    // with undefined. These are stored values and not holes, unlike the slots the constructor
    // makes.
    JS_Put(array, MakeReal(1), "5", false);
    EXPECT_EQ(Length(array), 6);
    EXPECT_EQ(Elements(array), "undefined,undefined,undefined,undefined,undefined,1");
    JS_Put(array, MakeReal(2), "", false); // the empty name is index 0
    EXPECT_EQ(Elements(array).substr(0, 2), "2,");
    // Shortening to 3 drops the element at index 5 and also cuts the capacity to 3, so the memory
    // is given back and not only hidden.
    JS_Put(array, MakeReal(3), "length", false);
    EXPECT_EQ(Elements(array), "2,undefined,undefined");
    EXPECT_EQ(JS_ElementStore(array)->slotCapacity, 3);
    // Growing through the setter fills the new slots with undefined, as the element write did.
    JS_Put(array, MakeReal(5), "length", false);
    EXPECT_EQ(Elements(array), "2,undefined,undefined,undefined,undefined");
    // The first index does not fit a signed 32-bit integer; the second does, but would need a
    // length of 67108865. Both must be refused before the store grows, which the unchanged length
    // of 5 confirms afterwards.
    for (const char* name : {"4000000000", "67108864"}) {
        ErrorCapture errors;
        JS_Put(array, MakeReal(9), name, false);
        EXPECT_NE(errors.LastMessage().find("RangeError: NoMessage"), std::string::npos) << name;
    }
    {
        ErrorCapture errors;
        JS_Put(array, MakeReal(4e9), "length", false);
        EXPECT_NE(errors.LastMessage().find("RangeError: NoMessage"), std::string::npos);
    }
    EXPECT_EQ(Length(array), 5); // nothing changed
    // A name that is not an index becomes an ordinary property beside the elements.
    JS_Put(array, MakeReal(7), "name", false);
    ScriptValue name = MakeUndefined();
    JS_Get(array, &name, "name");
    EXPECT_EQ(name.real, 7);
    // A hole reads as absent, an index past the length as an own undefined.
    ScriptValue three = MakeReal(3);
    ScriptValue made = MakeUndefined();
    F_Array(made, nullptr, nullptr, 1, &three);
    ScriptValue own = MakeUndefined();
    JS_GetOwnProperty(made.obj, &own, "1");
    // The two absent cases differ: index 1 lies inside the length but is a hole and answers unset,
    // while index 9 lies beyond the length of 3 and answers undefined. Code that tests for own
    // elements has to tell them apart.
    EXPECT_EQ(own.Kind(), VALUE_UNSET);
    JS_GetOwnProperty(made.obj, &own, "9");
    EXPECT_EQ(own.Kind(), VALUE_UNDEFINED);
}

TEST_F(Arrays, ThePrototypeIsNoArrayAndTheMethodsKeepTheirTable) {
    TNObjectBase* prototype = JS_Runtime().arrayPrototype;
    ASSERT_NE(prototype, nullptr);
    EXPECT_STREQ(prototype->className, "[[Array]]");
    ScriptValue value = MakeObjectValue(prototype);
    ScriptValue answer = MakeUndefined();
    F_Array_isArray(answer, nullptr, nullptr, 1, &value);
    // The prototype carries the array class name and still answers false, so isArray cannot be
    // decided by the class name alone.
    EXPECT_EQ(answer.real, 0);
    ScriptValue array = MakeObjectValue(Literal({}));
    F_Array_isArray(answer, nullptr, nullptr, 1, &array);
    EXPECT_EQ(answer.Kind(), VALUE_BOOL);
    EXPECT_EQ(answer.real, 1);
    // The length is each function's own length property, which scripts can read, so a change to a
    // method's registration shows up here.
    const struct {
        const char* name;
        double length;
    } methods[] = {{"join", 0}, {"push", 1}, {"slice", 2}, {"splice", 2}, {"reduceRight", 1}, {"sort", 1}};
    for (const auto& m : methods) {
        ScriptValue method = MakeUndefined();
        JS_Get(array.obj, &method, m.name);
        // Asserted and not merely expected, because the next lookup uses method.obj.
        ASSERT_TRUE(JS_IsCallable(method)) << m.name;
        ScriptValue length = MakeUndefined();
        JS_Get(method.obj, &length, "length");
        EXPECT_EQ(length.real, m.length) << m.name;
    }
}

TEST_F(Arrays, JoinConcatAndTheGenericMethods) {
    ScriptValue three = MakeReal(3);
    ScriptValue made = MakeUndefined();
    F_Array(made, nullptr, nullptr, 1, &three);
    TNObjectBase* holey = made.obj;
    // Only indexes 0 and 2 are written, so index 1 stays a hole for the join and concat checks
    // below.
    JS_Put(holey, MakeReal(1), "0", false);
    JS_Put(holey, MakeReal(3), "2", false);
    EXPECT_EQ(Joined(holey), "1,3"); // the absent element drops its separator
    // A stored undefined becomes an empty text but keeps its separators, giving "1,,3", where the
    // hole above gave "1,3".
    EXPECT_EQ(Joined(Literal({MakeReal(1), MakeUndefined(), MakeReal(3)})), "1,,3");
    // An undefined separator that is passed explicitly is turned into text and used, and is not
    // treated as left out.
    EXPECT_EQ(Joined(Numbers({1, 2}), {MakeUndefined()}), "1undefined2");
    EXPECT_EQ(Joined(Literal({})), "");

    // The array argument is spread and its hole is skipped, so the result is 1,2 then 3 then 1,3:
    // five elements and not six.
    ScriptValue concatenated = Call(F_ArrayProto_concat, Numbers({1, 2}), {MakeReal(3), MakeObjectValue(holey)});
    EXPECT_EQ(Elements(concatenated.obj), "1,2,3,1,3");
    // The plain argument 3 is stored as a string. Elements prints 3 and "3" alike, so the kind has
    // to be checked separately.
    EXPECT_EQ(JS_ElementStore(concatenated.obj)->slots[2].Kind(), VALUE_STRING);

    TNObjectBase* list = Numbers({1, 2});
    // push answers the new length, 3 and then 5, while pop and shift answer the element they
    // removed.
    EXPECT_EQ(Call(F_ArrayProto_push, list, {MakeReal(3)}).real, 3);
    EXPECT_EQ(Call(F_ArrayProto_push, list, {MakeReal(4), MakeReal(5)}).real, 5);
    EXPECT_EQ(Call(F_ArrayProto_pop, list).real, 5);
    EXPECT_EQ(Call(F_ArrayProto_shift, list).real, 1);
    EXPECT_EQ(Elements(list), "2,3,4");
    Call(F_ArrayProto_reverse, list);
    EXPECT_EQ(Elements(list), "4,3,2");
    // A negative start counts from the end: 3 - 2 = 1, so the copy begins at index 1 of 4,3,2. The
    // end index in the next call is exclusive, and neither call changes the list.
    EXPECT_EQ(Elements(Call(F_ArrayProto_slice, list, {MakeReal(-2)}).obj), "3,2");
    EXPECT_EQ(Elements(Call(F_ArrayProto_slice, list, {MakeReal(1), MakeReal(2)}).obj), "3");
    // At index 1 one element, the 3, is removed and handed back in a new array, and 7 and 8 take
    // its place: 4,3,2 becomes 4,7,8,2.
    const ScriptValue removed = Call(F_ArrayProto_splice, list, {MakeReal(1), MakeReal(1), MakeReal(7), MakeReal(8)});
    EXPECT_EQ(Elements(removed.obj), "3");
    EXPECT_EQ(Elements(list), "4,7,8,2");
    Call(F_ArrayProto_splice, list, {MakeReal(0), MakeReal(3)});
    EXPECT_EQ(Elements(list), "2");
    // The two values go in front in the order given, not reversed, and the answer is the new
    // length.
    EXPECT_EQ(Call(F_ArrayProto_unshift, list, {MakeReal(0), MakeReal(1)}).real, 3);
    EXPECT_EQ(Elements(list), "0,1,2");
    ScriptValue text = Call(F_ArrayProto_toString, list);
    EXPECT_EQ(TextOf(text), "0,1,2");
    FreeValue(text);

    // A plain object with a length works through the generic names.
    ScriptValue plain;
    TNObjectBase* object = JS_NewStandardObject(plain);
    // The object's length alone tells push where to write: with length 1 the values go to "1" and
    // "2", and length becomes 3.
    JS_Put(object, MakeReal(1), "length", false);
    JS_Put(object, MakeReal(9), "0", false);
    EXPECT_EQ(Call(F_ArrayProto_push, object, {MakeReal(4), MakeReal(5)}).real, 3);
    EXPECT_EQ(Joined(object), "9,4,5");
}

TEST_F(Arrays, SortOrdersByTextOrByTheComparisonAndStopsOnAThrow) {
    TNObjectBase* small = Numbers({3, 1, 2});
    Call(F_ArrayProto_sort, small);
    EXPECT_EQ(Elements(small), "1,2,3");
    // Without a comparison the elements are ordered as texts, so "10" comes before "9".
    TNObjectBase* text = Numbers({10, 9, 1});
    Call(F_ArrayProto_sort, text);
    EXPECT_EQ(Elements(text), "1,10,9");
    // Undefined goes last by a rule of its own. As text it would land there too among digits, but
    // here it is the stored value that is checked.
    TNObjectBase* undefinedLast = Literal({MakeUndefined(), MakeReal(2), MakeUndefined(), MakeReal(1)});
    Call(F_ArrayProto_sort, undefinedLast);
    EXPECT_EQ(Elements(undefinedLast), "1,2,undefined,undefined");
    g_callback = [](ScriptValue& result, TNObjectBase*, int, ScriptValue* args) {
        // Second minus first is positive when the second is larger, which gives descending order.
        result = MakeReal(args[1].real - args[0].real);
    };
    TNObjectBase* numeric = Numbers({10, 9, 1, 30, 2});
    Call(F_ArrayProto_sort, numeric, {Function()});
    EXPECT_EQ(Elements(numeric), "30,10,9,2,1");
    {
        ErrorCapture errors;
        // An explicit undefined is not the same as no argument: it is taken as a comparison, found
        // not callable and reported.
        Call(F_ArrayProto_sort, numeric, {MakeUndefined()});
        EXPECT_NE(errors.LastMessage().find("Could not call comparison function from Array.prototype.sort"),
                  std::string::npos);
    }
    ScriptValue plain;
    TNObjectBase* object = JS_NewStandardObject(plain);
    // These three insist on a real array, although push and join accept a plain object with a
    // length.
    for (const TRoutine method : {F_ArrayProto_sort, F_ArrayProto_indexOf, F_ArrayProto_unshift}) {
        ErrorCapture errors;
        Call(method, object);
        EXPECT_NE(errors.LastMessage().find("TypeError: NoMessage"), std::string::npos);
    }
}

TEST_F(Arrays, AComparisonThatGrowsTheArrayStopsTheSortSafely) {
    TNObjectBase* array = Numbers({5, 4, 3, 2, 1, 0, 9, 8, 7, 6});
    int calls = 0;
    g_callback = [&calls, array](ScriptValue& result, TNObjectBase*, int, ScriptValue* args) {
        ++calls;
        // One comparison adds 20 elements to the 10, so the sort can no longer rely on the slots
        // it started with. The sort has to notice this when the callback returns and stop; a
        // second call would raise the length to 50.
        for (int i = 0; i < 20; ++i) // moves the store
            Call(F_ArrayProto_push, array, {MakeReal(i)});
        result = MakeReal(args[0].real - args[1].real);
    };
    Call(F_ArrayProto_sort, array, {Function()});
    // One call and a length of 30 together show that the sort stopped after the first comparison
    // and that the pushed elements were kept.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Length(array), 30);
}

TEST_F(Arrays, CallbacksSeeTheArrayAndAShorteningCallbackEndsTheWalk) {
    TNObjectBase* array = Numbers({1, 2, 3, 4});
    std::vector<double> seen;
    g_callback = [&seen, array](ScriptValue& result, TNObjectBase*, int argc, ScriptValue* args) {
        // The callback gets the element, its index and the array itself.
        EXPECT_EQ(argc, 3);
        EXPECT_EQ(args[2].obj, array);
        seen.push_back(args[0].real);
        // Every call cuts the array to two elements. The walk must read the length again after
        // each callback, so it visits indexes 0 and 1 and then ends.
        JS_Put(array, MakeReal(2), "length", false);
        // Returning true keeps every going, so its walk ends because of the length and not because
        // of the answer.
        result = MakeBool(true);
    };
    for (const TRoutine method :
         {F_ArrayProto_forEach, F_ArrayProto_every, F_ArrayProto_map, F_ArrayProto_filter}) {
        seen.clear();
        // The previous method left the length at 2. Setting it back to 4 fills indexes 2 and 3
        // with undefined, so a walk that ignored the shortening would record more than two
        // elements.
        JS_Put(array, MakeReal(4), "length", false);
        Call(method, array, {Function()});
        EXPECT_EQ(seen, (std::vector<double>{1, 2}));
    }
    g_callback = [](ScriptValue& result, TNObjectBase*, int, ScriptValue* args) {
        result = MakeReal(args[0].real * 10);
    };
    ScriptValue three = MakeReal(3);
    ScriptValue made = MakeUndefined();
    F_Array(made, nullptr, nullptr, 1, &three);
    // Only index 1 is filled. The callback is skipped for the holes at 0 and 2, and map leaves
    // them as holes in its result.
    JS_Put(made.obj, MakeReal(1), "1", false);
    EXPECT_EQ(Elements(Call(F_ArrayProto_map, made.obj, {Function()}).obj), "~,10,~"); // holes kept
    g_callback = [](ScriptValue& result, TNObjectBase*, int, ScriptValue* args) {
        result = MakeBool(args[0].real > 1);
    };
    EXPECT_EQ(Elements(Call(F_ArrayProto_filter, Numbers({1, 2, 3}), {Function()}).obj), "2,3");
    // Neither 0 nor 1 is greater than 1, so some answers false; 2 and 3 both are, so every answers
    // true.
    EXPECT_EQ(Call(F_ArrayProto_some, Numbers({0, 1}), {Function()}).real, 0);
    EXPECT_EQ(Call(F_ArrayProto_every, Numbers({2, 3}), {Function()}).real, 1);
    {
        ErrorCapture errors;
        // A number is not callable. The message speaks of a comparison function for map as well,
        // because the wording is shared with sort.
        Call(F_ArrayProto_map, array, {MakeReal(1)});
        EXPECT_NE(errors.LastMessage().find("Could not call comparison function from Array.prototype.map"),
                  std::string::npos);
    }
}

TEST_F(Arrays, ReduceFoldsBothWaysAndRefusesAnEmptyArrayWithoutAStart) {
    g_callback = [](ScriptValue& result, TNObjectBase*, int argc, ScriptValue* args) {
        EXPECT_EQ(argc, 4);
        // Each step shifts the running value one digit left and adds the element, so the result
        // spells the visiting order: from 1, 1*10+2 = 12 and then 12*10+3 = 123. From the right it
        // goes 3, 32, 321.
        result = MakeReal(args[0].real * 10 + args[1].real);
    };
    EXPECT_EQ(Call(F_ArrayProto_reduce, Numbers({1, 2, 3}), {Function()}).real, 123);
    EXPECT_EQ(Call(F_ArrayProto_reduceRight, Numbers({1, 2, 3}), {Function()}).real, 321);
    // With a start value the first element is folded too: 9*10+1 = 91, then 91*10+2 = 912.
    EXPECT_EQ(Call(F_ArrayProto_reduce, Numbers({1, 2}), {Function(), MakeReal(9)}).real, 912);
    // With nothing to fold, the start value comes back as it is. Without one there is no value to
    // return, so both directions throw.
    EXPECT_EQ(Call(F_ArrayProto_reduce, Literal({}), {Function(), MakeReal(9)}).real, 9);
    for (const TRoutine method : {F_ArrayProto_reduce, F_ArrayProto_reduceRight}) {
        ErrorCapture errors;
        Call(method, Literal({}), {Function()});
        EXPECT_NE(errors.LastMessage().find("TypeError: NoMessage"), std::string::npos);
    }
}

TEST_F(Arrays, SearchesUseStrictEqualityAndTheirStartRules) {
    TNObjectBase* array = Numbers({1, 2, 3, 2});
    EXPECT_EQ(Call(F_ArrayProto_indexOf, array, {MakeReal(2)}).real, 1);
    // A start of -1 finds nothing in either search, although index 3 holds a 2.
    EXPECT_EQ(Call(F_ArrayProto_indexOf, array, {MakeReal(2), MakeReal(-1)}).real, -1);
    EXPECT_EQ(Call(F_ArrayProto_indexOf, array, {MakeReal(2), MakeReal(2)}).real, 3);
    EXPECT_EQ(Call(F_ArrayProto_indexOf, array, {MakeBool(true)}).real, 0); // true === 1
    EXPECT_EQ(Call(F_ArrayProto_lastIndexOf, array, {MakeReal(2)}).real, 3);
    // The backward search starts at index 2 and so passes over the match at 3.
    EXPECT_EQ(Call(F_ArrayProto_lastIndexOf, array, {MakeReal(2), MakeReal(2)}).real, 1);
    EXPECT_EQ(Call(F_ArrayProto_lastIndexOf, array, {MakeReal(2), MakeReal(-1)}).real, -1);
    EXPECT_EQ(Call(F_ArrayProto_indexOf, Literal({}), {MakeReal(2)}).real, -1);
}

TEST_F(Arrays, PushedAndConstructedElementsAreListedAsEnumerable) {
    TNObjectBase* array = Literal({MakeReal(1)});
    // One value and then several are pushed, so both ways of calling push have to give the new
    // slots the enumerable attribute. A slot without it would be missing from the list.
    Call(F_ArrayProto_push, array, {MakeReal(2)});
    Call(F_ArrayProto_push, array, {MakeReal(3), MakeReal(4)});
    ScriptValue two[] = {MakeReal(5), MakeReal(6)};
    ScriptValue made = MakeUndefined();
    F_Array(made, nullptr, nullptr, 2, two);
    for (TNObjectBase* object : {array, made.obj}) {
        CPropertyIterator names(object, kJSEnumerable);
        std::vector<std::string> listed;
        ScriptValue name = MakeUndefined();
        // Each name handed out belongs to the caller, so it is copied and released before the next
        // one overwrites it.
        while (names.Next(name)) {
            listed.push_back(TextOf(name));
            FreeValue(name);
        }
        const std::vector<std::string> expected =
            object == array ? std::vector<std::string>{"0", "1", "2", "3"} : std::vector<std::string>{"0", "1"};
        // The exact comparison also shows that length is not listed among the enumerable names and
        // that the indexes come in ascending order.
        EXPECT_EQ(listed, expected);
    }
}

} // namespace

namespace {
using namespace tarn::test;

class RandomPrograms : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world_.Load()); }
    ScriptObjectWorld world_;
};

TEST_F(RandomPrograms, ArrayOperationsAgreeWithAVectorWithHoles) {
    // The seed is fixed and the generator's sequence is set by the standard, so a failing program
    // number names the same bytes on every run. Changing the order of the random() calls changes
    // all later programs.
    std::mt19937 random(2101988);
    for (int program = 0; program < 3000; ++program) {
        // Sizes run from 0 to 119, so the empty program is tested as well.
        std::vector<uint8_t> bytes(static_cast<size_t>(random() % 120));
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random());
        // An empty answer means that the array and the model agree; otherwise the text tells where
        // they differ, and the assert stops at the first such program.
        const std::string differs = ArrayModel_Check(bytes.data(), bytes.size());
        ASSERT_EQ(differs, "") << "program " << program;
    }
}

TEST_F(RandomPrograms, ConversionsOfRandomTextsKeepTheirSymmetries) {
    std::mt19937 random(7);
    // The characters are parts of numbers, such as digits, signs, exponents, hex prefixes and
    // letters of Infinity, together with white space and bytes outside ASCII. Random picks from
    // them come close to valid numbers far more often than arbitrary bytes would.
    const char alphabet[] = "0123456789.+-eExXabcfInity \t\xC2\xA0\0";
    for (int program = 0; program < 20000; ++program) {
        std::vector<uint8_t> bytes(static_cast<size_t>(random() % 24));
        // sizeof counts the terminator the compiler adds, and subtracting 1 leaves it out. The
        // zero written at the end of the literal stays in, so a text can contain a zero byte,
        // which is why the check gets a length.
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(alphabet[random() % (sizeof alphabet - 1)]);
        ASSERT_EQ(ConversionModel_Check(bytes.data(), bytes.size()), "") << program;
    }
}
} // namespace
