/*
 * Checks how buffers place, convert and refuse single values, and how the global buffer table
 * hands out its slots. Typed reads and writes first align the position, then move it past the
 * value, while peeks and pokes take an offset of their own and leave the position alone. The
 * buffer's kind decides what happens at the end: a fixed one refuses, a grow one gets larger and a
 * wrap one goes on at its start. A byte stream with its own alignment origin is checked as well.
 * Tests on the table expect slot numbers from 0, so it has to be empty when they start and they
 * clear it themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_ByteStream.h"

namespace {
// The number is handed over as a real whatever the type, so the buffer does the conversion. The
// result is 0 for success and a negative code for a refusal.
int Write(IBuffer& buffer, int type, double number) {
    return buffer.Write(type, MakeReal(number));
}

TEST(BufferTest, AlignmentIsAPowerOfTwoUpTo1024) {
    // The request is rounded up to a power of two and kept within 1 and 1024: 3 gives 4, 5000
    // gives 1024 and 0 gives 1.
    for (const auto& [asked, given] : {std::pair{3, 4}, {512, 512}, {1024, 1024}, {5000, 1024}, {0, 1}}) {
        const Buffer_Standard buffer(8, kBufferFixed, asked);
        EXPECT_EQ(buffer.Alignment(), given) << asked;
        // The memory block itself starts at a multiple of the alignment, not just the offsets
        // inside it.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.Data()) % static_cast<uintptr_t>(given), 0u);
    }
}

TEST(BufferTest, AFixedBufferRefusesAnAlignedValuePastItsEnd) {
    Buffer_Standard buffer(4, kBufferFixed, 4);
    EXPECT_EQ(Write(buffer, kBufferU8, 1), 0);
    EXPECT_EQ(Write(buffer, kBufferU32, 2), -2);
    // The byte left the position at 1 and aligning moved it to 4. The refused write does not take
    // that step back.
    EXPECT_EQ(buffer.Position(), 4);
}

TEST(BufferTest, AGrowBufferDoublesUntilTheValueFits) {
    Buffer_Standard buffer(8, kBufferGrow, 1);
    buffer.Data()[3] = 0xAB;
    // At the very end of the 8 bytes, so the next write has to grow the buffer.
    buffer.Seek(0, 8);
    EXPECT_EQ(Write(buffer, kBufferU16, 0x1234), 0);
    // The value needs 10 bytes, and doubling 8 once gives 16. The byte at 3 shows that growing
    // keeps the old contents.
    EXPECT_EQ(buffer.Size(), 16);
    EXPECT_EQ(buffer.Data()[3], 0xAB);
    EXPECT_EQ(buffer.Data()[8], 0x34);
    ScriptValue text = MakeString("twenty characters...");
    EXPECT_EQ(buffer.Write(kBufferText, text), 0);
    FreeValue(text);
    EXPECT_EQ(buffer.Size(), 32);
    // Twenty characters from 10 end at 30, with no terminating zero for this type. 16 was too
    // small, so the size doubled to 32.
    EXPECT_EQ(buffer.Position(), 30);
}

TEST(BufferTest, AWrapBufferContinuesAtItsStartAndKeepsTheStreamAligned) {
    Buffer_Standard buffer(6, kBufferWrap, 4);
    buffer.Seek(0, 4);
    EXPECT_EQ(Write(buffer, kBufferU32, 0x04030201), 0);
    EXPECT_EQ(buffer.Data()[4], 1);
    EXPECT_EQ(buffer.Data()[5], 2);
    EXPECT_EQ(buffer.Data()[0], 3);
    EXPECT_EQ(buffer.Data()[1], 4);
    EXPECT_EQ(buffer.Position(), 2);
    // The stream has gone 8 bytes, but the position is 2, because a round of 6 is not a multiple
    // of 4. The wrap offset makes up the difference when the next value is aligned; without it the
    // byte below would go to 4.
    EXPECT_EQ(buffer.WrapOffset(), 2);
    EXPECT_EQ(Write(buffer, kBufferU8, 9), 0);
    EXPECT_EQ(buffer.Data()[2], 9); // 2 + 2 is a multiple of 4
}

TEST(BufferTest, ReadsGiveTheirKindsAndOutsideTheBufferMinusThree) {
    Buffer_Standard buffer(16, kBufferFixed, 1);
    Write(buffer, kBufferS16, -2);
    // Too large for a signed 32-bit number, which is why a U32 comes back as a 64-bit value.
    Write(buffer, kBufferU32, 4000000000.0);
    Write(buffer, kBufferF32, 0.5);
    buffer.Seek(0, 0);
    ScriptValue out = MakeUndefined();
    EXPECT_EQ(buffer.Read(kBufferS16, out), 0);
    EXPECT_EQ(out.Kind(), VALUE_INT32);
    EXPECT_EQ(out.i32, -2);
    EXPECT_EQ(buffer.Read(kBufferU32, out), 0);
    EXPECT_EQ(out.Kind(), VALUE_INT64);
    EXPECT_EQ(out.i64, 4000000000);
    EXPECT_EQ(buffer.Read(kBufferF32, out), 0);
    EXPECT_EQ(out.real, 0.5);
    buffer.Seek(0, 14);
    // Two bytes are left of the four needed. The call returns -1, while the value itself becomes
    // -3.
    EXPECT_EQ(buffer.Read(kBufferU32, out), -1);
    EXPECT_EQ(out.real, -3);
}

TEST(BufferTest, AStringWithoutItsZeroEndsAtTheUsedSize) {
    Buffer_Standard buffer(4, kBufferFixed, 1);
    std::memcpy(buffer.Data(), "abcd", 4);
    ScriptValue out = MakeUndefined();
    EXPECT_EQ(buffer.Read(kBufferString, out), 0);
    EXPECT_STREQ(Value_GetStringText(out), "abcd");
    // The position moves past the place of the missing zero as well, so it ends one beyond the
    // size of 4.
    EXPECT_EQ(buffer.Position(), 5);
    FreeValue(out);
}

TEST(BufferTest, SeekingFromTheEndCountsBack) {
    Buffer_Standard buffer(10, kBufferFixed, 1);
    // Base 2 counts back from the end, so 10 - 3 = 7. An offset of -5 would give 15 and is held at
    // 10; base 1 starts from the position, and 10 - 20 is held at 0.
    EXPECT_EQ(buffer.Seek(2, 3), 7);
    EXPECT_EQ(buffer.Seek(2, -5), 10);
    EXPECT_EQ(buffer.Seek(1, -20), 0);
}

TEST(BufferTableTest, SlotsAreReusedLowestFirstAndTheTableDoubles) {
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(Buffer_Create(4, kBufferGrow, 1), i);
    Buffer_Free(5);
    EXPECT_EQ(Buffer_Get(5), nullptr);
    // The gap at 5 is filled before a new slot, 33, would be used.
    EXPECT_EQ(Buffer_Create(4, kBufferGrow, 1), 5);
    EXPECT_EQ(Buffer_Get(64), nullptr);
    EXPECT_EQ(Buffer_Get(-1), nullptr);
    Buffer_FreeAll();
    EXPECT_EQ(Buffer_Get(0), nullptr);
    EXPECT_EQ(Buffer_AllocSlot(), 0);
}

TEST(ByteStreamAlignmentTest, ValuesStartAtAlignedPlacesCountedFromTheOrigin) {
    // Alignment 4 with origin 1: a value may start at p when 1 + p is a multiple of 4, which gives
    // 3, 7 and 11.
    CodeByteStream stream(4, 1);
    stream.WriteU16(0x0201);  // at 3: origin 1 + 3 is a multiple of 4
    stream.WriteCString("x"); // at 7
    stream.WriteU32(5);       // at 11
    EXPECT_EQ(stream.Size(), 15u);
    EXPECT_EQ(stream.Data()[3], 1);
    EXPECT_EQ(stream.Data()[7], 'x');
    EXPECT_EQ(stream.Data()[11], 5);
    // The reader needs the same alignment and origin as the writer, or it would look for the
    // values in other places.
    CodeByteStream reader(stream.Data(), stream.Size(), 4, 1);
    uint16_t u16;
    uint32_t u32;
    ASSERT_TRUE(reader.ReadU16(u16));
    EXPECT_STREQ(reader.ReadCString(), "x");
    ASSERT_TRUE(reader.ReadU32(u32));
    EXPECT_EQ(u16, 0x0201);
    EXPECT_EQ(u32, 5u);
    EXPECT_FALSE(reader.ReadU32(u32));
}

// What a peek gives: its kind and number (the real 0 outside and for the texts).
struct Peeked {
    ValueKind kind;
    double number;
};

Peeked PeekAt(IBuffer& buffer, int32_t offset, int type) {
    // Starting from a string shows that a peek replaces the value even when it finds nothing to
    // read.
    ScriptValue out = MakeString("earlier");
    buffer.Peek(offset, type, out);
    // The kind says which member of the value holds the number, so it is looked at before reading
    // one.
    const Peeked peeked{out.Kind(), out.Kind() == VALUE_INT32   ? out.i32
                                    : out.Kind() == VALUE_INT64 ? static_cast<double>(out.i64)
                                                                : out.real};
    FreeValue(out);
    return peeked;
}

TEST(BufferTest, PeekReadsAtAnOffsetWithoutAlignmentOrTheTexts) {
    Buffer_Standard fixed(8, kBufferFixed, 4);
    Buffer_Standard wrap(4, kBufferWrap, 4);
    // The bytes are 1 to 8, so a value tells where it was read: a U16 at 1 is the bytes 2 and 3,
    // or 0x0302.
    for (uint8_t i = 0; i < 8; ++i)
        fixed.Data()[i] = static_cast<uint8_t>(i + 1);
    std::memcpy(wrap.Data(), "\x01\x02\x03\x04", 4);
    const struct {
        IBuffer* buffer;
        int32_t offset;
        int type;
        Peeked expected;
    } cases[] = {
        {&fixed, 1, kBufferU16, {VALUE_INT32, 0x0302}}, // unaligned
        {&fixed, 4, kBufferU32, {VALUE_INT64, 0x08070605}},
        {&fixed, 5, kBufferU32, {VALUE_REAL, 0}},  // past the end
        {&fixed, -1, kBufferU8, {VALUE_REAL, 0}},  // negative
        {&fixed, 0, kBufferString, {VALUE_REAL, 0}},
        {&fixed, 0, kBufferF16, {VALUE_REAL, 0}},
        {&wrap, 3, kBufferU16, {VALUE_INT32, 0x0104}}, // round the end
        {&wrap, 9, kBufferU8, {VALUE_INT32, 2}},        // the offset modulo the size
    };
    for (const auto& c : cases) {
        const Peeked peeked = PeekAt(*c.buffer, c.offset, c.type);
        EXPECT_EQ(peeked.kind, c.expected.kind) << c.offset << " " << c.type;
        EXPECT_EQ(peeked.number, c.expected.number) << c.offset << " " << c.type;
    }
    EXPECT_EQ(fixed.Position(), 0);
}

TEST(BufferTest, PokeWritesInsideWithoutGrowingOrMovingThePosition) {
    Buffer_Standard grow(4, kBufferGrow, 4);
    // A position other than 0, so that a poke that reset or moved it would be noticed.
    grow.Seek(0, 1);
    grow.Poke(4, kBufferU8, MakeReal(7)); // at the size: nothing
    grow.Poke(3, kBufferU16, MakeReal(1)); // one byte past: nothing
    grow.Poke(-1, kBufferU8, MakeReal(1));
    EXPECT_EQ(grow.Size(), 4);
    // The poke at 3 wrote nothing at all: a value that does not fit is not written in part.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(grow.Data()), 4), std::string(4, '\0'));
    grow.Poke(1, kBufferU16, MakeReal(0x0201)); // unaligned
    EXPECT_EQ(grow.Data()[1], 1);
    EXPECT_EQ(grow.Data()[2], 2);
    EXPECT_EQ(grow.Position(), 1);

    Buffer_Standard wrap(4, kBufferWrap, 1);
    ScriptValue text = MakeString("abc");
    wrap.Poke(6, kBufferString, text); // at 2, round the end with its zero
    FreeValue(text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(wrap.Data()), 4), std::string("c\0ab", 4));
}

TEST(BufferTest, AFastBufferHoldsBytesOnly) {
    Buffer_Fast fast(2, 1);
    ScriptValue out = MakeUndefined();
    EXPECT_EQ(fast.Write(kBufferU16, MakeReal(1)), kBufferWrongType);
    // Just the low byte is kept, so 0x1FF is read back as 255.
    EXPECT_EQ(fast.Write(kBufferU8, MakeReal(0x1FF)), 0);
    EXPECT_EQ(fast.Write(kBufferU8, MakeReal(2)), 0);
    EXPECT_EQ(fast.Write(kBufferU8, MakeReal(3)), kBufferNoRoom);
    EXPECT_EQ(fast.Size(), 2);
    fast.Seek(0, 0);
    EXPECT_EQ(fast.Read(kBufferS8, out), kBufferWrongType);
    // A refused type still sets the value, to 0.
    EXPECT_EQ(out.real, 0);
    EXPECT_EQ(fast.Read(kBufferU8, out), 0);
    // A fast buffer gives its bytes as reals, where the standard buffer gives 32-bit integers.
    EXPECT_EQ(out.Kind(), VALUE_REAL);
    EXPECT_EQ(out.real, 255);
    fast.Poke(1, kBufferU8, MakeReal(9));
    fast.Poke(2, kBufferU8, MakeReal(9));
    EXPECT_EQ(PeekAt(fast, 1, kBufferU8).number, 9);
    EXPECT_EQ(PeekAt(fast, 2, kBufferU8).number, 0);
    // The pokes and peeks did not move the position, so this reads the second byte and the next
    // read finds the end.
    EXPECT_EQ(fast.Read(kBufferU8, out), 0);
    EXPECT_EQ(fast.Read(kBufferU8, out), kBufferNoRoom);
}

TEST(BufferTest, StringsGoThroughTheTypedAccessAndAMissingOneIsByteFour) {
    Buffer_Standard buffer(1, kBufferGrow, 2);
    EXPECT_EQ(buffer.WriteString("hi"), 0);
    // "hi" and its zero take 3 bytes, and alignment 2 moves the next string to 4. A null pointer
    // is stored as the one-character text "\x04", so it is read back as that and not as null.
    EXPECT_EQ(buffer.WriteString(nullptr), 0); // aligned at 4
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.Data()), 6), std::string("hi\0\0\x04\0", 6));
    buffer.Seek(0, 0);
    // The text belongs to the returned temporary, so it may be used just within this statement.
    EXPECT_STREQ(buffer.ReadString().get(), "hi");
    EXPECT_STREQ(buffer.ReadString().get(), "\x04");
    buffer.Seek(2, 0);
    EXPECT_EQ(buffer.ReadString(), nullptr) << "nothing read at the end";
}

TEST(BufferTest, RawBytesCountWhatTheyCopy) {
    Buffer_Standard fixed(6, kBufferFixed, 1);
    // The size of an item comes before the count, and the result is in bytes: 2 x 2 = 4.
    EXPECT_EQ(fixed.WriteBytes("abcd", 2, 2), 4u);
    EXPECT_EQ(fixed.WriteBytes("xyz", 1, 3), 0u) << "a whole that does not fit is refused";
    fixed.Seek(0, 2);
    char out[8] = {};
    // Eight bytes are asked for but four remain from 2, so a read gives a part where a write would
    // be refused.
    EXPECT_EQ(fixed.ReadBytes(out, 4, 2), 4u) << "a read stops at the end";
    EXPECT_EQ(std::string(out, 4), std::string("cd\0\0", 4));
    EXPECT_EQ(fixed.ReadBytes(out, 1, 1), 0u);
    Buffer_Standard wrap(4, kBufferWrap, 1);
    wrap.Seek(0, 3);
    EXPECT_EQ(wrap.WriteBytes("pq", 1, 2), 2u);
    EXPECT_EQ(wrap.Data()[3], 'p');
    EXPECT_EQ(wrap.Data()[0], 'q');
}

TEST(BufferTest, SizesStopAtTheLargestBlockWithoutOverflow) {
    Buffer_Standard grow(8, kBufferGrow, 1024);
    // A grow buffer lets the position go past its size; room is made when something is written
    // there.
    grow.Seek(0, kBufferMaxSize - 2);
    EXPECT_EQ(Write(grow, kBufferU32, 1), kBufferNoRoom) << "growth would pass the largest block";
    EXPECT_EQ(grow.Size(), 8);
    for (const int32_t size : {0, -5, kBufferMaxSize + 1, INT32_MAX}) {
        // An impossible size changes nothing, and the size still in force is returned.
        EXPECT_EQ(grow.Resize(size), 8) << size;
        EXPECT_EQ(grow.Size(), 8) << size;
    }
    Buffer_Standard empty(0, kBufferGrow, 1);
    EXPECT_EQ(Write(empty, kBufferU32, 1), 0) << "an empty grow buffer grows to what the value needs";
    // Doubling 0 would never reach 4, so the needed size is taken as it is.
    EXPECT_EQ(empty.Size(), 4);
}

TEST(BufferTableTest, KindThreeMakesAFastBuffer) {
    const int fast = Buffer_Create(4, kBufferFast, 1);
    EXPECT_NE(dynamic_cast<Buffer_Fast*>(Buffer_Get(fast)), nullptr);
    uint8_t* bytes = static_cast<uint8_t*>(MEM_ALLOC(3, true));
    const int over = Buffer_CreateFromMemory(bytes, 3, true);
    // The buffer works on the given block itself, so the block must stay valid for as long as the
    // buffer is used.
    EXPECT_EQ(Buffer_Get(over)->Data(), bytes);
    EXPECT_EQ(Buffer_Get(over)->Kind(), kBufferFixed);
    Buffer_FreeAll();
}

} // namespace
