// Text on screen: a texture font of a builder-made game drawn in a Draw event of the real step, in
// the draw colour and alpha and aligned; and the built-in font when no font is set.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "support/EventGame.h"
#include "support/ImageFiles.h"
#include "support/OffscreenDevice.h"
#include "support/RunnerDevice.h"

namespace {

using tarn::test::EventGame;

constexpr int kSide = 64;
constexpr uint32_t kBlack = 0xFF000000;

// A 64 x 64 page, transparent but for two white blocks: 'A' 6 x 8 at (0, 0) and 'B' 4 x 8 at (8, 0).
std::vector<uint32_t> PagePixels() {
    std::vector<uint32_t> p(kSide * kSide, 0x00000000);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 6; ++x)
            p[y * kSide + x] = 0xFFFFFFFF;
        for (int x = 8; x < 12; ++x)
            p[y * kSide + x] = 0xFFFFFFFF;
    }
    return p;
}

class TextPixels : public ::testing::Test {
protected:
    TextPixels() : device(kSide, kSide) { GR_BuiltinImages_Set(GR_BuiltinImages_Linked()); }
    ~TextPixels() override { Text_FreeDefaultFont(); }

    // Loads the game whose one instance runs `draw` in its Draw event, and runs one step.
    void Step(std::function<void()> draw) {
        const FontDef font{.name = "fBlocks", .face = "Blocks", .entry = 0,
                           .glyphs = {{.character = 'A', .width = 6, .height = 8, .shift = 8, .offset = 1},
                                      {.character = 'B', .x = 8, .width = 4, .height = 8, .shift = 5}}};
        const TexturePageEntryDef page{.width = kSide, .height = kSide, .cropWidth = kSide, .cropHeight = kSide,
                                       .frameWidth = kSide, .frameHeight = kSide};
        const int code = game.Code("draw", [draw](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) { draw(); });
        game.Game().MakePagesOnDevice();
        ASSERT_TRUE(game.Load(
            GameDataBuilder()
                .Header({})
                .FontRecords({font})
                .Objects({ObjectDef{.name = "oText", .events = {{kEventDraw, 0, code}}}})
                .TexturePageEntries({page})
                .TexturePages({TexturePageDef{.image = tarn::test::WritePngPixels(kSide, kSide, PagePixels())}})
                .Build()));
        game.World().Spawn(0);
        // The room draw's share that matters here: the Draw events.
        Step_Services().drawRoom = [] { PerformEventAll(kEventDraw, 0); };
        device.Clear(kBlack);
        DoStep();
        GraphicsFlush();
    }
    uint32_t At(int x, int y) { return device.Read(x, y, 1, 1).at(0); }
    // Every pixel of the rectangle is the colour, and the columns beside it are black.
    void ExpectBlock(int left, int top, int width, int height, uint32_t colour) {
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x)
                ASSERT_TRUE(PixelNear(At(x, y), colour)) << x << ", " << y << ": " << std::hex << At(x, y);
            EXPECT_TRUE(PixelNear(At(left - 1, y), kBlack)) << left - 1 << ", " << y;
            EXPECT_TRUE(PixelNear(At(left + width, y), kBlack)) << left + width << ", " << y;
        }
    }

    RunnerDevice device;
    EventGame game;
};

TEST_F(TextPixels, ATextureFontInADrawEventOfTheStep) {
    ASSERT_TRUE(device.Ok());
    Step([] {
        Text_SetFont(0);
        Draw_SetColour(0x0000FF); // red
        Draw_SetAlpha(0.5f);
        Text_Draw(10, 4, "AB", -1, -1);
        Text_SetHAlign(2);
        Text_SetVAlign(2);
        Draw_SetColour(0x00FF00);
        Draw_SetAlpha(1);
        Text_Draw(60, 60, "BA", -1, -1); // 13 wide, 8 high: its box ends at (60, 60)
    });
    // "AB" from the pen at 10: A hangs 1 right of the pen, B starts 8 further on.
    ExpectBlock(11, 4, 6, 8, 0xBF7F0000);
    ExpectBlock(18, 4, 4, 8, 0xBF7F0000);
    ExpectBlock(47, 52, 4, 8, 0xFF00FF00);
    ExpectBlock(53, 52, 6, 8, 0xFF00FF00);
    EXPECT_EQ(game.Game().console.error.Text(), "");
}

TEST_F(TextPixels, WithoutAFontTextDrawsInTheBuiltInFont) {
    ASSERT_TRUE(device.Ok());
    Step([] {
        Draw_SetColour(0xFFFFFF);
        Text_Draw(10, 10, "H", -1, -1);
    });
    const CFontCV* builtin = Text_ActiveFont();
    ASSERT_STREQ(builtin->GetName(), "debug");
    const FontGlyph& h = builtin->Glyph('H' - 32);
    ASSERT_EQ(h.character, 'H');
    int lit = 0;
    for (int y = 8; y < 10 + h.h + 2; ++y) {
        for (int x = 8; x < 10 + h.w + 2; ++x) {
            const uint32_t pixel = At(x, y);
            const bool inside = x >= 10 && x < 10 + h.w && y >= 10 && y < 10 + h.h;
            if (!inside) { EXPECT_TRUE(PixelNear(pixel, kBlack)) << x << ", " << y; }
            if (inside && (pixel & 0xFF) > 0xC0) ++lit;
        }
    }
    EXPECT_GE(lit, 12) << "two stems and a bar";
}

} // namespace
