// The texture table and its objects on the real device: ids, sizes and texel sizes, both pools, pages
// of every kind at once and on demand, the RAW conversions, uploads and region updates, render-target
// kinds, flushes and the texture resolver.
#include "Files/Graphics/Graphics_Texture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/JPEG_Main.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Option/Option_Runner.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"
#include "support/ImageFiles.h"
#include "support/RunnerDevice.h"

namespace {

using namespace tarn::test;

// The largest area a test reads back is 8 x 8, so each image drawn at (0, 0) fits on this square
// device.
constexpr int kSide = 32;

// Builds an opaque test image whose colours tell the pixels apart: red holds x * 8, green y * 8,
// and blue alternates, so a swapped channel, a shifted row or a blurred texel shows up. Pixel (2,
// 1) is 0xFF1008FF. Keep both sides at 32 or less: from 32 on, x * 8 needs a ninth bit and spills
// into alpha, and y * 8 spills into red.
std::vector<uint32_t> Checker(int width, int height) {
    std::vector<uint32_t> p(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p[static_cast<size_t>(y) * width + x] = 0xFF000000u | static_cast<uint32_t>(x * 8) << 16 |
                                                    static_cast<uint32_t>(y * 8) << 8 |
                                                    ((x + y) & 1 ? 0xFF : 0);
    return p;
}

// Runs each test in the managed pool (a plain device) and in the default pool (an Ex device).
class TextureTable : public ::testing::TestWithParam<bool> {
protected:
    // The device exists before this body runs, and the pool is chosen here before a test creates
    // its first texture. Blending is off so that a read returns the texel as stored, alpha
    // included; several tests compare pixels whose alpha is not 255.
    TextureTable() : device(kSide, kSide) {
        GR_D3D_State().managedPool = GetParam() ? 1 : 0;
        device.Blend(false);
        device.Clear(0xFF000000);
    }
    // Runs even when an ASSERT leaves a test early, so on-demand creation switched on by one test
    // does not change how the next one creates its textures.
    ~TextureTable() override {
        Option_Runner().createTexturesOnDemand = false;
        GR_Texture_SetGlobalScale(1);
    }
    // The object drawn whole at its image size, read back.
    std::vector<uint32_t> Drawn(TextureObject* object, int width, int height) {
        // The clear keeps pixels of an earlier draw from passing as the result of this one. Width
        // and height should be the size of the texture itself, so that one texel lands on one
        // pixel; a 5 x 3 image rounded up to 8 x 4 is therefore drawn at 8 x 4.
        device.Clear(0xFF000000);
        device.DrawWhole(object, 0, 0, static_cast<float>(width), static_cast<float>(height));
        return device.Read(0, 0, width, height);
    }
    RunnerDevice device;
};

// Freeing the middle one of three ids shows both halves of the rule: the gap is filled by the next
// creation, and the ids and objects on either side stay as they were.
TEST_P(TextureTable, FreedIdsAreHandedOutAgainAndIdsNeverMove) {
    const uint32_t white = 0xFFFFFFFF;
    const int a = GR_Texture_CreateFromPixels(1, 1, &white, 4),
              b = GR_Texture_CreateFromPixels(1, 1, &white, 4),
              c = GR_Texture_CreateFromPixels(1, 1, &white, 4);
    // Taken before the free and the reuse, so the comparison below notices if object c is moved or
    // rebuilt by either.
    TextureObject* third = GR_Texture_Get(c);
    GR_Texture_Free(b);
    EXPECT_FALSE(GR_Texture_Exists(b));
    GR_Texture_Free(b); // already free: ignored
    EXPECT_EQ(GR_Texture_CreateFromPixels(1, 1, &white, 4), b);
    EXPECT_EQ(GR_Texture_Get(c), third);
    EXPECT_TRUE(GR_Texture_Exists(a));
    EXPECT_EQ(GR_Texture_Get(-1), nullptr);
    EXPECT_EQ(GR_Texture_GetWidth(1000), 1.0f) << "an invalid id covers its whole texture";
}

// GR_Texture_GetWidth and GR_Texture_GetHeight return the share of the texture that the image
// covers, not a pixel count. 300 x 200 goes into 512 x 256, which gives 300/512 and 200/256. On
// demand no rounding takes place, so the share is 1 and the object keeps the width 300.
TEST_P(TextureTable, SizesRoundUpToPowersOfTwoExceptOnDemand) {
    const std::vector<uint32_t> image(300 * 200, 0xFF102030);
    const int id = GR_Texture_CreateFromPixels(300, 200, image.data(), image.size() * 4);
    EXPECT_FLOAT_EQ(GR_Texture_GetWidth(id), 300.0f / 512);
    EXPECT_FLOAT_EQ(GR_Texture_GetHeight(id), 200.0f / 256);
    Option_Runner().createTexturesOnDemand = true;
    const int lazy = GR_Texture_CreateFromPixels(300, 200, image.data(), image.size() * 4);
    EXPECT_FLOAT_EQ(GR_Texture_GetWidth(lazy), 1.0f);
    EXPECT_FLOAT_EQ(GR_Texture_GetHeight(lazy), 1.0f);
    EXPECT_EQ(GR_Texture_Get(lazy)->width, 300);

    // The whole caps structure is copied so that the lowered limit can be undone right after the
    // creation, before the checks run.
    const D3DCAPS9 caps = GR_D3D_State().caps;
    GR_D3D_State().caps.MaxTextureWidth = 2048;
    // Rounding takes place only on the immediate path, so on-demand creation has to be off again
    // for the limit to matter here.
    Option_Runner().createTexturesOnDemand = false;
    const std::vector<uint32_t> wide(3000, 0xFFFFFFFF);
    // 3000 would round up to 4096; the device limit of 2048 wins. The height 1 is already a power
    // of two and stays.
    const int limited = GR_Texture_CreateFromPixels(3000, 1, wide.data(), wide.size() * 4);
    GR_D3D_State().caps = caps;
    EXPECT_EQ(GR_Texture_Get(limited)->width, 2048);
    EXPECT_EQ(GR_Texture_Get(limited)->height, 1);
}

// The 5 x 3 image lands in the top left of an 8 x 4 texture. That is why the loop steps through
// the drawn pixels in rows of 8 but through the image in rows of 5, and why column 7 of row 0
// belongs to no image pixel.
TEST_P(TextureTable, UploadsReachTheDeviceInEitherPool) {
    const std::vector<uint32_t> image = Checker(5, 3);
    const int id = GR_Texture_CreateFromPixels(5, 3, image.data(), image.size() * 4);
    TextureObject* object = GR_Texture_Get(id);
    ASSERT_NE(object, nullptr);
    // Masking with both flags also checks that the other pool's flag is not set.
    EXPECT_EQ(object->flags & (kTextureDefaultPool | kTextureManagedPool),
              GetParam() ? kTextureManagedPool : kTextureDefaultPool);
    const std::vector<uint32_t> drawn = Drawn(object, 8, 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(drawn[static_cast<size_t>(y) * 8 + x], image[static_cast<size_t>(y) * 5 + x])
                << x << "," << y;
    EXPECT_EQ(drawn[7], 0u) << "the rounded texture's unused part is clear";
}

// The system-memory copy is turned green while the device texture stays blue, so after the update
// the green pixels are exactly those that were pushed.
TEST_P(TextureTable, UpdateRegionPushesTheClippedRectangleOfTheCopy) {
    struct Case {
        int x, y, width, height;
        int left, top, right, bottom; // what changes; empty when nothing does
    };
    // The expected rectangle excludes its right and bottom edges. For example, (-1, -1) with 10 x
    // 10 spans -1 to 9 and is clipped to 0 to 8, the whole texture, while (-5, 0) with width 3
    // ends at -2 and leaves nothing.
    const Case cases[] = {
        {2, 3, 2, 2, 2, 3, 4, 5}, {-2, -2, 4, 4, 0, 0, 2, 2},   {6, 6, 4, 4, 6, 6, 8, 8},
        {8, 0, 2, 2, 0, 0, 0, 0}, {-5, 0, 3, 2, 0, 0, 0, 0},    {2, 2, 0, 3, 0, 0, 0, 0},
        {0, 8, 8, 1, 0, 0, 0, 0}, {-1, -1, 10, 10, 0, 0, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
        const std::vector<uint32_t> before(64, 0xFF0000FF);
        // A new texture for each case, so pixels pushed by an earlier case cannot hide a missing
        // update. 256 is the byte size of 8 x 8 pixels at 4 bytes each.
        TextureObject* object = GR_Texture_Get(GR_Texture_CreateFromPixels(8, 8, before.data(), 256));
        std::fill_n(object->pixels, 64, 0xFF00FF00u); // the copy changes, the device texture not yet
        // A rectangle that is clipped away entirely still counts as success; false is kept for a
        // null object or one without a copy, as checked at the end.
        EXPECT_TRUE(GR_TextureObject_UpdateRegion(object, c.x, c.y, c.width, c.height));
        const std::vector<uint32_t> drawn = Drawn(object, 8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                ASSERT_EQ(drawn[static_cast<size_t>(y) * 8 + x], inside ? 0xFF00FF00u : 0xFF0000FFu)
                    << x << "," << y;
            }
    }
    TextureObject bare;
    EXPECT_FALSE(GR_TextureObject_UpdateRegion(&bare, 0, 0, 1, 1)) << "no system-memory copy";
    EXPECT_FALSE(GR_TextureObject_UpdateRegion(nullptr, 0, 0, 1, 1));
}

// The conversion works in place on the caller's buffer behind the 16-byte header, which is why the
// test looks at the vectors themselves after creating the textures.
TEST_P(TextureTable, RawPagesAreConvertedOnceToTheDeviceOrder) {
    // Kind 0: bytes 10, 20, 30, 40 become 30, 20, 10, 40; kind 1: the word 0x1234 becomes 0x4321.
    std::vector<uint8_t> wide = WriteRawPage(1, 1, 0, {10, 20, 30, 40});
    // Words are stored low byte first: 0x34, 0x12 is 0x1234, and 0xCD, 0xAB is 0xABCD, whose
    // nibbles reversed give 0xDCBA.
    std::vector<uint8_t> narrow = WriteRawPage(2, 1, 1, {0x34, 0x12, 0xCD, 0xAB});
    const int first = GR_Texture_CreateFromPage(wide.data(), static_cast<uint32_t>(wide.size()));
    const int second = GR_Texture_CreateFromPage(narrow.data(), static_cast<uint32_t>(narrow.size()));
    ASSERT_TRUE(GR_Texture_Exists(first));
    ASSERT_TRUE(GR_Texture_Exists(second));
    EXPECT_EQ((std::vector<uint8_t>(wide.begin() + 16, wide.end())), (std::vector<uint8_t>{30, 20, 10, 40}));
    uint16_t words[2];
    std::memcpy(words, narrow.data() + 16, 4);
    EXPECT_EQ(words[0], 0x4321);
    EXPECT_EQ(words[1], 0xDCBA);
    EXPECT_EQ(GR_Texture_Get(second)->formatCode, kTextureFormatA4R4G4B4);
    // The converted bytes 30, 20, 10, 40 are blue, green, red and alpha in memory, so read as one
    // word they are alpha 0x28, red 0x0A, green 0x14, blue 0x1E.
    EXPECT_EQ(Drawn(GR_Texture_Get(first), 1, 1)[0], 0x280A141Eu);
    // A second pass over the same bytes leaves them as they are.
    GR_Texture_CreateFromPage(wide.data(), static_cast<uint32_t>(wide.size()));
    // Swapping a second time would have put 10 back here, so the page must carry a sign that it is
    // already converted.
    EXPECT_EQ(wide[16], 30);
    // 16-bit 0x4321: alpha 4, red 3, green 2, blue 1, each nibble times 17.
    EXPECT_EQ(Drawn(GR_Texture_Get(second), 2, 1)[0], 0x44332211u);
}

// Each page fails a check of its header or of its length against the size it claims, and the call
// returns -1 instead of an id.
TEST_P(TextureTable, BadRawPagesMakeNoTexture) {
    struct Case {
        const char* what;
        std::vector<uint8_t> page;
    };
    // Kind 0 takes 4 bytes a pixel and kind 1 takes 2, so 2 x 2 of kind 0 needs 16 bytes and 1 x 2
    // of kind 1 needs 4. For 0x10000 x 0x10000 the byte count is 2 to the 34th, which wraps to 0
    // in 32 bits; a length check in 32-bit arithmetic would let that page through.
    const Case cases[] = {
        {"kind 2", WriteRawPage(1, 1, 2, {1, 2, 3, 4})},
        {"fewer pixels than the header says", WriteRawPage(2, 2, 0, {1, 2, 3, 4})},
        {"a 16-bit page one byte short", WriteRawPage(1, 2, 1, {1, 2, 3})},
        {"a header alone", WriteRawPage(0x7FFF, 0x7FFF, 0, {})},
        {"a size that overflows 32 bits", WriteRawPage(0x10000, 0x10000, 0, {1, 2, 3, 4})},
        {"a cut header", std::vector<uint8_t>{'R', 'A', 'W', ' ', 1, 0}},
    };
    // Copied rather than taken by reference, because the table is const and the call needs
    // writable bytes: a RAW page may be converted in place.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GR_Texture_CreateFromPage(c.page.data(), static_cast<uint32_t>(c.page.size())), -1);
    }
}

// Unlike textures made from raw pixels, a PNG page is not rounded up to powers of two: 6 x 5 stays
// 6 x 5, the covered share is 1 and a texel is 1/6 wide.
TEST_P(TextureTable, ImagePagesMakeTexturesOfTheirOwnSize) {
    const std::vector<uint32_t> image = Checker(6, 5);
    std::vector<uint8_t> png = WritePngPixels(6, 5, image);
    const int id = GR_Texture_CreateFromPage(png.data(), static_cast<uint32_t>(png.size()));
    const TextureRecord* record = GR_Texture_Record(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->width, 6);
    EXPECT_FLOAT_EQ(record->texelWidth, 1.0f / 6);
    EXPECT_FLOAT_EQ(GR_Texture_GetWidth(id), 1.0f);
    EXPECT_EQ(record->object->texture->GetLevelCount(), 3u) << "a full mip chain: 6 x 5, 3 x 2, 1 x 1";
    EXPECT_EQ(Drawn(record->object, 6, 5), image);
    std::vector<uint8_t> damaged = png;
    // In a PNG the signature takes 8 bytes and the IHDR chunk 25, so byte 40 lies in the chunk
    // after them. The size can still be read while the image no longer decodes.
    damaged[40] ^= 0xFF;
    // Callers cannot tell a damaged image from the id alone: it is a valid id, and only the null
    // device texture shows that decoding failed.
    const int broken = GR_Texture_CreateFromPage(damaged.data(), static_cast<uint32_t>(damaged.size()));
    EXPECT_TRUE(GR_Texture_Exists(broken)) << "the record stands";
    EXPECT_EQ(GR_Texture_Get(broken)->texture, nullptr) << "without a device texture";
}

// DXT5 is lossy, so the image is one flat colour that the format can hold exactly; a checker would
// not come back pixel for pixel.
TEST_P(TextureTable, CompressedModeMakesImagePagesDXT5) {
    CommandLine().compressTextures = true;
    std::vector<uint8_t> png = WritePngPixels(8, 8, std::vector<uint32_t>(64, 0xFF00FF00));
    TextureObject* object = GR_Texture_Get(GR_Texture_CreateFromPage(png.data(), static_cast<uint32_t>(png.size())));
    // Reset before the ASSERT below, which could otherwise leave the test with compression still
    // on for those that follow.
    CommandLine().compressTextures = false;
    ASSERT_NE(object->texture, nullptr);
    D3DSURFACE_DESC desc{};
    object->texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_DXT5);
    EXPECT_EQ(Drawn(object, 8, 8), std::vector<uint32_t>(64, 0xFF00FF00)) << "a flat colour survives compression";
}

// With creation on demand, making the page only records its size and data. Drawing builds the
// device texture, a flush drops it, and the next draw has to build it again from the page data
// with the same result.
TEST_P(TextureTable, OnDemandPagesAreBuiltAtFirstUseAndAfterEveryFlush) {
    Option_Runner().createTexturesOnDemand = true;
    const std::vector<uint32_t> image = Checker(4, 4);
    std::vector<uint8_t> png = WritePngPixels(4, 4, image);
    // 192 bytes are 8 x 8 pixels of 3 channels.
    std::vector<uint8_t> jpeg = WriteJpeg(8, 8, 3, std::vector<uint8_t>(192, 0x60));
    std::vector<uint8_t> raw = WriteRawPage(2, 1, 0, {1, 2, 3, 255, 4, 5, 6, 255});
    int width = 0, height = 0;
    // JPEG is lossy, so the drawn pixels are compared with what the decoder makes of the same
    // bytes, not with the value 0x60 that went in.
    const MemPtr<uint32_t> decodedJpeg(JPEG_Decode(jpeg.data(), jpeg.size(), width, height));
    for (std::vector<uint8_t>* page : {&png, &jpeg, &raw}) {
        const int id = GR_Texture_CreateFromPage(page->data(), static_cast<uint32_t>(page->size()));
        TextureObject* object = GR_Texture_Get(id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->texture, nullptr);
        // Read from the record while no device texture exists yet, so the size is known before the
        // first use.
        const int w = GR_Texture_Record(id)->width, h = GR_Texture_Record(id)->height;
        const std::vector<uint32_t> first = Drawn(object, w, h);
        EXPECT_NE(object->texture, nullptr);
        GR_Texture_FlushAll();
        EXPECT_EQ(object->texture, nullptr);
        // For the RAW page this also shows that rebuilding does not swap the colour bytes a second
        // time.
        EXPECT_EQ(Drawn(object, w, h), first) << "rebuilt from the page data, the same size";
        EXPECT_EQ(object->width, w);
    }
    // The loop compares a page only with itself; the PNG and the JPEG are also checked here
    // against their expected pixels.
    EXPECT_EQ(
        Drawn(GR_Texture_Get(GR_Texture_CreateFromPage(png.data(), static_cast<uint32_t>(png.size()))), 4, 4),
        image);
    const std::vector<uint32_t> jpegDrawn = Drawn(
        GR_Texture_Get(GR_Texture_CreateFromPage(jpeg.data(), static_cast<uint32_t>(jpeg.size()))), 8, 8);
    EXPECT_EQ(jpegDrawn, std::vector<uint32_t>(decodedJpeg.get(), decodedJpeg.get() + 64));
}

// Since the page is decoded at the first draw and again after a flush, the object cannot rely on a
// buffer that the caller may release or overwrite in between.
TEST_P(TextureTable, OnDemandPagesOfGameCodeKeepTheirOwnCopy) {
    Option_Runner().createTexturesOnDemand = true;
    std::vector<uint8_t> png = WritePngPixels(2, 2, Checker(2, 2));
    const int id = GR_Texture_CreateFromPage(png.data(), static_cast<uint32_t>(png.size()));
    TextureObject* object = GR_Texture_Get(id);
    EXPECT_TRUE(object->ownsPageData);
    EXPECT_NE(object->pageData, png.data());
    // Wiped before the first draw, so the texture can be built from nothing but the object's own
    // copy.
    std::fill(png.begin(), png.end(), 0); // the caller's bytes go away
    EXPECT_EQ(Drawn(object, 2, 2), Checker(2, 2));
    GR_Texture_Free(id); // frees the copy, not the caller's bytes
}

// A target the device refuses leaves a valid id whose object is null, so code that draws with such
// an id has to check the object and not just GR_Texture_Exists.
TEST_P(TextureTable, RenderTargetKindsAndAlphaTextures) {
    const int special = GR_Texture_CreateRenderTarget(16, 16, true, true, 1);
    const int other = GR_Texture_CreateRenderTarget(16, 16, true, true, 2);
    for (const int id : {special, other}) {
        ASSERT_TRUE(GR_Texture_Exists(id)) << "the record stays valid";
        EXPECT_EQ(GR_Texture_Get(id), nullptr) << "the device refuses formats 12 and 13";
        EXPECT_FLOAT_EQ(GR_Texture_Record(id)->texelWidth, 1.0f);
    }
    const int target = GR_Texture_CreateRenderTarget(20, 10, true, false, 0);
    TextureObject* object = GR_Texture_Get(target);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->width, 20) << "render targets keep their size";
    EXPECT_EQ(object->flags & kTextureDefaultPool, kTextureDefaultPool);
    ASSERT_NE(object->depthSurface, nullptr);
    // GetSurfaceLevel adds a reference to the surface it returns, so it must be released below or
    // it would keep the texture alive.
    IDirect3DSurface9* level0 = nullptr;
    object->texture->GetSurfaceLevel(0, &level0);
    D3DSURFACE_DESC mine{}, levels{};
    object->colourSurface->GetDesc(&mine);
    level0->GetDesc(&levels);
    EXPECT_EQ(mine.Usage, levels.Usage) << "without multisampling the target draws into its own level 0";
    level0->Release();

    const uint8_t alpha[4] = {0, 0x40, 0x80, 0xFF};
    const int mask = GR_Texture_CreateFromAlpha(2, 2, PixelBlock{4, alpha});
    // Index 3 is the bottom right pixel, whose alpha byte is 0xFF; the colour of an alpha texture
    // is white.
    EXPECT_EQ(Drawn(GR_Texture_Get(mask), 2, 2)[3], 0xFFFFFFFFu);
    // 2 x 2 needs 4 bytes and the block declares 3, so its declared size is what counts, not the
    // size of the array behind it.
    EXPECT_EQ(GR_Texture_CreateFromAlpha(2, 2, PixelBlock{3, alpha}), -1) << "a block shorter than the image";
}

// A draw is only queued in the batch, which keeps a pointer to the texture object. Freeing has to
// send the queued vertices first, or they would later be drawn with an object that is gone.
TEST_P(TextureTable, FreeingAnObjectDrawsWhatTheBatchHoldsOfItFirst) {
    const std::vector<uint32_t> red(4, 0xFFFF0000);
    const int id = GR_Texture_CreateFromPixels(2, 2, red.data(), 16);
    // Kept to compare addresses; it must not be dereferenced after the free.
    const TextureObject* object = GR_Texture_Get(id);
    device.DrawWhole(GR_Texture_Get(id), 0, 0, 2, 2);
    GR_Texture_Free(id);
    EXPECT_NE(GR_Batch_State().texture, object) << "the batch let go of it";
    EXPECT_EQ(device.Read(0, 0, 1, 1)[0], 0xFFFF0000u);
}

// The resolver takes one integer that is either a texture id or the address of a page entry. An
// address counts only while its entry is registered, so the same number is refused, accepted and
// refused again.
TEST_P(TextureTable, TheResolverTakesIdsAndKnownEntriesOnly) {
    const uint32_t white = 0xFFFFFFFF;
    const int id = GR_Texture_CreateFromPixels(1, 1, &white, 4);
    EXPECT_EQ(GR_Texture_Resolve(id).object, GR_Texture_Get(id));
    TexturePageEntry entry{};
    // The entry names its texture by id, which is how the resolver gets from the entry to the
    // object.
    entry.page = static_cast<int16_t>(id);
    const auto address = static_cast<int64_t>(reinterpret_cast<intptr_t>(&entry));
    EXPECT_FALSE(GR_Texture_Resolve(address).Valid()) << "an address is never taken on trust";
    TexturePageEntry_Register(&entry);
    const TextureRef ref = GR_Texture_Resolve(address);
    EXPECT_EQ(ref.entry, &entry);
    EXPECT_EQ(ref.id, id);
    EXPECT_EQ(ref.object, GR_Texture_Get(id));
    // An entry has to be unregistered before its storage goes away; this one lives on the stack
    // and would leave a dangling address behind.
    TexturePageEntry_Unregister(&entry);
    EXPECT_FALSE(GR_Texture_Resolve(address).Valid());
    EXPECT_FALSE(GR_Texture_Resolve(-5).Valid());
}

// The parameter true selects the managed pool, so the suffix in a test's name tells which pool
// failed.
INSTANTIATE_TEST_SUITE_P(Pools, TextureTable, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Managed" : "Default"; });

} // namespace
