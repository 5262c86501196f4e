// The overlay drawn on the real device at the end of a scene: the bars where their times put them,
// the ticks, the fps line inside the debug font's glyphs, and the banner with its menu.
#include <gtest/gtest.h>

#include <vector>

#include "Files/Debug/DebugOverlay_Markers.h"
#include "Files/Debug/DebugOverlay_Text.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_FunctionsM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"
#include "Shim/Win32/Win32Messages.h"
#include "support/FakeClock.h"
#include "support/GoldenFrame.h"
#include "support/GraphicsStateScope.h"
#include "support/OffscreenDevice.h"

namespace {
constexpr int kWidth = 256, kHeight = 128;
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kNavy = 0xFF000080;

class DebugOverlayPixels : public ::testing::Test {
protected:
    void SetUp() override {
        GR_BuiltinImages_Set(GR_BuiltinImages_Linked());
        GR_Settings() = GraphicsSettings{};
        GR_Settings().gameTitle = "Tarn overlay";
        GR_Settings().defaultWidth = kWidth;
        GR_Settings().defaultHeight = kHeight;
        GR_Window_State() = WindowState{};
        CreateMainWindow(kWidth, kHeight);
        ASSERT_TRUE(GR_D3D_Init(GR_Window_State().window, kWidth, kHeight, 0));
        DebugOverlay_Flags() = 0;
    }
    void TearDown() override {
        DebugOverlay_Flags() = 0;
        GR_D3D_Quit();
        GR_Window_Destroy(GR_Window_State().window);
        Win32_PumpMessages();
    }
    // A black frame with a red marker over the second quarter of the budget; Total ends at three
    // quarters (50,000 microseconds: 20 fps).
    std::vector<uint32_t> Frame(int32_t flags) {
        DebugOverlay_Flags() = flags;
        GR_Frame_State().presentTime = 0;
        EXPECT_TRUE(Start_Frame());
        GR_D3D_Clear(kBlack, 1.0f, 0, 1);
        const double quarter = TimingMarker_State().budget / 4;
        clock.Advance(static_cast<int64_t>(quarter));
        TimingMarkerPush(kRed, "Quarter");
        clock.Advance(static_cast<int64_t>(quarter));
        TimingMarkerPop();
        clock.Advance(50000 - 2 * static_cast<int64_t>(quarter));
        EXPECT_TRUE(End_Frame(false));
        int w = kWidth, h = kHeight;
        uint32_t* block = GR_D3D_ReadBackBuffer(kWidth, kHeight, 0, 0, w, h);
        std::vector<uint32_t> pixels(block, block + w * h);
        MemFree(block);
        return pixels;
    }
    static uint32_t At(const std::vector<uint32_t>& p, int x, int y) { return p[y * kWidth + x]; }
    tarn::test::FakeClock clock{1000};
    tarn::test::GraphicsStateScope graphics;
};

TEST_F(DebugOverlayPixels, TheBarsTicksAndFpsLine) {
    const std::vector<uint32_t> p = Frame(kDebugOverlayShown);
    struct Expect {
        int x, y;
        uint32_t colour;
    };
    // Total from 0 to three quarters of the width, the red marker over the second quarter; nothing
    // above y 8 or below y 20 but the ticks and the text.
    const Expect bars[] = {{20, 15, kNavy},  {60, 11, kNavy},  {70, 15, kRed},   {120, 19, kRed},
                           {140, 15, kNavy}, {190, 15, kNavy}, {200, 15, kBlack}, {250, 15, kBlack},
                           {70, 21, kBlack}, {70, 30, kBlack}, {150, 9, kBlack}};
    for (const Expect& e : bars)
        EXPECT_TRUE(PixelNear(At(p, e.x, e.y), e.colour)) << e.x << "," << e.y << " " << std::hex << At(p, e.x, e.y);
    for (int tick : {128, 192}) { // the one at 64 lies under the fps line
        const bool lit = At(p, tick, 9) == kWhite || At(p, tick - 1, 9) == kWhite;
        EXPECT_TRUE(lit) << "tick at " << tick;
        EXPECT_EQ(At(p, tick + 3, 9), kBlack) << tick;
    }
    // The fps line "20fps\t\t(1)(0)": outlined text from the top left, its second part at the tab
    // stop 64, nothing of it further right.
    const float end = 64 + DebugTextWidth("(99)(99)", 100) + 2;
    int drawn = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (At(p, x, y) == kBlack) continue;
            ++drawn;
            EXPECT_LT(x, end) << x << "," << y;
        }
    EXPECT_GT(drawn, 40);
    tarn::test::ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, "debug_overlay_bars", kWidth, kHeight, p);
}

TEST_F(DebugOverlayPixels, TheBannerAndMenu) {
    const std::vector<uint32_t> p = Frame(kDebugOverlayBanner | kDebugOverlayMenu | kDebugOverlayShown);
    // The banner's rectangle at three quarters black over the frame's top 100 rows (the back buffer's
    // alpha takes the blend too, so only the colour is compared).
    const auto rgb = [&](int x, int y) { return At(p, x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(250, 98), 0u);
    EXPECT_TRUE(PixelNear(rgb(150, 15), 0x000020, 1)) << std::hex << rgb(150, 15);
    EXPECT_TRUE(PixelNear(rgb(100, 15), 0x400000, 1)) << std::hex << rgb(100, 15);
    EXPECT_EQ(At(p, 20, 110), kBlack) << "below the banner";
    tarn::test::ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, "debug_overlay_banner", kWidth, kHeight, p);
}

} // namespace
