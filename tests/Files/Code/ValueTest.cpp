/*
 * Checks script values from storage to conversion, mostly by looking straight at the shared
 * records behind them. Strings and arrays are reference counted, and a ScopedValue gives its
 * reference back at the end of its scope. An array also records one holder as its owner: a write
 * through the owner changes it for every holder, while a write through another holder first makes
 * a private copy if the array is shared. Further tests cover index errors, which are either raised
 * at once or left pending in shared state, and conversions to numbers and text.
 */
#include "Files/Code/Code_Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "Files/Base/StringHelpers.h"
#include "Platform/MemoryManager.h"
#include "support/ErrorCapture.h"

namespace {

using tarn::test::ErrorCapture;

// Value_NewText hands over a buffer that the caller must free with MemFree, so the text is copied
// out before the buffer goes.
std::string TextOf(const ScriptValue& value) {
    char* text = Value_NewText(value);
    std::string result = text;
    MemFree(text);
    return result;
}

// Looks at a slot in place, with no bounds check and no private copy, so a test can inspect a
// shared array without changing who shares it. The pointer is valid only until the row's block
// moves.
ScriptValue* Element(ScriptValue& array, int row, int column) {
    return &array.arr->rows[row].items[column];
}

TEST(ScriptValue, StringsAreSharedByCopyAndFreedAtTheLastRelease) {
    ScopedValue a(MakeString("hello"));
    // A plain pointer adds no reference, so the counts below are those of the values alone.
    RefString* record = a->str;
    EXPECT_EQ(record->refCount, 1);
    EXPECT_EQ(record->length, 5);
    {
        ScopedValue b;
        CopyValue(*b, *a);
        EXPECT_EQ(b->str, record); // a copy shares the record: nothing is allocated
        EXPECT_EQ(record->refCount, 2);
    }
    EXPECT_EQ(record->refCount, 1);

    ScopedValue none(MakeString(nullptr));
    // A null text still gets a record, with length 0 and a null text pointer.
    EXPECT_EQ(Value_GetStringText(*none), nullptr);
    EXPECT_EQ(none->str->length, 0);
}

TEST(ScriptValue, SetStringValueMayTakeTheValuesOwnText) {
    ScopedValue a(MakeString("same text"));
    // The argument points into the record that the call replaces. The new text must be made before
    // the old record is released, or it would be copied from freed memory.
    SetStringValue(*a, Value_GetStringText(*a));
    EXPECT_STREQ(Value_GetStringText(*a), "same text");

    ScopedValue shared(MakeString("kept"));
    // The record is shared, not copied: its count goes from 1 to 2, and the string that the value
    // held before is dropped.
    SetRefStringValue(*a, shared->str);
    EXPECT_EQ(a->str, shared->str);
    EXPECT_EQ(shared->str->refCount, 2);
    EXPECT_EQ(a->flags, 0u);
}

TEST(ScriptValue, KindNames) {
    // Kind 15 is in the table for the fallback name. The last row has a mark bit set on a real,
    // and its name stays "number" because the mark is not part of the kind looked up.
    const struct {
        uint32_t kind;
        const char* name;
    } cases[] = {{VALUE_REAL, "number"},   {VALUE_STRING, "string"}, {VALUE_ARRAY, "array"},
                 {VALUE_PTR, "ptr"},       {VALUE_VEC3, "vec3"},     {VALUE_UNDEFINED, "undefined"},
                 {VALUE_OBJECT, "object"}, {VALUE_INT32, "int32"},   {VALUE_VEC4, "vec4"},
                 {VALUE_VEC44, "vec44"},   {VALUE_INT64, "int64"},   {VALUE_ACCESSOR, "accessor"},
                 {VALUE_NULL, "null"},     {VALUE_BOOL, "bool"},     {VALUE_ITERATOR, "iterator"},
                 {VALUE_UNSET, "unset"},   {15, "unknown"},          {kValueMarkList | VALUE_REAL, "number"}};
    for (const auto& c : cases) {
        ScriptValue v = MakeUndefined();
        v.kind = c.kind;
        EXPECT_STREQ(ValueKindName(v), c.name) << c.kind;
    }
}

TEST(ScriptValue, CallableObjectsAreNamedMethod) {
    // Plain bytes are enough for an object here, because the isCallable service below answers true
    // without looking at its argument.
    alignas(16) static char objectBytes[16];
    ScriptObjectServices services;
    services.isCallable = [](TNObjectBase*) { return true; };
    Value_SetObjectServices(services);
    ScriptValue object = MakeKind(VALUE_OBJECT);
    object.obj = reinterpret_cast<TNObjectBase*>(objectBytes);
    EXPECT_STREQ(ValueKindName(object), "method");
    // The service would still answer true, so the name "object" shows that a null pointer is never
    // treated as callable.
    object.obj = nullptr;
    EXPECT_STREQ(ValueKindName(object), "object");
    // The services are shared by the whole program. Left in place, they would make objects in
    // later tests callable.
    Value_SetObjectServices(ScriptObjectServices{});
}

TEST(ScriptValue, OwnedPointersAreDeletedAtRelease) {
    // A local class cannot use an automatic variable of the enclosing function, so the counter is
    // static.
    static int destroyed = 0;
    struct Owned : ScriptOwnedObject {
        ~Owned() override { ++destroyed; }
    };
    ScriptValue owned = MakeKind(VALUE_PTR);
    // The pointer field keeps no type. It is cast to the base class before being stored, so that
    // the release finds a ScriptOwnedObject at that address and its virtual destructor reaches
    // Owned.
    owned.ptr = static_cast<ScriptOwnedObject*>(MemNew<Owned>());
    owned.flags = kValueFlagOwned;
    // Two values now hold one pointer, but only the one with the owned flag deletes it. Releasing
    // the borrowed one first proves that, as the counter stays at 0.
    ScriptValue borrowed = owned;
    borrowed.flags = 0;
    FreeValue(borrowed);
    EXPECT_EQ(destroyed, 0);
    FreeValue(owned);
    EXPECT_EQ(destroyed, 1);
    // The pointer is cleared, so the value no longer refers to the deleted object.
    EXPECT_EQ(owned.ptr, nullptr);
}

// Copy-on-write through the owner.

TEST(ScriptArray, WritesThroughTheOwnerAreSeenByEveryHolder) {
    ScopedValue a, b;
    Array_SetValue(*a, MakeReal(1), 0);
    // The write into an undefined value created the array, and its owner is the address of the
    // holding value itself.
    ASSERT_EQ(a->arr->owner, &*a);
    // With kNoIndex the source replaces the whole value instead of one element. The second value
    // becomes another holder, and the owner stays the same.
    Array_SetValue(*b, *a, kNoIndex);
    EXPECT_EQ(b->arr, a->arr); // shared, not copied
    EXPECT_EQ(a->arr->refCount, 2);

    *ArrayElementForWrite(*a, 0) = MakeReal(5);
    // The count was 2 during the write, yet no copy was made: ownership decides before the
    // reference count does.
    EXPECT_EQ(b->arr, a->arr);
    EXPECT_EQ(Element(*b, 0, 0)->real, 5);
}

TEST(ScriptArray, FromRealsOrStringsCopiesTheTexts) {
    ScopedValue a;
    char text[] = "page";
    // The text decides the kind of an entry: where it is null the real is used, and where it is
    // set the real is ignored.
    const RealOrText entries[] = {{1.5, nullptr}, {0, text}, {-2, nullptr}};
    Array_FromRealsOrStrings(*a, entries, 3);
    text[0] = 'P';
    ASSERT_EQ(a->arr->rows[0].length, 3);
    EXPECT_EQ(Element(*a, 0, 0)->real, 1.5);
    EXPECT_EQ(TextOf(*Element(*a, 0, 1)), "page") << "a copy, not the caller's text";
    EXPECT_EQ(Element(*a, 0, 1)->str->refCount, 1) << "held by the array alone";
    EXPECT_EQ(Element(*a, 0, 2)->real, -2);
}

TEST(ScriptArray, AWriteThroughAnotherHolderMakesItAPrivateCopy) {
    ScopedValue a, b;
    Array_SetValue(*a, MakeReal(1), 0);
    Array_SetValue(*a, MakeReal(2), 1);
    Array_SetValue(*b, *a, kNoIndex);
    RefArray* shared = a->arr;

    // The writer is not the owner and the count is 2, so it gets a copy of 1, 2 and changes that
    // to 1, 9. The shared array loses one reference and keeps its 2.
    Array_SetValue(*b, MakeReal(9), 1);
    ASSERT_NE(b->arr, shared);
    EXPECT_EQ(b->arr->owner, &*b);
    EXPECT_EQ(shared->refCount, 1);
    EXPECT_EQ(Element(*a, 0, 1)->real, 2);
    EXPECT_EQ(Element(*b, 0, 1)->real, 9);
    EXPECT_EQ(Element(*b, 0, 0)->real, 1);

    // The same through the element slot that compiled code writes.
    ScopedValue c;
    Array_SetValue(*c, *a, kNoIndex);
    // The private copy must be made when the slot is handed out, since the caller then writes
    // through the pointer without any further call.
    ScriptValue* slot = ArrayElementForWrite(*c, 0);
    // The plain assignment that follows releases nothing, so whatever the slot holds has to be
    // released first.
    ClearValue(*slot);
    *slot = MakeReal(7);
    EXPECT_NE(c->arr, a->arr);
    EXPECT_EQ(Element(*a, 0, 0)->real, 1);
}

// A moved array keeps its one reference and its owner moves with it; the old content of the target
// is released.
TEST(ScriptArray, AMovedArrayIsOwnedByItsNewHolder) {
    ScopedValue target(MakeString("old"));
    RefString* old = target->str;
    ++old->refCount; // kept alive to see the release
    // A plain value is enough as the source: after the move it is undefined and has nothing left
    // to release.
    ScriptValue source = MakeUndefined();
    Array_SetValue(source, MakeReal(4), 0);
    RefArray* array = source.arr;
    MoveValue(*target, source);
    EXPECT_EQ(source.Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(target->arr, array);
    // The owner is an address, so it must be rewritten by the move. Still naming the source, it
    // would make the new holder look like a stranger to its own array.
    EXPECT_EQ(array->owner, &*target);
    EXPECT_EQ(array->refCount, 1);
    EXPECT_EQ(old->refCount, 1);
    // Gives back the extra reference taken above, which is now the last one.
    RefString_Release(old);
    Array_SetValue(*target, MakeReal(5), 0); // the owner writes in place
    EXPECT_EQ(target->arr, array);
}

TEST(ScriptArray, ReleasingTheOwnerLetsTheOnlyHolderWriteInPlace) {
    // Declared outside the block so that it outlives the owner.
    ScopedValue b;
    {
        ScopedValue a;
        Array_SetValue(*a, MakeReal(1), 0);
        Array_SetValue(*b, *a, kNoIndex);
    }
    RefArray* array = b->arr;
    // The owner's release clears this field. Otherwise it would keep the address of a value that
    // is gone, and another value placed there later could pass for the owner.
    EXPECT_EQ(array->owner, nullptr);
    EXPECT_EQ(array->refCount, 1);
    // No owner and a single reference: nobody else can see the change, so no copy is needed.
    Array_SetValue(*b, MakeReal(3), 0);
    EXPECT_EQ(b->arr, array);
    EXPECT_EQ(Element(*b, 0, 0)->real, 3);
}

TEST(ScriptArray, AppendsWithinTheBlockStayInPlaceAndAnyOtherHolderCopies) {
    ScopedValue a, b;
    for (int i = 0; i < 3; ++i)
        Array_SetValue(*a, MakeReal(i + 1), i);
    // Kept to tell whether the row's block moved.
    const ScriptValue* block = a->arr->rows[0].items;
    // The next write goes to index 5 and must fit the present block, or the test would not reach
    // the in-place case.
    ASSERT_GT(a->arr->rows[0].capacity, 5);
    Array_SetValue(*a, MakeReal(6), 5); // a gap inside the block
    EXPECT_EQ(a->arr->rows[0].items, block);
    // Writing index 5 of a row of three sets the length to 6 and fills elements 3 and 4 with real
    // 0.
    ASSERT_EQ(a->arr->rows[0].length, 6);
    EXPECT_EQ(Element(*a, 0, 3)->kind, VALUE_REAL);
    EXPECT_EQ(Element(*a, 0, 4)->real, 0);
    const int32_t full = a->arr->rows[0].capacity;
    // The capacity used as an index is the first slot outside the block. The old elements must
    // come along, and the gap up to this index must be filled.
    Array_SetValue(*a, MakeReal(9), full); // past the block: it grows
    ASSERT_EQ(a->arr->rows[0].length, full + 1);
    EXPECT_EQ(Element(*a, 0, 5)->real, 6);
    EXPECT_EQ(Element(*a, 0, full - 1)->real, 0);
    EXPECT_EQ(Element(*a, 0, full)->real, 9);

    Array_SetValue(*b, *a, kNoIndex);
    const int32_t length = a->arr->rows[0].length;
    Array_SetValue(*b, MakeReal(7), length); // an append through the other holder
    ASSERT_NE(b->arr, a->arr);
    // The append went to the private copy, so the shared row keeps its length.
    EXPECT_EQ(a->arr->rows[0].length, length);
    EXPECT_EQ(b->arr->rows[0].length, length + 1);
    EXPECT_EQ(Element(*b, 0, length)->real, 7);
}

TEST(ScriptArray, TwoIndexWriteIntoUndefinedCreatesTheRows) {
    ScopedValue a;
    // A flat index is row times kArrayRowStride plus column, so this is row 2, column 5. Rows 0
    // and 1 are created empty, and row 2 gets six elements, the first five being real 0.
    Array_SetValue(*a, MakeInt32(42), 2 * kArrayRowStride + 5);
    ASSERT_EQ(a->Kind(), VALUE_ARRAY);
    ASSERT_EQ(a->arr->rowCount, 3);
    EXPECT_EQ(a->arr->rows[0].length, 0);
    EXPECT_EQ(a->arr->rows[1].length, 0);
    ASSERT_EQ(a->arr->rows[2].length, 6);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(Element(*a, 2, c)->kind, VALUE_REAL);
        EXPECT_EQ(Element(*a, 2, c)->real, 0);
    }
    EXPECT_EQ(Element(*a, 2, 5)->i32, 42);
}

TEST(ScriptArray, NegativeIndicesNeverWrite) {
    ErrorCapture errors;
    ScopedValue a;
    Array_SetValue(*a, MakeReal(1), 0);
    // The result is null for a negative index, so a caller has to test it before writing.
    EXPECT_EQ(ArrayElementForWrite(*a, -1), nullptr);
    // The pending error is shared state that outlasts a call, so it is reset to make sure that
    // what is read below comes from the next write.
    Array_PendingIndexError() = {};
    // Minus one whole stride is row -1, column 0.
    Array_SetValue(*a, MakeReal(2), -kArrayRowStride);
    const ArrayIndexError recorded = Array_PendingIndexError();
    EXPECT_TRUE(recorded.pending);
    EXPECT_EQ(recorded.row, -1);
    // A row length of -1 says that the row itself does not exist, as opposed to a row of length 0.
    EXPECT_EQ(recorded.rowLength, -1);
    EXPECT_EQ(a->arr->rowCount, 1);
    EXPECT_EQ(a->arr->rows[0].length, 1);
    // The bad index was only recorded as pending; no error was raised.
    EXPECT_EQ(errors.Count(), 0);
}

TEST(ScriptArray, ReadingOutsideGivesRealZeroAndThePendingError) {
    ScopedValue a, dest(MakeString("old"));
    Array_SetValue(*a, MakeReal(1), 0);
    Array_PendingIndexError() = {};
    // Row 1, column 3 of an array with one row. The destination is still written: its old string
    // gives way to real 0, so a caller that ignores the result does not go on with a stale value.
    EXPECT_FALSE(Array_GetValue(*dest, *a, kArrayRowStride + 3));
    EXPECT_EQ(dest->kind, VALUE_REAL);
    EXPECT_EQ(dest->real, 0);
    const ArrayIndexError e = Array_PendingIndexError();
    EXPECT_TRUE(e.pending);
    EXPECT_EQ(e.row, 1);
    EXPECT_EQ(e.column, 3);
    EXPECT_EQ(e.rowCount, 1);
    EXPECT_EQ(e.rowLength, -1);

    EXPECT_TRUE(Array_GetValue(*dest, *a, 0));
    EXPECT_EQ(dest->real, 1);
    // With kNoIndex the whole array is fetched, shared and not copied.
    EXPECT_TRUE(Array_GetValue(*dest, *a, kNoIndex));
    EXPECT_EQ(dest->arr, a->arr);
}

TEST(ScriptArray, IndexingErrors) {
    ErrorCapture errors;
    ScopedValue number(MakeReal(4)), a;
    // A value that is not an array raises an error and is then returned itself, as if it were its
    // own element.
    EXPECT_EQ(Value_IndexArray(*number, 0), &*number);
    EXPECT_EQ(errors.LastMessage(), "trying to index variable that is not an array");

    Array_SetValue(*a, MakeReal(1), 0);
    // The row is checked before the column, so the message speaks of the first index alone: row 3
    // where there is one row.
    EXPECT_EQ(Value_IndexArray(*a, 3 * kArrayRowStride), nullptr);
    EXPECT_EQ(errors.LastMessage(), "first index out of bounds request 3 maximum size is 1");
    // Index 7 lies in row 0, which exists, so the second index is reported against the row's
    // length of 1.
    EXPECT_EQ(Value_IndexArray(*a, 7), nullptr);
    EXPECT_EQ(errors.LastMessage(), "second index out of bounds request 0,7 maximum size is 1");
    EXPECT_EQ(Value_IndexArray(*a, 0)->real, 1);

    ScopedValue dest;
    Array_GetValue(*dest, *number, 2);
    EXPECT_EQ(errors.LastMessage(), "trying to index a variable which is not an array");
    ScriptValue unset = MakeKind(VALUE_UNSET);
    EXPECT_EQ(Array_GetElementForRead(unset, 0), nullptr);
    EXPECT_EQ(errors.LastMessage(), "ARRAY argument is unset");
    // One for each of the five bad accesses; the valid read of index 0 added none.
    EXPECT_EQ(errors.Count(), 5);
}

TEST(ScriptArray, AnArrayOwnedByAnElementFollowsItWhenTheRowGrows) {
    ScopedValue outer;
    ScriptValue* element = ArrayElementForWrite(*outer, 0);
    Array_SetValue(*element, MakeReal(1), 0); // the element now owns a nested array
    // The nested array's owner is an address inside the outer row's block.
    ASSERT_EQ(element->arr->owner, element);

    Array_SetValue(*outer, MakeReal(2), 500); // the row's block moves
    // The earlier pointer leads into the old block, so the element has to be looked up again.
    element = Element(*outer, 0, 0);
    // The owner was rewritten when the block moved. With the old address, a later write through
    // the element would no longer count as a write by the owner.
    EXPECT_EQ(element->arr->owner, element);
}

TEST(ScriptArray, WritingAnElementFromTheSameRowSurvivesTheRowMoving) {
    ScopedValue a, first(MakeString("first"));
    Array_SetValue(*a, *first, 0);
    // The source is passed by reference and its block is replaced during the call, so its content
    // must be secured before the row grows.
    Array_SetElement(*a, *Element(*a, 0, 0), 900); // the source lives in the block that grows
    EXPECT_STREQ(Value_GetStringText(*Element(*a, 0, 900)), "first");
    EXPECT_EQ(Element(*a, 0, 0)->str, Element(*a, 0, 900)->str);
    // The three holders are the local value and elements 0 and 900.
    EXPECT_EQ(first->str->refCount, 3);
}

TEST(ScriptArray, APrivateCopyGrowsWithRealZeros) {
    ScopedValue a, b;
    for (int i = 0; i < 3; ++i)
        Array_SetValue(*a, MakeReal(i), i);
    Array_SetValue(*b, *a, kNoIndex);
    // Leave a used 64-byte block full of junk for the copy's 48-byte row to be given.
    void* junk = MEM_ALLOC(64, false);
    // If growth left an element unfilled, these bytes would show up as its kind and number.
    std::memset(junk, 0xFF, 64);
    MemFree(junk);
    // The row has three elements and index 4 is written, so element 3 is the gap that must be set
    // to real 0 explicitly.
    Array_SetValue(*b, MakeReal(9), 4); // copies the shared row, then grows it by two
    ASSERT_NE(b->arr, a->arr);
    EXPECT_EQ(Element(*b, 0, 3)->kind, VALUE_REAL);
    EXPECT_EQ(Element(*b, 0, 3)->real, 0);
    EXPECT_EQ(Element(*b, 0, 4)->real, 9);
}

// Conversions.

TEST(ValueConversion, RealsStringsAndArrays) {
    ScopedValue text(MakeString("12abc")), none(MakeString(nullptr)), seven, empty;
    Array_SetValue(*seven, MakeReal(7), 0);
    empty->kind = VALUE_ARRAY;
    // An array built by hand needs its owner passed in, here the value that holds it.
    empty->arr = RefArray_New(&*empty);
    // Digits are read up to the first character that does not fit, so "12abc" gives 12.
    EXPECT_EQ(ValueToReal(*text), 12);
    EXPECT_EQ(ValueToReal(*none), 0);
    // An array converts through its element at row 0, column 0.
    EXPECT_EQ(ValueToReal(*seven), 7);
    EXPECT_EQ(ValueToReal(*empty), 0);
    ASSERT_EQ(empty->arr->rowCount, 1); // the conversion created element 0
    EXPECT_EQ(Element(*empty, 0, 0)->real, 0);

    ScopedValue hex(MakeString("1A")), big(MakeString("99999999999"));
    // Text becomes a pointer by reading it as hexadecimal: 1A is 16 + 10.
    EXPECT_EQ(ValueToPtr(*hex), 26);
    EXPECT_EQ(ValueToInt32(*big), INT32_MAX); // saturates as a 32-bit long does
    EXPECT_EQ(ValueToInt64(*big), 99999999999);
    ScriptValue undefined = MakeUndefined();
    EXPECT_EQ(ValueToReal(undefined), 0);
    EXPECT_FALSE(ValueToBool(undefined));
}

TEST(ValueConversion, IntegerTruncationIsDefinedForEveryReal) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Fractions are cut toward zero first and the range applies to the result, so 2147483647.9
    // still fits while 2147483648.0 does not. Whatever does not fit, NaN and the infinities
    // included, gives the smallest integer. C++ leaves such a cast undefined, so the range has to
    // be tested before casting.
    const struct {
        double real;
        int32_t i32;
        int64_t i64;
    } cases[] = {
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {2147483647.9, INT32_MAX, 2147483647},
        {2147483648.0, INT32_MIN, 2147483648LL},
        {-2147483648.9, INT32_MIN, -2147483648LL},
        {-2147483649.0, INT32_MIN, -2147483649LL},
        {1e19, INT32_MIN, INT64_MIN},
        {-9223372036854775808.0, INT32_MIN, INT64_MIN},
        {nan, INT32_MIN, INT64_MIN},
        {inf, INT32_MIN, INT64_MIN},
        {-inf, INT32_MIN, INT64_MIN},
    };
    for (const auto& c : cases) {
        ScriptValue v = MakeReal(c.real);
        EXPECT_EQ(ValueToInt32(v), c.i32) << c.real;
        EXPECT_EQ(ValueToInt64(v), c.i64) << c.real;
    }
}

TEST(ValueConversion, ASavedNaNOrHugeNumberConvertsSafely) {
    // "nan" and "1e309" are what a text-to-number reading of damaged or hostile data gives.
    for (const char* text : {"nan", "1e309", "-1e309", "inf"}) {
        ScopedValue s(MakeString(text));
        // Goes through a real on purpose: the integer conversions then start from NaN or an
        // infinity instead of parsing the text themselves.
        ScriptValue real = MakeReal(ValueToReal(*s));
        EXPECT_EQ(ValueToInt32(real), INT32_MIN) << text;
        EXPECT_EQ(ValueToInt64(real), INT64_MIN) << text;
        // Only "1e309" and "inf" are true, being greater than 0.5. Negative infinity is not, and
        // any comparison with NaN is false.
        EXPECT_EQ(ValueToBool(real), text[0] != '-' && text[0] != 'n') << text;
    }
}

TEST(ValueConversion, BoolsAndIntegers) {
    ScriptValue half = MakeReal(0.5), more = MakeReal(0.500001), minus = MakeInt64(-3),
                low = MakeInt64(0x1'0000'0005);
    // True needs strictly more than 0.5, so exactly one half is false, and so is every negative
    // number.
    EXPECT_FALSE(ValueToBool(half));
    EXPECT_TRUE(ValueToBool(more));
    EXPECT_FALSE(ValueToBool(minus));
    // Narrowing keeps the low 32 bits: 0x100000005 becomes 5, without the saturation that a text
    // gets.
    EXPECT_EQ(ValueToInt32(low), 5);
    ScriptValue negative = MakeInt32(-7);
    EXPECT_EQ(ValueToInt64(negative), -7);
    EXPECT_EQ(ValueToReal(negative), -7);
}

TEST(ValueConversion, UnsetAndWrongKindsRaiseAndGiveZero) {
    ErrorCapture errors;
    ScriptValue unset = MakeKind(VALUE_UNSET), object = MakeKind(VALUE_OBJECT), vec = MakeKind(VALUE_VEC4);
    EXPECT_EQ(ValueToReal(unset), 0);
    EXPECT_EQ(errors.LastMessage(), "REAL argument is unset");
    EXPECT_EQ(ValueToInt32(unset), 0);
    EXPECT_EQ(errors.LastMessage(), "I32 argument is unset");
    EXPECT_EQ(ValueToInt64(unset), 0);
    EXPECT_EQ(errors.LastMessage(), "I64 argument is unset");
    EXPECT_EQ(ValueToPtr(unset), 0);
    EXPECT_EQ(errors.LastMessage(), "PTR argument is unset");
    EXPECT_FALSE(ValueToBool(unset));
    EXPECT_EQ(errors.LastMessage(), "bool argument is unset");
    EXPECT_EQ(ValueToReal(object), 0);
    // The number in the message is the kind: 6 for an object, 8 for a vec4.
    EXPECT_EQ(errors.LastMessage(), "REAL argument incorrect type 6");
    EXPECT_EQ(ValueToInt32(vec), 0);
    EXPECT_EQ(errors.LastMessage(), "I32 argument incorrect type 8");
    EXPECT_EQ(ValueToPtr(object), 0); // an object converts to its pointer
    // Five unset conversions and two wrong kinds. The object converted to a pointer raised
    // nothing.
    EXPECT_EQ(errors.Count(), 7);
}

TEST(ValueConversion, AnArrayHoldingItselfConvertsWithoutLooping) {
    ErrorCapture errors;
    ScopedValue a;
    Array_SetValue(*a, MakeReal(0), 0);
    // The array now holds a reference to itself, so following element 0 leads back to the same
    // array without end.
    Array_SetValue(*a, *a, 0); // element 0 is the array itself
    RefArray* array = a->arr;
    EXPECT_EQ(ValueToReal(*a), 0);
    EXPECT_EQ(ValueToInt32(*a), 0);
    EXPECT_EQ(Element(*a, 0, 0)->arr, array); // nothing was copied on the way round
    EXPECT_EQ(errors.Count(), 0);
    // With the self-reference in place, the count would stay above zero after the last outside
    // holder is gone. The slot is then overwritten, so the row's own release finds no array there.
    FreeValue(*Element(*a, 0, 0)); // break the cycle so the array is freed
    *Element(*a, 0, 0) = MakeUndefined();
}

// Text.

TEST(ValueText, ScalarTexts) {
    // A whole real prints without decimals and others with two, but 1e20 gets its two zeros
    // although it is whole. An object with a null pointer prints "null", while the kind VALUE_NULL
    // prints nothing. The smallest int32 is written as a subtraction because 2147483648 does not
    // fit an int.
    const struct {
        ScriptValue value;
        const char* text;
    } cases[] = {
        {MakeReal(3), "3"},
        {MakeReal(3.14159), "3.14"},
        {MakeReal(-0.5), "-0.50"},
        {MakeReal(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {MakeReal(1e20), "100000000000000000000.00"},
        {MakeBool(true), "1"},
        {MakeBool(false), "0"},
        {MakeInt64(-5), "-5"},
        {MakeInt32(-2147483647 - 1), "-2147483648"},
        {MakeUndefined(), "undefined"},
        {MakeKind(VALUE_OBJECT), "null"},
        {MakeKind(VALUE_VEC3), ""},
        {MakeKind(VALUE_NULL), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextOf(c.value), c.text);
    ScopedValue s(MakeString("text"));
    EXPECT_EQ(TextOf(*s), "text");
}

TEST(ValueText, Arrays) {
    ScopedValue row, empty, rows;
    for (int i = 0; i < 3; ++i)
        Array_SetValue(*row, MakeReal(i + 1), i);
    // Elements are joined by a bare comma, and each row ends with a comma and a space, even the
    // last. That is why two spaces stand before the closing brace.
    EXPECT_EQ(TextOf(*row), "{ { 1,2,3 },  }");
    empty->kind = VALUE_ARRAY;
    empty->arr = RefArray_New(&*empty);
    EXPECT_EQ(TextOf(*empty), "{  }");
    ScopedValue letter(MakeString("a"));
    Array_SetValue(*rows, *letter, 0);
    Array_SetValue(*rows, MakeInt32(2), kArrayRowStride + 1);
    // The 0 in the second row is the filler made by writing column 1 of a new row.
    EXPECT_EQ(TextOf(*rows), "{ { a }, { 0,2 },  }");
}

TEST(ValueText, AnArrayInsideItselfPrintsEmptyAndAnArrayInTwoElementsPrintsTwice) {
    ScopedValue a, b, twice;
    Array_SetValue(*a, MakeReal(1), 0);
    Array_SetValue(*a, *a, 1);
    // The inner occurrence prints just like an empty array, which is what ends the recursion.
    EXPECT_EQ(TextOf(*a), "{ { 1,{  } },  }");
    // Breaks the cycle, as the array would otherwise keep itself alive.
    FreeValue(*Element(*a, 0, 1));
    *Element(*a, 0, 1) = MakeUndefined();

    Array_SetValue(*b, MakeReal(1), 0);
    Array_SetValue(*twice, *b, 0);
    Array_SetValue(*twice, *b, 1);
    // Only an array still being printed is cut short. The first copy is finished before the second
    // element starts, so the guard must forget an array once its text is done.
    EXPECT_EQ(TextOf(*twice), "{ { { { 1 },  },{ { 1 },  } },  }");
}

TEST(ValueText, UnsetRaises) {
    ErrorCapture errors;
    // The text after the error is empty and not null, which TextOf relies on when it builds a
    // std::string.
    EXPECT_EQ(TextOf(MakeKind(VALUE_UNSET)), "");
    EXPECT_EQ(errors.LastMessage(), "STRING argument is unset");
}

TEST(ValueText, AppendGrowsToTwiceTheCapacityOrTheNeededLength) {
    // Two null pointers and capacity 0 are a valid start: the first append allocates. All three
    // variables are passed by reference, because growing may move the buffer.
    char* start = nullptr;
    char* cursor = nullptr;
    int capacity = 0;
    ValueText_Append(cursor, start, capacity, "abc");
    // Three characters and the terminator need 4, which is more than twice 0.
    EXPECT_EQ(capacity, 4);
    ValueText_Append(cursor, start, capacity, "d");
    // Five bytes are needed and only 4 are there; twice the capacity is 8.
    EXPECT_EQ(capacity, 8);
    ValueText_Append(cursor, start, capacity, "0123");
    EXPECT_EQ(capacity, 16);
    const std::string thirty(30, 'x');
    ValueText_Append(cursor, start, capacity, thirty.c_str());
    // 8 + 30 characters and the terminator make 39, more than 2 * 16.
    EXPECT_EQ(capacity, 39); // the needed length beats twice the capacity
    EXPECT_EQ(start, "abcd0123" + thirty);
    // The cursor stands on the terminator, so the next append overwrites it.
    EXPECT_EQ(cursor - start, 38);
    MemFree(start);
}

} // namespace

namespace {

TEST(ValueText, StringBuilderAppendsTheTextOfAValue) {
    StringBuilder text;
    text.AppendText("x=");
    // Values appended to a builder follow the same text rules as above, so 2.5 gets two decimals.
    text.AppendValue(MakeReal(2.5));
    text.AppendText(" a=");
    ScopedValue array;
    Array_SetValue(*array, MakeInt32(7), 0);
    text.AppendValue(*array);
    EXPECT_STREQ(text.Text(), "x=2.50 a={ { 7 },  }");
}

} // namespace
