/*
 * Feeds TBitmap BMP files built in memory and blocks made from raw pixels, then reads the rows
 * back through Lock. Loading turns a file's bottom-up, padded rows into top-down rows without
 * padding, and 8-bit palette files into 32-bit pixels. A file that fails a check leaves no block
 * and a width of 0. Blocks from a file and blocks from raw pixels both pass through Assign, which
 * has to find the pixels in either kind.
 */
#include "Files/Platform/TBitmap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "support/ImageFiles.h"

namespace {

using tarn::test::WriteBmp;

// Works for 32-bit bitmaps and rows inside them only: Lock returns null for a row outside, and the
// result is used unchecked. Copying the bytes avoids any need for alignment.
uint32_t Pixel32(IBitmap& bitmap, int x, int y) {
    uint32_t p;
    std::memcpy(&p, bitmap.Lock(y, nullptr, nullptr) + x * 4, 4);
    return p;
}

// Overwrites four bytes in place and never grows the file, so at + 4 must not exceed its size.
void Put32(std::vector<uint8_t>& file, size_t at, uint32_t v) {
    std::memcpy(file.data() + at, &v, 4);
}

TEST(TBitmap, ReadsBmpFilesTopRowFirst) {
    const std::vector<uint32_t> pixels = {0x00102030, 0x00405060, 0x00708090,
                                          0x00A0B0C0, 0x00D0E0F0, 0x00010203};
    const std::vector<uint8_t> file = WriteBmp(3, 2, 24, pixels);
    TBitmap bitmap;
    bitmap.LoadFromStream(file.data(), file.size());
    ASSERT_EQ(bitmap.GetPixelFormat(), kBitmap24Bit);
    ASSERT_EQ(bitmap.GetWidth(), 3);
    ASSERT_EQ(bitmap.GetHeight(), 2);
    int rowLength = 0;
    uint8_t* top = nullptr;
    bitmap.Lock(0, &top, &rowLength);
    // Three pixels of 3 bytes make 9, where the file itself pads each row to 12.
    EXPECT_EQ(rowLength, 9) << "rows are unpadded";
    EXPECT_EQ(top[0], 0x30);
    EXPECT_EQ(top[2], 0x10);
    EXPECT_EQ(bitmap.Lock(1, nullptr, nullptr)[0], 0xC0) << "the file's bottom-up rows are reversed";
    const MemPtr<CBitmap32> opaque = CBitmap32::CreateFromBitmap(bitmap, false, false);
    ASSERT_TRUE(opaque->IsValid());
    EXPECT_EQ(opaque->Pixels()[0], 0xFF102030u) << "bytes 0x30, 0x20, 0x10 become an opaque pixel";
}

TEST(TBitmap, EightBitFilesBecomeOpaqueThirtyTwoBitImages) {
    // The first list holds palette indices: pixel 0 has index 1, hence 0x00445566, and loading
    // sets its alpha to 0xFF.
    const std::vector<uint8_t> file = WriteBmp(2, 1, 8, {1, 0}, {0x00112233, 0x00445566});
    TBitmap bitmap;
    bitmap.LoadFromStream(file.data(), file.size());
    ASSERT_EQ(bitmap.GetPixelFormat(), kBitmap32Bit);
    EXPECT_EQ(Pixel32(bitmap, 0, 0), 0xFF445566u);
    EXPECT_EQ(Pixel32(bitmap, 1, 0), 0xFF112233u);
}

TEST(TBitmap, ABadHeaderLeavesTheBitmapEmpty) {
    const std::vector<uint8_t> good = WriteBmp(4, 4, 24, std::vector<uint32_t>(16, 0));
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // Each case spoils one header field of a good file, at its byte offset. A height of 1000, for
    // instance, would need 12 × 1000 bytes of pixels where the file has 12 × 4 = 48.
    const Case cases[] = {
        {"pixel offset past the file", 10, 0x7FFFFFF0},
        {"pixel offset inside the header", 10, 20},
        {"height past the pixels", 22, 1000},
        {"negative width", 18, 0xFFFFFFFC},
        {"run-length compression", 30, 1},
        {"a side past the limit", 18, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = good;
        Put32(file, c.at, c.value);
        TBitmap bitmap;
        bitmap.LoadFromStream(file.data(), file.size());
        EXPECT_EQ(bitmap.Block(), nullptr);
        EXPECT_EQ(bitmap.GetWidth(), 0);
    }
    std::vector<uint8_t> palette = WriteBmp(2, 1, 8, {0, 5}, {0x00112233, 0x00445566});
    TBitmap bitmap;
    bitmap.LoadFromStream(palette.data(), palette.size());
    EXPECT_EQ(bitmap.Block(), nullptr) << "index 5 lies past a palette of two entries";
    const uint8_t notBmp[] = {'P', 'K', 3, 4};
    bitmap.LoadFromStream(notBmp, sizeof notBmp);
    EXPECT_EQ(bitmap.Block(), nullptr);
    // The pointer is good but the length is 0, so the length alone must stop the load.
    bitmap.LoadFromStream(good.data(), 0);
    EXPECT_EQ(bitmap.Block(), nullptr) << "an empty stream";
}

TEST(TBitmap, BlocksTheRunnerBuildsAreAssignedAndAttachedWithTheirPixels) {
    const uint32_t pixels[2] = {0x11223344, 0x55667788};
    const MemPtr<BitmapLoader> loader = BitmapLoader_Create(pixels, 2, 1);
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->HasFrames());
    EXPECT_EQ(loader->GetCount(), 1);
    EXPECT_EQ(loader->GetBitmap(1), nullptr);
    const MemPtr<TBitmap> attached = loader->GetBitmap(0);
    ASSERT_EQ(attached->GetWidth(), 2);
    EXPECT_EQ(Pixel32(*attached, 1, 0), 0x55667788u);
    TBitmap copy;
    copy.Assign(*attached);
    EXPECT_EQ(Pixel32(copy, 0, 0), 0x11223344u) << "a runner-built block keeps its pixels at offset 52";

    // The alpha of 0x80 must survive, unlike in 8-bit files, which become opaque.
    const std::vector<uint8_t> file = WriteBmp(1, 1, 32, {0x80ABCDEF});
    TBitmap loaded, fromFile;
    loaded.LoadFromStream(file.data(), file.size());
    fromFile.Assign(loaded);
    EXPECT_EQ(Pixel32(fromFile, 0, 0), 0x80ABCDEFu) << "a file's block keeps its pixels at its offset - 2";
}

TEST(TBitmap, LockMakesAClearedBlockOfTheFormat) {
    TBitmap bitmap;
    // Format and size come before Lock, which makes the block from them: 5 pixels × 3 bytes = 15 a
    // row, 30 for both.
    bitmap.SetPixelFormat(kBitmap24Bit);
    bitmap.SetWidth(5);
    bitmap.SetHeight(2);
    int rowLength = 0;
    uint8_t* row = nullptr;
    ASSERT_NE(bitmap.Lock(1, &row, &rowLength), nullptr);
    EXPECT_EQ(rowLength, 15);
    EXPECT_EQ(row[14], 0);
    EXPECT_EQ(bitmap.BlockSize(), kBitmapHeaderSize + 30);
    EXPECT_EQ(bitmap.Lock(2, nullptr, nullptr), nullptr) << "a row outside the bitmap";
    // Only whole bytes count: 12 pixels of 1 bit give 1, and 5 pixels of 4 bits, 20 bits in all,
    // give 2.
    EXPECT_EQ(TBitmap::RowLength(kBitmap1Bit, 12), 1);
    EXPECT_EQ(TBitmap::RowLength(kBitmap4Bit, 5), 2);
    EXPECT_EQ(TBitmap::RowLength(kBitmap16Bit, 5), 10);
}

} // namespace
