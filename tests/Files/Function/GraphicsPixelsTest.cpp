// What the drawing builtins put on the runner's device, read back: a clear and a filled rectangle's
// exact pixels, blended circles, a user triangle list, a wide line, a scaled and turned sprite, text
// aligned in the built-in font, and draw_getpixel reading the screen.
#include <gtest/gtest.h>

#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Text.h"
#include "support/BuiltinCall.h"
#include "support/ImageFiles.h"
#include "support/LoadedGame.h"
#include "support/OffscreenDevice.h"
#include "support/RunnerDevice.h"

namespace {
using tarn::test::CallReal;
using tarn::test::QuarteredPagePixels;
using tarn::test::WritePngPixels;

// Side of both the device and the texture page.
constexpr int kSide = 64;
// Pixels read from the device have alpha in the top byte, then red, green and blue. The script
// constants below have red lowest, so the same red is 0xFFFF0000 here and 0x0000FF there.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000, kMagenta = 0xFFFF00FF;
constexpr double kScriptRed = 0x0000FF, kScriptBlue = 0xFF0000, kScriptWhite = 0xFFFFFF;

// Draws through the builtins on a small device and reads the pixels back. Each test starts from a
// black screen and a default draw state.
class GraphicsPixels : public ::testing::Test {
protected:
    GraphicsPixels() : device(kSide, kSide) {
        // The sprite's 16 x 16 frame lies inside the page at (16, 16), so wrong texture
        // coordinates would fetch other parts of the page.
        const TexturePageEntryDef quad{.x = 16, .y = 16, .width = 16, .height = 16, .cropWidth = 16,
                                       .cropHeight = 16, .frameWidth = 16, .frameHeight = 16};
        // The origin (8, 8) is the middle of the sprite, which makes scaling and turning happen
        // about the drawing position.
        game.Data() = GameDataBuilder()
                          .Header({})
                          .SpriteRecords({SpriteDef{.name = "sQuad", .width = 16, .height = 16, .originX = 8,
                                                    .originY = 8, .frames = {0}}})
                          .TexturePageEntries({quad})
                          .TexturePages({TexturePageDef{.image = WritePngPixels(kSide, kSide, QuarteredPagePixels())}})
                          .Build();
        // The pages go to the device before the loading passes run, which is why the device has to
        // exist already.
        game.MakePagesOnDevice();
        EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
        GR_BuiltinImages_Set(GR_BuiltinImages_Linked()); // the built-in font's sheet
        Function_Free();
        InitGraphicsFunctions();
        Draw_State() = DrawState{};
        // Colour 0 clears to opaque black, the background the tests compare with.
        CallReal("draw_clear", {0});
    }
    // Undoes what the tests leave in shared state: the additive blend mode, while its builtin is
    // still registered and the device alive, and the text alignment.
    ~GraphicsPixels() override {
        CallReal("draw_set_blend_mode", {0});
        Function_Free();
        Text_ResetState();
    }
    // Reads a single pixel; at() throws if the device returned nothing.
    uint32_t At(int x, int y) { return device.Read(x, y, 1, 1).at(0); }

    // Declared before the game, so it is there when the pages are made and outlasts them.
    RunnerDevice device;
    LoadedGame game;
};

// A rectangle from 10 to 20 covers 11 pixels each way, both end pixels included; 9 and 21 must
// stay black.
TEST_F(GraphicsPixels, FilledRectangleCoversBothEdgesInclusive) {
    ASSERT_TRUE(device.Ok());
    CallReal("draw_set_colour", {kScriptRed});
    CallReal("draw_rectangle", {10, 10, 20, 20, 0});
    // Walks the top row and the left and right columns; the bottom corners come with edge 20.
    for (const int edge : {10, 15, 20}) {
        EXPECT_EQ(At(edge, 10), kRed) << edge;
        EXPECT_EQ(At(10, edge), kRed) << edge;
        EXPECT_EQ(At(20, edge), kRed) << edge;
    }
    EXPECT_EQ(At(9, 15), kBlack);
    EXPECT_EQ(At(21, 15), kBlack);
    EXPECT_EQ(At(15, 21), kBlack);
    EXPECT_EQ(CallReal("draw_getpixel", {15, 15}), kScriptRed) << "read back as a game colour";
    // The extended form adds alpha in the top byte and keeps red lowest: 0xFF0000FF for opaque
    // red.
    EXPECT_EQ(CallReal("draw_getpixel_ext", {15, 15}), 0xFF0000FFu);
}

TEST_F(GraphicsPixels, HalfAlphaAndAdditiveCirclesBlend) {
    ASSERT_TRUE(device.Ok());
    CallReal("draw_set_colour", {kScriptRed});
    CallReal("draw_set_alpha", {0.5});
    CallReal("draw_circle", {20, 20, 8, 0});
    // Half red over black is about 127, or 0x7F, with 2 steps of tolerance for rounding. The alpha
    // byte is forced to FF on both sides, so only the colour is compared.
    EXPECT_TRUE(PixelNear(At(20, 20) | 0xFF000000, 0xFF7F0000, 2)) << std::hex << At(20, 20);
    CallReal("draw_set_alpha", {1});
    CallReal("draw_circle", {44, 44, 8, 0});
    // Opaque blue added over the opaque red circle gives magenta; normal blending would have left
    // plain blue.
    CallReal("draw_set_blend_mode", {1}); // bm_add
    CallReal("draw_set_colour", {kScriptBlue});
    CallReal("draw_circle", {44, 44, 8, 0});
    EXPECT_EQ(At(44, 44) | 0xFF000000, kMagenta);
    // This pixel is 14 above the centre of circles with radius 8.
    EXPECT_EQ(At(44, 30) | 0xFF000000, kBlack) << "outside both circles";
}

TEST_F(GraphicsPixels, UserTriangleListAndWideLine) {
    ASSERT_TRUE(device.Ok());
    // The vertices carry their own colour, so the current draw colour plays no part in the
    // triangle.
    CallReal("draw_primitive_begin", {4});
    CallReal("draw_vertex_colour", {0, 0, kScriptRed, 1});
    CallReal("draw_vertex_colour", {30, 0, kScriptRed, 1});
    CallReal("draw_vertex_colour", {0, 30, kScriptRed, 1});
    CallReal("draw_primitive_end");
    // The slanted side runs along x + y = 30: (5, 5) sums to 10 and is inside, (25, 25) to 50 and
    // is outside.
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(25, 25), kBlack) << "beyond the hypotenuse";
    CallReal("draw_set_colour", {kScriptWhite});
    // Width 6 about y 50 covers roughly 47 to 53, so 49 and 51 are white while 45 and 56 are
    // beyond it.
    CallReal("draw_line_width", {4, 50, 60, 50, 6});
    EXPECT_EQ(At(30, 51), kWhite);
    EXPECT_EQ(At(30, 49), kWhite);
    EXPECT_EQ(At(30, 56), kBlack);
    EXPECT_EQ(At(30, 45), kBlack);
}

TEST_F(GraphicsPixels, SpriteExtScaledAndTurned) {
    ASSERT_TRUE(device.Ok());
    // Scaled by 2, the sprite covers 16 to 48 on both axes about (32, 32). The samples at 24 and
    // 40 lie in the middle of the four quarters, away from their filtered borders.
    CallReal("draw_sprite_ext", {0, 0, 32, 32, 2, 2, 90, kScriptWhite, 1});
    // A quarter turn counter-clockwise: the top right quarter (green) comes to the top left.
    EXPECT_TRUE(PixelNear(At(24, 24), kGreen)) << std::hex << At(24, 24);
    // The other quarters follow the same turn: bottom right (white) to top right, top left (red)
    // to bottom left, bottom left (blue) to bottom right.
    EXPECT_TRUE(PixelNear(At(40, 24), kWhite)) << std::hex << At(40, 24);
    EXPECT_TRUE(PixelNear(At(24, 40), kRed)) << std::hex << At(24, 40);
    EXPECT_TRUE(PixelNear(At(40, 40), kBlue)) << std::hex << At(40, 40);
    EXPECT_EQ(At(14, 32), kBlack) << "32 pixels wide about (32, 32)";
    EXPECT_EQ(At(50, 32), kBlack);
}

TEST_F(GraphicsPixels, TextInTheBuiltInFontAtItsAlignedPlace) {
    ASSERT_TRUE(device.Ok());
    CallReal("draw_set_colour", {kScriptWhite});
    CallReal("draw_set_halign", {1}); // fa_center
    // The number 88 is passed as it is, and draw_text turns it into the text.
    CallReal("draw_text", {32, 20, 88}); // "88"
    const std::vector<uint32_t> screen = device.Read(0, 0, kSide, kSide);
    // These starting values lie outside the screen in the wrong order, so a blank screen leaves
    // right below left and stops at the assertion below.
    int left = kSide, right = -1, top = kSide;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if ((screen[y * kSide + x] & 0xFFFFFF) != 0) {
                // Grows the box around whatever is not black; alpha was masked off, as the cleared
                // background is opaque too.
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
    ASSERT_GE(right, left) << "something was drawn";
    // Centred alignment puts the middle of the box at x 32, within 2 pixels for uneven space in
    // the glyphs.
    EXPECT_NEAR((left + right) / 2.0, 32, 2) << left << ".." << right;
    EXPECT_GE(top, 19) << "top-aligned at y 20, a row of filtering above";
    // The glyphs may start a few rows below the line's top, but no more than 4.
    EXPECT_LE(top, 24);
}
} // namespace
