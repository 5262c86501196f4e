/*
 * Checks how script values are turned into bytes and back, with hex text standing for the bytes.
 * WriteValue fills a CStream that is compared as hex, or a stream is loaded from hex and ReadValue
 * takes values from it one after another. ReadValue is told which of three formats to expect:
 * current, older or legacy. The stream position carries over from one read to the next, so a
 * reader that takes too many or too few bytes spoils the values after it. The later tests feed it
 * damaged lengths and very deep nesting.
 */
#include "Files/Code/Code_ValueStream.h"

#include <gtest/gtest.h>

#include <string>

#include "Files/Support/Support_Stream.h"
#include "support/CapturingConsole.h"
#include "support/StreamText.h"

namespace {

using tarn::test::CapturingConsole;
using tarn::test::HexText;
using tarn::test::ScopedConsole;

// Gives the whole encoding of one value from a fresh stream. The text can be loaded back with
// ConvertFromHex, and comparing two such texts compares nested arrays by content, where their
// pointers would differ.
std::string Encoded(const ScriptValue& value) {
    CStream stream;
    WriteValue(stream, value);
    return HexText(stream);
}

TEST(ValueEncoding, ARealAndAOneLetterString) {
    ScopedValue letter(MakeString("A"));
    CStream stream;
    WriteValue(stream, MakeReal(1));
    WriteValue(stream, *letter);
    // The first 12 bytes are the real: kind word 0, then 1.0 as eight little-endian bytes ending
    // in F03F. The string follows with kind word 1, length 1 and the byte 41, with no terminator.
    EXPECT_EQ(HexText(stream), "00000000000000000000F03F010000000100000041");
}

TEST(ValueEncoding, CurrentFormatRoundTripsEveryKindItCarries) {
    ScopedValue text(MakeString("caf\xC3\xA9")), none(MakeString(nullptr)), nested, inner;
    Array_SetValue(*inner, *text, 0);
    Array_SetValue(*nested, MakeInt32(-1), 0);
    // This index is row 1, column 1, so the outer array has rows of different lengths and a filler
    // element at row 1, column 0.
    Array_SetValue(*nested, *inner, kArrayRowStride + 1);
    const ScriptValue values[] = {
        MakeReal(-0.25),      MakeBool(true),      *text, *none, *nested, MakeUndefined(),
        MakeInt32(INT32_MIN), MakeInt64(INT64_MIN)};
    for (const ScriptValue& value : values) {
        CStream stream;
        stream.ConvertFromHex(Encoded(value).c_str());
        ScopedValue back;
        ReadValue(*back, stream, kValueStreamCurrent);
        // Bytes left over would mean that the reader and the writer disagree on the size of this
        // kind, even if the value itself looked right.
        EXPECT_EQ(stream.Remaining(), 0) << ValueKindName(value);
        EXPECT_EQ(Encoded(*back), Encoded(value)) << ValueKindName(value);
    }
    EXPECT_EQ(Encoded(*none), "0100000000000000"); // a missing text is length 0
}

TEST(ValueEncoding, UnsupportedAndMarkedKindsWriteTheirKindWordAlone) {
    CapturingConsole errors;
    const ScopedConsole capture(ErrorConsole, errors);
    ScriptValue marked = MakeReal(1);
    // The mark is a high bit in the kind word. A real is kind 0, so the marked word is 0x40000000,
    // written 00000040 in little-endian order and printed as 1073741824. The map mark is the top
    // bit, which the message prints as a negative number.
    marked.kind |= kValueMarkList;
    EXPECT_EQ(Encoded(marked), "00000040");
    EXPECT_EQ(errors.Text(), "Attempting to WriteValue for unsupported type 1073741824\n");
    marked.kind = kValueMarkMap;
    errors.Clear();
    EXPECT_EQ(Encoded(marked), "00000080");
    EXPECT_EQ(errors.Text(), "Attempting to WriteValue for unsupported type -2147483648\n");

    errors.Clear();
    CStream stream;
    // An unsupported kind word, then an int32 (kind 7) holding 5. Only the first word may be
    // consumed for the unsupported value, or the 5 would not be found by the second read.
    stream.ConvertFromHex("00000040"
                          "07000000"
                          "05000000");
    ScopedValue back, next;
    ReadValue(*back, stream, kValueStreamCurrent);
    ReadValue(*next, stream, kValueStreamCurrent);
    EXPECT_EQ(back->kind, VALUE_UNDEFINED);
    EXPECT_EQ(next->i32, 5);
    EXPECT_EQ(errors.Text(), "Attempting to ReadValue for unsupported type 1073741824\n");
}

TEST(ValueEncoding, APointerIsReadBackAsNull) {
    int target = 0;
    ScriptValue pointer = MakeKind(VALUE_PTR);
    pointer.ptr = &target;
    CStream stream;
    stream.ConvertFromHex(Encoded(pointer).c_str());
    // Four bytes of kind and eight of pointer.
    EXPECT_EQ(stream.GetSize(), 12);
    ScopedValue back;
    ReadValue(*back, stream, kValueStreamCurrent);
    EXPECT_EQ(back->kind, VALUE_PTR);
    // An address has no meaning once it has been stored, so it is not restored. The flags are 0
    // too, so releasing the value deletes nothing.
    EXPECT_EQ(back->ptr, nullptr);
    EXPECT_EQ(back->flags, 0u);
}

TEST(ValueEncoding, OlderFormatReadsRealsStringsAndArraysOnly) {
    // bool (kind word only), int32 5 in the current format, a string, an array holding a real.
    CStream stream;
    stream.ConvertFromHex("0D000000"
                          "01000000"
                          "020000006869"
                          "02000000"
                          "01000000"
                          "01000000"
                          "00000000"
                          "0000000000000840");
    ScopedValue flag, text, array;
    ReadValue(*flag, stream, kValueStreamOlder);
    EXPECT_EQ(flag->kind, VALUE_BOOL);
    // No payload follows a bool in this format: the value is 0 and the next kind word comes
    // straight after.
    EXPECT_EQ(flag->real, 0);
    ReadValue(*text, stream, kValueStreamOlder);
    EXPECT_STREQ(Value_GetStringText(*text), "hi");
    ReadValue(*array, stream, kValueStreamOlder);
    ASSERT_EQ(array->Kind(), VALUE_ARRAY);
    // The array bytes are one row, one element, kind 0 and the double 0x4008000000000000, which is
    // 3.
    EXPECT_EQ(array->arr->rows[0].items[0].real, 3);
    EXPECT_EQ(stream.Remaining(), 0);

    CStream missing;
    // Kind 1 with length 0 gives a string whose text is null here, while the legacy format gives
    // an empty text for the same length.
    missing.ConvertFromHex("0100000000000000");
    ReadValue(*text, missing, kValueStreamOlder);
    EXPECT_EQ(text->Kind(), VALUE_STRING);
    EXPECT_EQ(Value_GetStringText(*text), nullptr);
}

TEST(ValueEncoding, LegacyFormatStoresKindRealAndText) {
    CStream stream;
    // Each record has the same three fields whatever its kind: kind word, eight-byte real, then
    // length and text. The field that the kind does not use must still be read past, or the next
    // record would start in the wrong place.
    stream.ConvertFromHex("01000000"
                          "0000000000000000"
                          "03000000616263" // string "abc"
                          "00000000"
                          "000000000000F03F"
                          "0100000078" // real 1, text ignored
                          "01000000"
                          "0000000000000000"
                          "00000000"); // string, missing text
    ScopedValue a, b, c;
    ReadValue(*a, stream, kValueStreamLegacy);
    ReadValue(*b, stream, kValueStreamLegacy);
    ReadValue(*c, stream, kValueStreamLegacy);
    EXPECT_STREQ(Value_GetStringText(*a), "abc");
    EXPECT_EQ(b->kind, VALUE_REAL);
    EXPECT_EQ(b->real, 1);
    EXPECT_STREQ(Value_GetStringText(*c), "");
    EXPECT_EQ(stream.Remaining(), 0);
}

TEST(ValueEncoding, ACutOrDamagedEncodingGivesFewerValuesNeverACrash) {
    // A row count and a string length far beyond the data, a negative row length, then nothing.
    CStream stream;
    stream.ConvertFromHex("02000000"
                          "FFFFFF7F"
                          "01000000"
                          "FFFFFF7F"
                          "4142");
    ScopedValue array, text, last;
    ReadValue(*array, stream, kValueStreamCurrent);
    ASSERT_EQ(array->Kind(), VALUE_ARRAY);
    // Ten bytes follow the row count: room for two whole row lengths and part of a third. The
    // array is bounded by that and not by the claimed 2147483647 rows.
    EXPECT_LE(array->arr->rowCount, 3);
    ReadValue(*text, stream, kValueStreamCurrent);
    ReadValue(*last, stream, kValueStreamCurrent);
    // Zero is also the kind number of a real, so reading past the end yields the real 0.
    EXPECT_EQ(last->kind, VALUE_REAL); // missing numbers read as 0
    EXPECT_EQ(last->real, 0);

    CStream negative;
    negative.ConvertFromHex("02000000"
                            "01000000"
                            "FEFFFFFF");
    ReadValue(*array, negative, kValueStreamCurrent);
    // The row length is FEFFFFFF, which is -2, and gives an empty row.
    EXPECT_EQ(array->arr->rows[0].length, 0);

    CStream longText;
    longText.ConvertFromHex("01000000"
                            "10000000"
                            "414243");
    ReadValue(*text, longText, kValueStreamCurrent);
    EXPECT_EQ(text->Kind(), VALUE_STRING);
    EXPECT_EQ(Value_GetStringText(*text), nullptr); // a length past the data is damage
    // The three bytes present are used up although 16 were claimed, so they cannot be taken for
    // the next value.
    EXPECT_EQ(longText.Remaining(), 0);
}

TEST(ValueEncoding, DeepNestingStopsReading) {
    CapturingConsole errors;
    const ScopedConsole capture(ErrorConsole, errors);
    CStream stream;
    // Each pass writes one array with one row of one element, and that element is the array of the
    // next pass. Twelve bytes buy one level of nesting, so without a limit a small input could
    // exhaust the stack.
    for (int i = 0; i < 3000; ++i) {
        stream.WriteInteger(VALUE_ARRAY);
        stream.WriteInteger(1);
        stream.WriteInteger(1);
    }
    // Reading has to start at the outermost array.
    stream.SetPosition(0);
    ScopedValue back;
    ReadValue(*back, stream, kValueStreamCurrent);
    // Reaching the limit raises an error but still leaves an array at the top.
    EXPECT_EQ(back->Kind(), VALUE_ARRAY);
    EXPECT_NE(errors.Text().find("nested deeper than"), std::string::npos);
}

} // namespace
