/*
 * Checks the table of images linked into the program: the size and format of its entries, their
 * upload as textures and the splash drawn from one of them. Lookups go through a table pointer
 * that the fixture sets before each test. The drawing tests also need a live device, and the
 * splash test changes the global game header and restores it.
 */
#include "Files/Graphics/Graphics_BuiltinImages.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Files/Graphics_API/Image_Main.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Run/Run_Splash.h"
#include "Files/Runner/Runner_Game.h"
#include "Platform/MemoryManager.h"
#include "Shim/D3D9/D3DX9.h"
#include "support/OffscreenDevice.h"
#include "support/RunnerDevice.h"

namespace {

class BuiltinImages : public ::testing::Test {
protected:
    BuiltinImages() { GR_BuiltinImages_Set(GR_BuiltinImages_Linked()); }
};

TEST_F(BuiltinImages, TheTableHoldsEighteenImagesOfTheirFormatsAndSizes) {
    ASSERT_EQ(GR_BuiltinImages_Count(), 18);
    int64_t sum = 0;
    for (int i = 0; i < 18; ++i) {
        uint32_t size = 0;
        const uint8_t* image = GR_BuiltinImages_Image(i, size);
        SCOPED_TRACE(i);
        // The sum is compared with the table's total size below, so it has to take in every entry.
        sum += size;
        EXPECT_TRUE(GR_BuiltinImages_Contains(image)) << "every image start lies inside";
        D3DXIMAGE_INFO info{};
        Image_RegisterWithLoader();
        ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(image, size, &info), D3D_OK);
        // Entries 0 to 14 are 64 x 64, entry 15 is 256 x 128, entry 16 is 1024 x 1024 and entry 17
        // is 1920 x 1080.
        const UINT width = i < 15 ? 64 : i == 15 ? 256 : i == 16 ? 1024 : 1920;
        const UINT height = i < 15 ? 64 : i == 15 ? 128 : i == 16 ? 1024 : 1080;
        EXPECT_EQ(info.Width, width);
        EXPECT_EQ(info.Height, height);
        if (i <= 15) {
            EXPECT_EQ(info.Format, D3DFMT_DXT5);
            // DXT5 packs 4 x 4 texels into 16 bytes, so a 64 x 64 image takes 128 + 4096 = 4224
            // bytes.
            EXPECT_EQ(size, 128 + width * height) << "a DDS header and one byte a texel";
        } else {
            EXPECT_EQ(info.ImageFileFormat, D3DXIFF_PNG);
            // In a PNG the signature, chunk length and chunk type fill 16 bytes, then come width,
            // height and bit depth, which puts the colour type at offset 25.
            EXPECT_EQ(image[25], i == 16 ? 3 : 2) << "colour type: palette, then RGB";
        }
    }
    EXPECT_EQ(GR_BuiltinImages_Size(), sum);
    uint32_t size = 0;
    EXPECT_EQ(GR_BuiltinImages_Image(18, size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(GR_BuiltinImages_Contains(GR_BuiltinImages_Linked() + 256 + sum));
    EXPECT_FALSE(GR_BuiltinImages_Contains(nullptr));
}

TEST_F(BuiltinImages, BecomeTexturesThroughThePageLoader) {
    RunnerDevice device(16, 16);
    TextureImageInfo info;
    TextureObject* shape = GR_BuiltinImages_CreateTexture(1, info);
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->texture, nullptr);
    D3DSURFACE_DESC desc{};
    shape->texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_DXT5) << "DDS blocks are uploaded as they are";
    EXPECT_EQ(info.width, 64);
    // The texture belongs to the device, so it is released while the device still exists.
    GR_TextureObject_Free(shape);
    TextureObject* none = GR_BuiltinImages_CreateTexture(18, info);
    EXPECT_TRUE(none == nullptr || none->texture == nullptr) << "past the table the loader gets no data";
    EXPECT_EQ(info.width, 0);
    // The loader may give null or an object without a texture, and the free is called with either.
    GR_TextureObject_Free(none);
}

TEST_F(BuiltinImages, TheBuiltInSplashDrawsTheWidePicture) {
    Runner_Game().header.flags = 0x10000;
    RunnerDevice device(64, 36);
    device.Clear(0xFF000000);
    Splash_DrawFrame(0);
    const std::vector<uint32_t> drawn = device.Read(0, 0, 64, 36);
    Splash_DrawFrame(-1);
    // The header is global. Restoring it before the first assertion keeps a failure from leaking
    // the flag into later tests.
    Runner_Game().header = GameHeader{};
    uint32_t size = 0;
    const uint8_t* file = GR_BuiltinImages_Image(17, size);
    int w = 0, h = 0;
    const MemPtr<uint32_t> picture(Image_Decode(file, size, w, h));
    ASSERT_EQ(w, 1920);
    const uint32_t centre = picture.get()[540 * 1920 + 960];
    // The picture shrinks by 1920 / 64 = 30, so window pixel (32, 18) matches picture pixel (960,
    // 540). The tolerance of 4 leaves room for scaling.
    EXPECT_TRUE(PixelNear(drawn[18 * 64 + 32], centre, 4))
        << std::hex << drawn[18 * 64 + 32] << " " << centre;
    // This pixel is at the left edge of the middle row; the window was cleared to black, so any
    // colour there comes from the picture.
    EXPECT_NE(drawn[18 * 64] & 0xFFFFFF, 0u) << "a 16:9 picture in a 16:9 window leaves no bars";
}

} // namespace
