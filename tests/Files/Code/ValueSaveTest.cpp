/*
 * Checks the saved form of script values: the exact bytes, that reading restores what was written,
 * and that damaged input is refused. Values are written to a byte stream and read back through a
 * second stream over the same bytes, so a test can compare content as well as how far reading got.
 * A value starts with its 32-bit kind, followed by data that depends on that kind; arrays nest
 * further values in the same form. A refused read must leave the target undefined.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_ByteStream.h"
#include "Files/Code/Code_Value.h"
#include "support/StreamText.h"

namespace {

using tarn::test::FieldStreamFromHex;
using tarn::test::HexText;

std::string Saved(const ScriptValue& value) {
    CodeByteStream stream;
    value.Serialise(stream);
    return HexText(stream);
}

// Saves, reads back and saves again: the two saved forms must be the same bytes.
void ExpectRoundTrip(const ScriptValue& value, const std::string& what) {
    CodeByteStream first;
    value.Serialise(first);
    CodeByteStream reading(first.Data(), first.Size());
    ScopedValue back;
    ASSERT_TRUE(back->Deserialise(reading)) << what;
    // Leftover bytes would mean that reading and writing disagree on the length, and whatever
    // value came next in a save would be read from the wrong place.
    EXPECT_EQ(reading.Remaining(), 0u) << what;
    EXPECT_EQ(Saved(*back), HexText(first)) << what;
    EXPECT_EQ(back->flags, 0u) << what;
}

// A nested array: [[1, "two", [3]], [], [int64 4]].
void BuildNested(ScriptValue& a) {
    ScopedValue two(MakeString("two")), inner;
    Array_SetValue(inner.Get(), MakeReal(3), 0);
    Array_SetValue(a, MakeReal(1), 0);
    Array_SetValue(a, *two, 1);
    Array_SetValue(a, *inner, 2);
    // An index packs row and column as row * kArrayRowStride + column, so this is row 2, column 0.
    // Row 1 is never written, which makes it the empty row in the middle.
    Array_SetValue(a, MakeInt64(4), 2 * kArrayRowStride);
}

// Numbers are little-endian. Real 1 is kind 0 followed by the 8 bytes of the double. The array
// reads as kind 2, row count 1, row length 1 and then its element in full, with a kind of its own.
// Undefined and unset consist of the kind alone.
TEST(SavedValue, ExactBytes) {
    ScopedValue a(MakeString("A")), none(MakeString(nullptr)), array;
    Array_SetValue(*array, MakeReal(1), 0);
    EXPECT_EQ(Saved(MakeReal(1)), "00000000000000000000F03F");
    EXPECT_EQ(Saved(*a), "010000004100");
    EXPECT_EQ(Saved(*none), "010000000400"); // a null text saves as the text "\x04"
    EXPECT_EQ(Saved(MakeInt32(-2)), "07000000FEFFFFFF");
    EXPECT_EQ(Saved(MakeInt64(-2)), "0A000000FEFFFFFFFFFFFFFF");
    EXPECT_EQ(Saved(*array), "02000000010000000100000000000000000000000000F03F");
    EXPECT_EQ(Saved(MakeUndefined()), "05000000");
    EXPECT_EQ(Saved(MakeKind(VALUE_UNSET)), "FFFFFF00");
}

TEST(SavedValue, EveryKindRoundTripsByteForByte) {
    ScopedValue text(MakeString("caf\xC3\xA9")), none(MakeString(nullptr)), nested;
    BuildNested(*nested);
    ScriptValue marked = MakeReal(3);
    // The list mark is a bit within the kind, not a flag, so it is part of the saved bytes and has
    // to survive the round trip.
    marked.kind |= kValueMarkList;
    ScriptValue flagged = MakeInt32(9);
    flagged.flags = 4; // flags are not saved
    const std::vector<std::pair<ScriptValue, const char*>> values = {
        {MakeReal(-0.25), "real"},
        {MakeBool(true), "bool"},
        {*text, "string"},
        {*none, "null text"},
        {*nested, "nested array"},
        {MakeKind(VALUE_VEC3), "vec3"},
        {MakeUndefined(), "undefined"},
        {MakeKind(VALUE_OBJECT), "object"},
        {MakeInt32(INT32_MIN), "int32"},
        {MakeKind(VALUE_VEC4), "vec4"},
        {MakeKind(VALUE_VEC44), "vec44"},
        {MakeInt64(INT64_MAX), "int64"},
        {MakeKind(VALUE_ACCESSOR), "accessor"},
        {MakeKind(VALUE_NULL), "null"},
        {MakeKind(VALUE_ITERATOR), "iterator"},
        {MakeKind(VALUE_UNSET), "unset"},
        {marked, "list-marked real"},
        {flagged, "flags"},
    };
    for (const auto& [value, what] : values)
        ExpectRoundTrip(value, what);
}

TEST(SavedValue, APointerIsNotRestoredAsAnAddress) {
    int target = 0;
    ScriptValue pointer = MakeKind(VALUE_PTR);
    pointer.ptr = &target;
    pointer.flags = kValueFlagOwned;
    CodeByteStream stream;
    pointer.Serialise(stream);
    MakeInt32(5).Serialise(stream);
    // The pointer takes 4 bytes of kind and 8 of data, the int32 4 and 4. The data is still there
    // to be read past: the pointer comes back null, yet the 5 behind it must be found.
    EXPECT_EQ(stream.Size(), 12u + 8u);
    CodeByteStream reading(stream.Data(), stream.Size());
    ScriptValue back = MakeUndefined(), next = MakeUndefined();
    ASSERT_TRUE(back.Deserialise(reading));
    EXPECT_EQ(back.kind, VALUE_PTR);
    EXPECT_EQ(back.ptr, nullptr);
    EXPECT_EQ(back.flags, 0u); // never an owned object
    ASSERT_TRUE(next.Deserialise(reading));
    EXPECT_EQ(next.i32, 5);
}

TEST(SavedValue, AnArrayWithoutARecordSavesAsEmptySoReadingStaysAligned) {
    // An array kind with no array record behind it. Writing the kind alone would make the reader
    // take the following real's bytes for a row count.
    ScriptValue noRecord = MakeKind(VALUE_ARRAY);
    CodeByteStream stream;
    noRecord.Serialise(stream);
    MakeReal(2).Serialise(stream);
    CodeByteStream reading(stream.Data(), stream.Size());
    ScopedValue back, next;
    ASSERT_TRUE(back->Deserialise(reading));
    ASSERT_EQ(back->Kind(), VALUE_ARRAY);
    EXPECT_EQ(back->arr->rowCount, 0);
    // The array read back names the value it was read into as its owner.
    EXPECT_EQ(back->arr->owner, &*back);
    ASSERT_TRUE(next->Deserialise(reading));
    EXPECT_EQ(next->real, 2);
}

TEST(SavedValue, ReadingReleasesWhatTheValueHeld) {
    ScopedValue held(MakeString("old")), keeper;
    // Both values now share one string record. Reading a real over held must give up its share,
    // which leaves keeper's as the only one.
    CopyValue(*keeper, *held);
    CodeByteStream stream;
    MakeReal(1).Serialise(stream);
    CodeByteStream reading(stream.Data(), stream.Size());
    ASSERT_TRUE(held->Deserialise(reading));
    EXPECT_EQ(keeper->str->refCount, 1);
}

TEST(SavedValue, ShortOrDamagedDataIsRefusedWithoutHarm) {
    ScopedValue nested;
    BuildNested(*nested);
    CodeByteStream whole;
    nested->Serialise(whole);
    // Cuts at each length short of the whole, from 0, where even the kind is missing, to one byte
    // less than complete. The target starts with a string, so ending up undefined shows that the
    // old value was dropped and no half-read array remains.
    for (size_t cut = 0; cut < whole.Size(); ++cut) {
        CodeByteStream reading(whole.Data(), cut);
        ScopedValue back(MakeString("old"));
        EXPECT_FALSE(back->Deserialise(reading)) << cut;
        EXPECT_EQ(back->kind, VALUE_UNDEFINED) << cut;
    }
    // The second entry claims 2147483647 rows and the third a row of 268435440 elements. Such
    // counts have to be held against the bytes that remain before they are believed.
    const char* damaged[] = {
        "02000000FFFFFFFF",         // negative row count
        "02000000FFFFFF7F00000000", // row count beyond the data
        "0200000001000000F0FFFF0F", // row length beyond the data
        "0100000041",               // text without its NUL
    };
    for (const char* hex : damaged) {
        CodeByteStream reading = FieldStreamFromHex(hex);
        ScopedValue back;
        EXPECT_FALSE(back->Deserialise(reading)) << hex;
    }
}

TEST(SavedValue, NestingBeyondAnyRealSaveIsRefused) {
    CodeByteStream stream;
    // Each pass opens an array of one row with one element, and that element is the next array.
    // The data is well-formed and complete down to the real at the bottom, so only a limit on
    // depth can refuse it.
    for (int i = 0; i < 5000; ++i) {
        stream.WriteU32(VALUE_ARRAY);
        stream.WriteU32(1);
        stream.WriteU32(1);
    }
    MakeReal(0).Serialise(stream);
    CodeByteStream reading(stream.Data(), stream.Size());
    ScopedValue back;
    EXPECT_FALSE(back->Deserialise(reading));
    EXPECT_EQ(back->kind, VALUE_UNDEFINED);
}

} // namespace
