// What sprite and background draws put on a 64 x 64 screen, from a builder-made game whose frames
// lie on a PNG page: the instance draw placed, scaled, turned, tinted and faded, each other variant
// once, and backgrounds tiled and in part.
#include <gtest/gtest.h>

#include <array>

#include "Builder/GameDataBuilder.h"
#include "Files/Background/Background_Main.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/ImageFiles.h"
#include "support/LoadedGame.h"
#include "support/OffscreenDevice.h"
#include "support/RunnerDevice.h"

namespace {

// Both the screen and the texture page are this many pixels on a side, so a change here resizes
// the page image too.
constexpr int kSide = 64;
// These are ARGB, while the draw calls take their tint with red in the low byte: 0x00FFFF there is
// yellow, which reads back as 0xFFFFFF00.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000, kYellow = 0xFFFFFF00;
using tarn::test::QuarteredPagePixels;
using tarn::test::WritePngPixels;
using Four = std::array<uint32_t, 4>;
// Ordered top left, top right, bottom left, bottom right, the order Quarters returns.
const Four kPlain = {kRed, kGreen, kBlue, kWhite};

class SpritePixels : public ::testing::Test {
protected:
    // The device member is declared before the game, so it is there when the pages are made on it
    // and is destroyed after the game.
    SpritePixels() : device(kSide, kSide) {
        // The sprite's one frame and the background share this entry, the 16 x 16 square at (16,
        // 16) of the page.
        const TexturePageEntryDef quad{.x = 16, .y = 16, .width = 16, .height = 16, .cropWidth = 16,
                                       .cropHeight = 16, .frameWidth = 16, .frameHeight = 16};
        game.Data() = GameDataBuilder()
                          .Header({})
                          .SpriteRecords({SpriteDef{.name = "sQuad", .width = 16, .height = 16, .originX = 8,
                                                    .originY = 8, .frames = {0}}})
                          .BackgroundRecords({BackgroundDef{.name = "bQuad", .entry = 0}})
                          .TexturePageEntries({quad})
                          .TexturePages({TexturePageDef{.image = WritePngPixels(kSide, kSide, QuarteredPagePixels())}})
                          .Build();
        game.MakePagesOnDevice();
        EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
        sprite = Sprite_Get(0);
        background = Background_Get(0);
        // The draw state is global, so it is reset before and after each test to keep one test's
        // settings out of the next.
        Draw_State() = DrawState{};
    }
    ~SpritePixels() override { Draw_State() = DrawState{}; }

    uint32_t At(int x, int y) { return device.Read(x, y, 1, 1).at(0); }
    // The centres of the four quarters of a size x size drawing at (x, y).
    Four Quarters(int x, int y, int size = 16) {
        // For size 16 the samples lie 4 and 12 pixels in, well away from the edges where
        // neighbouring colours could blend.
        const int a = size / 4, b = 3 * size / 4;
        return {At(x + a, y + a), At(x + b, y + a), At(x + a, y + b), At(x + b, y + b)};
    }
    void ExpectNear(const Four& got, const Four& expected) {
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(PixelNear(got[i], expected[i])) << "quarter " << i << ": " << std::hex << got[i];
    }

    RunnerDevice device;
    LoadedGame game;
    CSprite* sprite = nullptr;
    CBackground* background = nullptr;
};

TEST_F(SpritePixels, EveryDrawOfTheFrame) {
    ASSERT_TRUE(device.Ok());
    struct Case {
        const char* what;
        void (*draw)(const CSprite&);
        int x, y, size; // where the result lies
        Four expected;
    };
    // An origin of (8, 8) drawn at (16, 16) puts the corner at (8, 8). The 90 degree turn is
    // counter-clockwise: green moves from top right to top left. Fading by 0.5 over opaque black
    // halves each colour to 0x7F and leaves alpha 0.5 * 0.5 + 0.5 = 0.75, or 0xBF. Tiling from 40
    // in steps of 16 passes through 8; with the origin applied it would start at 32 and miss it.
    const Case cases[] = {
        {"placed by its origin", [](const CSprite& s) { SpriteDraw(s, 0, 16, 16, 1, 1, 0, 0xFFFFFF, 1); }, 8, 8,
         16, kPlain},
        {"scaled by 2 about the origin",
         [](const CSprite& s) { SpriteDraw(s, 0, 32, 32, 2, 2, 0, 0xFFFFFF, 1); }, 16, 16, 32, kPlain},
        {"a quarter turn", [](const CSprite& s) { SpriteDraw(s, 0, 32, 32, 1, 1, 90, 0xFFFFFF, 1); }, 24, 24, 16,
         {kGreen, kWhite, kRed, kBlue}},
        {"tinted yellow", [](const CSprite& s) { SpriteDraw(s, 0, 16, 16, 1, 1, 0, 0x00FFFF, 1); }, 8, 8, 16,
         {kRed, kGreen, kBlack, kYellow}},
        {"half faded over black", [](const CSprite& s) { SpriteDraw(s, 0, 16, 16, 1, 1, 0, 0xFFFFFF, 0.5f); }, 8,
         8, 16, {0xBF7F0000, 0xBF007F00, 0xBF00007F, 0xBF7F7F7F}},
        {"simple", [](const CSprite& s) { SpriteDrawSimple(s, 0, 16, 16); }, 8, 8, 16, kPlain},
        {"a part: the right column",
         [](const CSprite& s) { s.DrawPart(0, 8, 0, 8, 16, 12, 8, 1, 1, 0xFFFFFF, 1); }, 4, 8, 16,
         {kBlack, kGreen, kBlack, kWhite}},
        {"general, white corners",
         [](const CSprite& s) { s.DrawGeneral(0, 0, 0, 16, 16, 8, 8, 1, 1, 0, ~0u, ~0u, ~0u, ~0u, 1); }, 8, 8, 16,
         kPlain},
        {"on four corners",
         [](const CSprite& s) { s.DrawPos(0, 8, 8, 40, 8, 40, 40, 8, 40, 0xFFFFFF, 1); }, 8, 8, 32, kPlain},
        {"stretched, without its origin",
         [](const CSprite& s) { s.DrawStretched(0, 8, 8, 32, 32, 0xFFFFFF, 1); }, 8, 8, 32, kPlain},
        {"tiled over the view from (40, 40), the origin not applied",
         [](const CSprite& s) { s.DrawTiled(0, 40, 40, 1, 1, true, true, 0, 0, 64, 64, 0xFFFFFF, 1); }, 8, 8, 16,
         kPlain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opaque black also matters to the faded case, whose expected alpha includes the alpha of
        // what lies below.
        device.Clear(kBlack);
        c.draw(*sprite);
        ExpectNear(Quarters(c.x, c.y, c.size), c.expected);
    }
    EXPECT_EQ(game.console.error.Text(), "");
}

TEST_F(SpritePixels, BackgroundsTiledAndInPart) {
    ASSERT_TRUE(device.Ok());
    device.Clear(kBlack);
    // Tiling across only, from x = 4 in steps of 16, gives columns at -12, 4, 20, 36 and 52.
    background->DrawTiled(4, 4, 1, 1, true, false, 0, 0, 64, 64, 0xFFFFFF, 1);
    for (const int x : {4, 20, 36})
        ExpectNear(Quarters(x, 4), kPlain);
    ExpectNear(Quarters(4, 36), {kBlack, kBlack, kBlack, kBlack}); // not tiled down
    // The column at -12 shows its last 4 pixels: (1, 14) is 13 across and 10 down in it, in the
    // white quarter.
    EXPECT_TRUE(PixelNear(At(1, 14), kWhite)) << "the row starts left of the screen";

    device.Clear(kBlack);
    background->DrawPart(8, 8, 8, 8, 20, 20, 2, 2, 0xFFFFFF, 1);
    ExpectNear(Quarters(20, 20), {kWhite, kWhite, kWhite, kWhite}); // the white quarter, scaled by 2
    // The 8 pixel part scaled by 2 covers x from 20 to 35, so 37 lies just past it.
    EXPECT_TRUE(PixelNear(At(37, 20), kBlack));
    device.Clear(kBlack);
    background->DrawStretched(0, 0, 64, 64, 0xFFFFFF, 1);
    ExpectNear(Quarters(0, 0, 64), kPlain);
}

} // namespace
