#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_ByteStream.h"

namespace {
int Write(IBuffer& buffer, int type, double number) {
    return buffer.Write(type, MakeReal(number));
}

TEST(BufferTest, AlignmentIsAPowerOfTwoUpTo1024) {
    for (const auto& [asked, given] : {std::pair{3, 4}, {512, 512}, {1024, 1024}, {5000, 1024}, {0, 1}}) {
        const Buffer_Standard buffer(8, kBufferFixed, asked);
        EXPECT_EQ(buffer.Alignment(), given) << asked;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.Data()) % static_cast<uintptr_t>(given), 0u);
    }
}

TEST(BufferTest, AFixedBufferRefusesAnAlignedValuePastItsEnd) {
    Buffer_Standard buffer(4, kBufferFixed, 4);
    EXPECT_EQ(Write(buffer, kBufferU8, 1), 0);
    EXPECT_EQ(Write(buffer, kBufferU32, 2), -2);
    EXPECT_EQ(buffer.Position(), 4);
}

TEST(BufferTest, AGrowBufferDoublesUntilTheValueFits) {
    Buffer_Standard buffer(8, kBufferGrow, 1);
    buffer.Data()[3] = 0xAB;
    buffer.Seek(0, 8);
    EXPECT_EQ(Write(buffer, kBufferU16, 0x1234), 0);
    EXPECT_EQ(buffer.Size(), 16);
    EXPECT_EQ(buffer.Data()[3], 0xAB);
    EXPECT_EQ(buffer.Data()[8], 0x34);
    ScriptValue text = MakeString("twenty characters...");
    EXPECT_EQ(buffer.Write(kBufferText, text), 0);
    FreeValue(text);
    EXPECT_EQ(buffer.Size(), 32);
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
    EXPECT_EQ(buffer.WrapOffset(), 2);
    EXPECT_EQ(Write(buffer, kBufferU8, 9), 0);
    EXPECT_EQ(buffer.Data()[2], 9); // 2 + 2 is a multiple of 4
}

TEST(BufferTest, ReadsGiveTheirKindsAndOutsideTheBufferMinusThree) {
    Buffer_Standard buffer(16, kBufferFixed, 1);
    Write(buffer, kBufferS16, -2);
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
    EXPECT_EQ(buffer.Read(kBufferU32, out), -1);
    EXPECT_EQ(out.real, -3);
}

TEST(BufferTest, AStringWithoutItsZeroEndsAtTheUsedSize) {
    Buffer_Standard buffer(4, kBufferFixed, 1);
    std::memcpy(buffer.Data(), "abcd", 4);
    ScriptValue out = MakeUndefined();
    EXPECT_EQ(buffer.Read(kBufferString, out), 0);
    EXPECT_STREQ(Value_GetStringText(out), "abcd");
    EXPECT_EQ(buffer.Position(), 5);
    FreeValue(out);
}

TEST(BufferTest, SeekingFromTheEndCountsBack) {
    Buffer_Standard buffer(10, kBufferFixed, 1);
    EXPECT_EQ(buffer.Seek(2, 3), 7);
    EXPECT_EQ(buffer.Seek(2, -5), 10);
    EXPECT_EQ(buffer.Seek(1, -20), 0);
}

TEST(BufferTableTest, SlotsAreReusedLowestFirstAndTheTableDoubles) {
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(Buffer_Create(4, kBufferGrow, 1), i);
    Buffer_Free(5);
    EXPECT_EQ(Buffer_Get(5), nullptr);
    EXPECT_EQ(Buffer_Create(4, kBufferGrow, 1), 5);
    EXPECT_EQ(Buffer_Get(64), nullptr);
    EXPECT_EQ(Buffer_Get(-1), nullptr);
    Buffer_FreeAll();
    EXPECT_EQ(Buffer_Get(0), nullptr);
    EXPECT_EQ(Buffer_AllocSlot(), 0);
}

TEST(ByteStreamAlignmentTest, ValuesStartAtAlignedPlacesCountedFromTheOrigin) {
    CodeByteStream stream(4, 1);
    stream.WriteU16(0x0201);  // at 3: origin 1 + 3 is a multiple of 4
    stream.WriteCString("x"); // at 7
    stream.WriteU32(5);       // at 11
    EXPECT_EQ(stream.Size(), 15u);
    EXPECT_EQ(stream.Data()[3], 1);
    EXPECT_EQ(stream.Data()[7], 'x');
    EXPECT_EQ(stream.Data()[11], 5);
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

} // namespace
