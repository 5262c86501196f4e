// The range operations of buffers: the copy rule, fills, files, base64, digests and surfaces.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Services.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Support/Support_Digest.h"
#include "support/CapturingConsole.h"
#include "support/GameFolders.h"

namespace {
using tarn::test::CapturedConsoles;
using tarn::test::GameFolders;

// Takes the whole Size(), not the used size, so expected strings must also spell out untouched
// bytes. They hold zeros, which is why they are built with an explicit length.
std::string Bytes(const IBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.Data()), static_cast<size_t>(buffer.Size()));
}

// A buffer holding the text's bytes.
void Fill(IBuffer& buffer, const std::string& bytes) {
    // Writes straight into the memory with no bounds check: the text must not be longer than the
    // buffer.
    std::memcpy(buffer.Data(), bytes.data(), bytes.size());
}

TEST(BufferCopyTest, OneRuleForFixedGrowAndWrapDestinations) {
    const std::string ten = "0123456789";
    // Each row copies from the same ten digits into a fresh zeroed buffer, so a zero in the
    // expected bytes marks a place the copy did not reach.
    const struct {
        int32_t kind;
        int32_t size;
        int64_t sourceOffset, count, destinationOffset;
        std::string bytes; // the destination afterwards
        // The place just after the last byte written: 2 + 4 = 6 when cut, (4 + 4) mod 6 = 2 when
        // wrapped, and -1 when nothing could be copied.
        int64_t end;       // the rule's result
        // For the grow rows this is also the new size. Growth here is exact, not doubled: ten
        // bytes at 0 turn a size of 6 into 10.
        int32_t used;
    } cases[] = {
        {kBufferFixed, 6, 0, 10, 2, std::string("\0\0" "0123", 6), 6, 6}, // cut at the end
        {kBufferGrow, 6, 0, 10, 2, std::string("\0\0" "0123456789", 12), 12, 12},
        {kBufferGrow, 6, 0, 10, -3, "0123456789", 10, 10}, // a negative offset becomes 0
        {kBufferWrap, 6, 0, 4, 4, std::string("23\0\0" "01", 6), 2, 6}, // round the destination
        {kBufferFixed, 6, 8, -1, 0, std::string("89\0\0\0\0", 6), 2, 6}, // the rest of the source
        {kBufferFixed, 6, -4, 3, 0, std::string("012\0\0\0", 6), 3, 6},  // the source offset clamped
        {kBufferFixed, 6, 0, 3, 6, std::string(6, '\0'), -1, 6},         // an offset at the end
    };
    for (const auto& c : cases) {
        Buffer_Standard buffer(c.size, c.kind, 1);
        const bool grow = c.kind == kBufferGrow;
        // The source is plain memory of 10 bytes. The three flags at the end allow growing,
        // wrapping the destination and wrapping the source, in that order.
        const int64_t end = Buffer_CopyMemoryToBuffer(&buffer, reinterpret_cast<const uint8_t*>(ten.data()), 10,
                                                      c.sourceOffset, c.count, c.destinationOffset, grow,
                                                      c.kind == kBufferWrap, false);
        EXPECT_EQ(Bytes(buffer), c.bytes) << c.kind << " " << c.destinationOffset;
        EXPECT_EQ(end, c.end) << c.kind << " " << c.destinationOffset;
        EXPECT_EQ(buffer.UsedSize(), c.used);
    }
}

TEST(BufferCopyTest, AWrappingSourceGoesRoundItsEnd) {
    Buffer_Standard wrap(8, kBufferWrap, 1);
    Fill(wrap, "abcdefgh");
    Buffer_Standard out(6, kBufferFixed, 1);
    // Six bytes from 4 are 4 to 7, "efgh", and then 0 and 1, "ab".
    wrap.Copy(4, 6, &out, 0);
    EXPECT_EQ(Bytes(out), "efghab");
    uint8_t plain[5] = {};
    // Destination offset 8 in 5 bytes is place 3, so "gh" lands at 3 and 4, and "ab" at 0 and 1.
    // The result 2 is the next place, and plain[2] keeps its zero.
    EXPECT_EQ(Buffer_CopyMemoryToMemory(plain, 5, wrap.Data(), 8, 6, 4, 8, true, true), 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), 5), std::string("ab\0gh", 5)) << "both sides wrap";
    Buffer_Standard empty(0, kBufferFixed, 1);
    wrap.Copy(0, 3, &empty, 0);
    EXPECT_EQ(Bytes(empty), "abc") << "an empty destination grows whatever its kind";
    // If this copy ran, "abc" would land at 1 and give "aabcefgh". The unchanged text shows that
    // source and destination must be different buffers.
    wrap.Copy(0, 3, &wrap, 1);
    EXPECT_EQ(Bytes(wrap), "abcdefgh") << "never into itself";
}

TEST(BufferFillTest, ValuesGapsAndTheZeroedTail) {
    const struct {
        int32_t alignment, offset, size;
        int type;
        double value;
        // -1 leaves the step to the type's width and the alignment: a U16 at alignment 4 steps by
        // 4. The row with stride 3 steps 0, 3, 6 and zeroes the byte between the values.
        int32_t stride;
        std::string bytes;
    } cases[] = {
        {1, 0, 10, kBufferU32, 0x41414141, -1, std::string("AAAAAAAA\0\0", 10)},         // tail zeroed
        {4, 0, 8, kBufferU16, 0x4242, -1, std::string("BB\0\0BB\0\0\xff\xff", 10)},       // gaps zeroed
        {4, 1, 8, kBufferU8, 0x43, -1, std::string("\xff\0\0\0C\0\0\0C\xff", 10)},        // starts at 4
        {1, 0, 9, kBufferU16, 0x4444, 3, std::string("DD\0DD\0DD\0\xff", 10)},           // a stride
        {1, 8, -1, kBufferU8, 0x45, -1, std::string("\xff\xff\xff\xff\xff\xff\xff\xff" "EE", 10)},
        {1, 0, 10, kBufferU32, 5000000000.0, -1, std::string("\0\0\0\x80\0\0\0\x80\0\0", 10)}, // signed 32
    };
    for (const auto& c : cases) {
        Buffer_Standard buffer(10, kBufferFixed, c.alignment);
        // The 0xFF background separates the bytes a fill leaves alone from those it sets to zero.
        // With offset 1 and size 8 the range is bytes 1 to 8: 1 to 3 become zero, the first value
        // goes to 4, and bytes 0 and 9 stay 0xFF.
        std::memset(buffer.Data(), 0xFF, 10);
        // 5,000,000,000 does not fit in 32 bits and is stored as 0x80000000, not as its low 32
        // bits.
        buffer.Fill(c.offset, c.size, c.type, MakeReal(c.value), c.stride, true);
        EXPECT_EQ(Bytes(buffer), c.bytes) << c.alignment << " " << c.type << " " << c.stride;
        // A fill works on its own offset and leaves the read and write position where it was.
        EXPECT_EQ(buffer.Position(), 0);
    }
    Buffer_Standard wrap(4, kBufferWrap, 1);
    ScriptValue text = MakeString("xy");
    // The writes go to 3, 0, 1, 2, 3, 0 with x and y in turn. Places 3 and 0 are written twice
    // with the same letter, so the text has no terminating zero between its copies.
    wrap.Fill(3, 6, kBufferText, text, -1, true);
    FreeValue(text);
    EXPECT_EQ(Bytes(wrap), "yxyx") << "round the end of a wrap buffer";
}

// The expected digest comes straight from OpenSSL over bytes the test has laid out itself, so the
// buffer's own range handling plays no part in it.
std::string Oracle(const EVP_MD* kind, const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, kind, nullptr);
    // Two hex digits for each digest byte and one terminating zero.
    char text[2 * EVP_MAX_MD_SIZE + 1];
    Digest_HexText(digest, size, text);
    return text;
}

std::string Digest(IBuffer& buffer, bool md5, int32_t offset, int32_t size) {
    // The earlier text shows whether the call wrote a result at all: an empty buffer leaves it as
    // it is.
    ScriptValue out = MakeString("unchanged");
    if (md5)
        buffer.MD5(out, offset, size);
    else
        buffer.SHA1(out, offset, size);
    // The text is copied into a std::string before the value that holds it is freed.
    std::string text = Value_GetStringText(out);
    FreeValue(out);
    return text;
}

TEST(BufferTextTest, DigestsGoRoundAWrapBufferAndClampTheOthers) {
    Buffer_Standard wrap(4, kBufferWrap, 1);
    Fill(wrap, "wxyz");
    Buffer_Standard fixed(4, kBufferFixed, 1);
    Fill(fixed, "wxyz");
    Buffer_Standard none(0, kBufferFixed, 1);
    for (const bool md5 : {true, false}) {
        const EVP_MD* kind = md5 ? EVP_md5() : EVP_sha1();
        // Eight bytes from 2 go round the four-byte buffer twice. The fixed buffer below has two
        // bytes left from there and digests just those.
        EXPECT_EQ(Digest(wrap, md5, 2, 8), Oracle(kind, "yzwxyzwx"));
        EXPECT_EQ(Digest(fixed, md5, 2, 8), Oracle(kind, "yz"));
        // A negative offset starts at 0 and size -1 takes the rest, so the whole text is digested.
        EXPECT_EQ(Digest(fixed, md5, -3, -1), Oracle(kind, "wxyz"));
        EXPECT_EQ(Digest(none, md5, 0, -1), "unchanged");
    }
}

TEST(BufferTextTest, Base64OfARangeAndBack) {
    Buffer_Standard buffer(6, kBufferFixed, 1);
    Fill(buffer, "abcdef");
    ScriptValue out = MakeUndefined();
    // Offset 1 and size 4 select "bcde". Four bytes are one group of three and one left over,
    // hence the two padding signs.
    buffer.Base64Encode(out, 1, 4);
    EXPECT_STREQ(Value_GetStringText(out), "YmNkZQ==");
    FreeValue(out);

    Buffer_Standard empty;
    EXPECT_TRUE(empty.Base64Decode("YWJj", 0, -1));
    EXPECT_EQ(Bytes(empty), std::string("abc\0\0\0\0", 7)) << "three bytes and four zero bytes";
    EXPECT_FALSE(empty.Base64Decode(nullptr, 0, -1));
    Buffer_Standard fixed(4, kBufferFixed, 1);
    // The text decodes to "abc", but size 1 lets through just the "a", which lands at offset 2.
    EXPECT_TRUE(fixed.Base64Decode("YWJj", 2, 1));
    EXPECT_EQ(Bytes(fixed), std::string("\0\0a\0", 4));
}

class BufferFileTest : public ::testing::Test {
protected:
    // Gives the test a save folder, where Save writes, and a program folder, which Load turns to
    // when the save folder lacks the file.
    GameFolders folders;
    CapturedConsoles consoles;
};

TEST_F(BufferFileTest, SavesARangeAndLoadsFromTheSaveFolderFirst) {
    Buffer_Standard buffer(6, kBufferFixed, 1);
    Fill(buffer, "abcdef");
    // Ten bytes are asked for from 2, but four are left, so the file gets four and the call still
    // succeeds.
    EXPECT_TRUE(buffer.Save("part.bin", 2, 10));
    EXPECT_EQ(GameFolders::Read(folders.save.File("part.bin")), "cdef");
    folders.program.Write("ten.bin", "0123456789");
    // The same name now exists in both folders with different contents, so the later load shows
    // which one is read first.
    folders.program.Write("part.bin", "program");

    Buffer_Standard fixed(4, kBufferFixed, 1);
    EXPECT_TRUE(fixed.Load("ten.bin", 0, -1, 0));
    EXPECT_EQ(Bytes(fixed), "0123") << "a fixed buffer keeps its size";
    Buffer_Standard grow(4, kBufferGrow, 1);
    // The 6 is the offset in the file and the 2 is the one in the buffer: "6789" goes to 2 to 5
    // and the buffer grows from 4 to 6.
    EXPECT_TRUE(grow.Load("ten.bin", 6, -1, 2));
    EXPECT_EQ(Bytes(grow), std::string("\0\0" "6789", 6));
    EXPECT_TRUE(grow.Load("part.bin", 0, 2, 0));
    EXPECT_EQ(Bytes(grow).substr(0, 2), "cd") << "the save folder's file";
    for (const char* name : {"missing.bin", "http://example.org/ten.bin", "https://example.org/ten.bin"})
        EXPECT_FALSE(grow.Load(name, 0, -1, 0)) << name;
    // The failed loads have not resized the buffer.
    EXPECT_EQ(grow.Size(), 6);
}

// Surfaces of a fake table: surface 1 is 2 x 2 pixels.
std::vector<uint32_t> g_pixels;

class BufferSurfaceTest : public ::testing::Test {
protected:
    BufferSurfaceTest() {
        // In little-endian memory these are the bytes 1 to 16 in order, so a byte's value tells
        // where in the surface it came from.
        g_pixels = {0x04030201, 0x08070605, 0x0C0B0A09, 0x100F0E0D};
        // The functions capture nothing, so the pixels they share with the tests have to be
        // global.
        Buffer_SurfaceServices() = {
            [](int surface, int* width, int* height) {
                *width = *height = 2;
                // The size is filled in for any surface; the result is what says that the surface
                // exists.
                return surface == 1;
            },
            [](int, uint32_t* pixels) { return std::copy(g_pixels.begin(), g_pixels.end(), pixels), true; },
            [](int, const uint32_t* pixels) { return std::copy(pixels, pixels + 4, g_pixels.begin()), true; },
        };
    }
    // The services are global, so they are cleared to keep the fake table out of later tests.
    ~BufferSurfaceTest() override { Buffer_SurfaceServices() = {}; }
};

// A row is 2 pixels of 4 bytes, so the next one starts 8 + modulo bytes later: with offset 2 and
// modulo 2 the rows start at 2 and 12. A row that would not lie wholly inside the buffer is left
// out.
TEST_F(BufferSurfaceTest, RowsGoToTheirPlacesAndNeverOutsideTheBuffer) {
    const struct {
        int32_t size, offset, modulo;
        std::vector<int> rowStarts; // where each row's first byte (1 and 9) lands, -1 when left out
    } cases[] = {
        {16, 0, 0, {0, 8}},
        {20, 2, 2, {2, 12}},
        {20, 0, 8, {0, -1}},   // the modulo pushes the second row past the end
        {24, 8, -4, {8, 12}},  // a negative modulo: rows still inside
        {16, 0, -12, {0, -1}}, // the second row would start before the buffer
        {16, -4, 0, {-1, -1}}, // a negative offset: nothing
        {15, 0, 0, {-1, -1}},  // too small for the pixels: nothing
    };
    for (const auto& c : cases) {
        Buffer_Standard buffer(c.size, kBufferFixed, 1);
        buffer.GetSurface(1, 0, c.offset, c.modulo);
        for (int row = 0; row < 2; ++row) {
            const int first = row == 0 ? 1 : 9;
            const int start = c.rowStarts[static_cast<size_t>(row)];
            // A row that was left out must not show up anywhere, so the whole buffer is searched
            // for its first byte.
            if (start >= 0)
                EXPECT_EQ(buffer.Data()[start], first) << c.offset << " " << c.modulo << " row " << row;
            else
                EXPECT_EQ(std::find(buffer.Data(), buffer.Data() + c.size, first), buffer.Data() + c.size)
                    << c.offset << " " << c.modulo << " row " << row;
        }
        EXPECT_EQ(buffer.UsedSize(), c.size);
    }
    Buffer_Standard buffer(20, kBufferFixed, 1);
    for (int i = 0; i < 20; ++i)
        buffer.Data()[i] = static_cast<uint8_t>(100 + i);
    buffer.SetSurface(2, 0, 0);
    EXPECT_EQ(g_pixels[0], 0x04030201u) << "no such surface";
    // The 16 bytes from 4 fill the 20-byte buffer exactly to its end. The first pixel is bytes 104
    // to 107, 0x68 to 0x6B, and the last is 116 to 119, so the rows are read without a gap in
    // spite of the 99.
    buffer.SetSurface(1, 4, 99);
    EXPECT_EQ(g_pixels[0], 0x6B6A6968u);
    EXPECT_EQ(g_pixels[3], 0x77767574u);
}

} // namespace
