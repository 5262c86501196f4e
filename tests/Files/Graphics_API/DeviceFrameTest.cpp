// The whole device path: the game window, GR_D3D_Init, a frame of batched textured quads with blend
// modes and the alpha test, present, and the pixels read back.
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_FunctionsM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Support/Support_Timing.h"
#include "Platform/MemoryManager.h"
#include "Shim/Win32/Win32Messages.h"
#include "support/FakeClock.h"
#include "support/GraphicsStateScope.h"
#include "support/OffscreenDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct V {
    float x, y, z;
    uint32_t c;
    float u, v;
};

void Quad(TextureObject* t, float x0, float y0, float x1, float y1, uint32_t colour) {
    auto* v = static_cast<V*>(GR_Batch_AllocVerts(4, t, 24, 6));
    ASSERT_NE(v, nullptr);
    const V a{x0, y0, 0, colour, 0, 0}, b{x1, y0, 0, colour, 1, 0}, c{x0, y1, 0, colour, 0, 1},
        d{x1, y1, 0, colour, 1, 1};
    v[0] = a, v[1] = b, v[2] = c, v[3] = b, v[4] = d, v[5] = c;
}

class DeviceFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        GR_Settings() = GraphicsSettings{};
        GR_Settings().gameTitle = "Tarn frame";
        GR_Settings().defaultWidth = 16;
        GR_Settings().defaultHeight = 8;
        GR_Window_State() = WindowState{};
        CreateMainWindow(16, 8);
        ASSERT_TRUE(GR_D3D_Init(GR_Window_State().window, 16, 8, 0));
    }
    void TearDown() override {
        GR_D3D_Quit();
        GR_Window_Destroy(GR_Window_State().window);
        Win32_PumpMessages();
    }
    std::vector<uint32_t> Screen() {
        int w = 16, h = 8;
        uint32_t* block = GR_D3D_ReadBackBuffer(16, 8, 0, 0, w, h);
        std::vector<uint32_t> pixels(block, block + w * h);
        MemFree(block);
        return pixels;
    }
    tarn::test::GraphicsStateScope graphics;
};

TEST_F(DeviceFrameTest, BatchedQuadsWithBlendModesAndAlphaTest) {
    // A 2x1 texture: opaque red, and white at alpha 0x40.
    const uint32_t texels[2] = {0xFFFF0000, 0x40FFFFFF};
    const int id = GR_Texture_CreateFromPixels(2, 1, texels, sizeof texels);
    ASSERT_TRUE(GR_Texture_Exists(id));
    TextureObject* t = GR_Texture_Get(id);
    EXPECT_FALSE(GR_D3D_GetInterpolation()); // the start flags did not ask for interpolation
    GR_D3D_SetInterpolation(false);
    ASSERT_TRUE(Start_Frame());
    GR_D3D_Clear(0xFFFF0000, 1.0f, 0, 7); // alpha on top, then blue: opaque blue
    // The texture is rounded to 2x1, so u 0..1 covers both texels over two pixels.
    GR_D3D_SetBlendMode(0); // normal
    Quad(t, 0, 0, 2, 1, 0xFFFFFFFF);
    Quad(t, 2, 0, 4, 1, 0xFFFFFFFF); // same key: merged
    GR_D3D_SetBlendMode(1);          // additive: a state change breaks the batch
    Quad(t, 4, 0, 6, 1, 0xFFFFFFFF);
    GR_D3D_SetBlendMode(0);
    GR_D3D_SetAlphaTest(true);
    GR_D3D_SetAlphaTestRef(0x80);
    GR_RenderStates().SetRenderState(11, 7); // greater or equal
    Quad(t, 6, 0, 8, 1, 0xFFFFFFFF);
    Quad(GR_Texture_Get(GR_D3D_State().whiteTexture), 0, 4, 16, 8, 0xFF808080);
    const int before = GR_Batch_State().drawCalls;
    ASSERT_TRUE(End_Frame(false));
    EXPECT_EQ(GR_Batch_State().drawCalls - before, 1); // the last batch, at the end of the frame
    const auto p = Screen(); // before the present: a presented back buffer may be discarded
    EXPECT_TRUE(GR_D3D_Present());
    EXPECT_EQ(p[0], 0xFFFF0000u);                                 // red over blue
    EXPECT_TRUE(PixelNear(p[1], 0xCF4040FF)) << std::hex << p[1]; // a quarter of white over blue
    EXPECT_EQ(p[2], 0xFFFF0000u);
    EXPECT_TRUE(PixelNear(p[5], 0xFF4040FF)) << std::hex << p[5]; // additive: blue plus a quarter of white
    EXPECT_EQ(p[6], 0xFFFF0000u);
    EXPECT_EQ(p[7], 0xFF0000FFu); // alpha 0x40 fails the test: the clear shows
    EXPECT_EQ(p[8], 0xFF0000FFu); // nothing drawn there
    EXPECT_TRUE(PixelNear(p[5 * 16 + 3], 0xFF808080));
    EXPECT_EQ(GR_D3D_GetPixel(0, 0), 0x0000FFu | 0xFF000000u); // red with blue in the high byte
}

TEST_F(DeviceFrameTest, ResetKeepsTheDeviceDrawing) {
    GR_D3D_State().pendingWidth = 12;
    GR_D3D_State().pendingHeight = 6;
    ASSERT_TRUE(GR_D3D_ResetAndRestore());
    EXPECT_EQ(GR_D3D_State().deviceWidth, 12);
    ASSERT_TRUE(Start_Frame());
    GR_D3D_Clear(0xFF0000FF, 1.0f, 0, 1);
    ASSERT_TRUE(End_Frame(false));
    int w = 12, h = 6;
    uint32_t* block = GR_D3D_ReadBackBuffer(12, 6, 0, 0, w, h);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 0xFFFF0000u);
    MemFree(block);
}

TEST_F(DeviceFrameTest, TheManualClearDrawsTheColourAndRestoresTheStates) {
    GR_D3D_State().manualClear = true;
    GR_RenderStates().SetRenderState(12, 1);
    ASSERT_TRUE(Start_Frame());
    const int calls = GR_Batch_State().drawCalls;
    GR_D3D_Clear(0xFF204080, 1.0f, 0, 3); // blue 0x20, green 0x40, red 0x80
    EXPECT_EQ(GR_Batch_State().drawCalls - calls, 1);
    ASSERT_TRUE(End_Frame(false));
    for (uint32_t p : Screen())
        EXPECT_EQ(p, 0xFF804020u);
    EXPECT_EQ(GR_RenderStates().GetRenderState(12), 1);
    EXPECT_TRUE(GR_Transform_State().halfPixel);
    GR_D3D_State().manualClear = false;
}

TEST(DeviceInit, ADeviceThatCannotBeCreatedMakesInitFail) {
    GR_Settings() = GraphicsSettings{};
    EXPECT_FALSE(GR_D3D_Init(nullptr, 16, 8, 0)); // no window: every creation attempt fails
    EXPECT_EQ(GR_D3D_State().device, nullptr);
    GR_D3D_Release();
}

TEST(DevicePacing, TheWaitSleepsUntilNinetyPercentOfAPeriodBeforeTheTarget) {
    tarn::test::FakeClock clock;
    clock.pumpStep = 1;
    D3DDeviceState& d = GR_D3D_State();
    d.alternateSync = d.vsync = true;
    d.adapters.assign(1, AdapterInfo{});
    d.adapters[0].desktopFrequency = 50; // 20,000 us a period
    FrameState& f = GR_Frame_State();
    f = FrameState{};
    f.frameRate = 25;       // 40,000 us a frame
    GR_D3D_WaitForVBlank(); // the first frame waits from now
    const int64_t first = f.lastFrameEnd;
    EXPECT_NEAR(static_cast<double>(first), 22000.0, 2.0);
    clock.Advance(10000);
    GR_D3D_WaitForVBlank(); // 10,000 us into the frame: 12,000 more
    EXPECT_NEAR(static_cast<double>(f.lastFrameEnd - first), 22000.0, 2.0);
    EXPECT_NEAR(static_cast<double>(f.drift), 18000.0, 2.0);
    clock.Advance(100000); // a long frame: the catch-up is at most one period
    GR_D3D_WaitForVBlank();
    EXPECT_EQ(f.drift, -20000);
    const int64_t before = Timing_Time();
    GR_Window_State().deferredReset = 1; // the frame before a deferred reset: no wait
    GR_D3D_WaitForVBlank();
    EXPECT_EQ(Timing_Time(), before);
    d.vsync = false; // nor without vsync
    GR_Window_State().deferredReset = 0;
    GR_D3D_WaitForVBlank();
    EXPECT_EQ(Timing_Time(), before);
    d.alternateSync = false;
    d.adapters.clear();
}

TEST(DisplayModes, TheOffscreenDisplayOffersItsOwnModeAndKeepsUnsetParts) {
    ASSERT_GT(GR_Display_GetWidth(), 0);
    EXPECT_EQ(GR_Display_GetColourDepth(), 32); // SDL's 24-bit XRGB is 32 bits a pixel
    const int w = GR_Display_GetWidth(), h = GR_Display_GetHeight();
    EXPECT_TRUE(GR_Display_TestMode(w, h, 0, 0));
    EXPECT_TRUE(GR_Display_TestMode(-1, -1, 255, 255)); // every part kept
    EXPECT_FALSE(GR_Display_TestMode(w + 1, h, 0, 0));
    EXPECT_FALSE(GR_Display_TestMode(0, 0, 0, 16));
}

} // namespace
