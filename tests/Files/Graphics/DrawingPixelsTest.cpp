// What drawing puts on a 64 x 64 screen: page sprites placed, turned, scaled, coloured, in parts and
// tiled; colours per corner; a turned 2D view; in 3D a textured block behind which a farther one is
// hidden, a lit block, and a long strip through the primitive builder.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Light.h"
#include "Files/Graphics_API/Graphics_Primitive.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "support/ImageFiles.h"
#include "support/RunnerDevice.h"

namespace {

// Draws small pictures on a fresh device in each test, reads the pixels back and compares them
// with known colours. The base fixture supplies a 16 x 16 sprite with four differently coloured
// quarters, which gives away placement and orientation, and a single white pixel, which shows the
// drawing colour alone. The 3D fixture builds on it with a perspective camera and hidden surface
// removal. The drawing, transform and render states are shared by all tests, so the base fixture
// restores or resets them when a test ends.
constexpr int kSide = 64;
// Screen colours are 0xAARRGGBB, but colours handed to the draw calls have red in the low byte:
// 0x0000FF given there is read back as kRed.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000;
constexpr float kQuarter = 1.5707963f;

class DrawingPixels : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the device exists before the transform and
    // render states are copied; the copies hold the state as the new device left it.
    DrawingPixels() : device(kSide, kSide), transforms_(GR_Transform_State()), legacy_(GR_LegacyStates()) {
        const std::vector<uint32_t> page = tarn::test::QuarteredPagePixels();
        pageId = GR_Texture_CreateFromPixels(kSide, kSide, page.data(), page.size() * 4);
        // The sprite is the 16 x 16 area at (16, 16) of the page, untrimmed and drawn at its own
        // size.
        entry = {16, 16, 16, 16, 0, 0, 16, 16, 16, 16, static_cast<int16_t>(pageId)};
        TexturePageEntry_Register(&entry);
        const uint32_t white = kWhite;
        whiteId = GR_Texture_CreateFromPixels(1, 1, &white, 4);
        Draw_State() = DrawState{};
        device.Clear(kBlack);
    }
    // The body runs while the device member is still alive. The saved states are put back after
    // the three switches are turned off, so whatever those calls change in them is overwritten.
    ~DrawingPixels() override {
        TexturePageEntry_Unregister(&entry);
        Light_SetLighting(false);
        GR_D3D_SetHidden(false);
        GR_D3D_Set3DMode(false);
        GR_Transform_State() = transforms_;
        GR_LegacyStates() = legacy_;
        Draw_State() = DrawState{};
    }
    uint32_t At(int x, int y) { return device.Read(x, y, 1, 1).at(0); }
    // The four quarters' centres of a 16 x 16 drawing at (x, y).
    std::array<uint32_t, 4> Quarters(int x, int y) {
        // Each quarter is 8 pixels wide, so sampling 4 pixels in stays clear of the seams and the
        // outer edge.
        return {At(x + 4, y + 4), At(x + 12, y + 4), At(x + 4, y + 12), At(x + 12, y + 12)};
    }
    static int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

    RunnerDevice device;
    int pageId = -1, whiteId = -1;
    TexturePageEntry entry{};

private:
    TransformState transforms_;
    LegacyStateFlags legacy_;
};

TEST_F(DrawingPixels, PageSpritesPlacedTurnedScaledAndColoured) {
    using Four = std::array<uint32_t, 4>;
    // The expected colours run top-left, top-right, bottom-left, bottom-right, the order in which
    // Quarters returns them.
    struct Case {
        const char* what;
        bool (*draw)(TexturePageEntry*);
        int x, y; // where the 16 x 16 result's top-left lies
        Four expected;
    };
    const Case cases[] = {
        {"plain",
         [](TexturePageEntry* e) { return GR_Texture_DrawTPE(e, 8, 8); },
         8,
         8,
         {kRed, kGreen, kBlue, kWhite}},
        {"a quarter turn about the centre",
         [](TexturePageEntry* e) {
             // The origin (8, 8) is the sprite's centre and lands on (32, 32), so the result still
             // covers 24 to 40 both ways. A positive angle turns counter-clockwise on the screen:
             // green moves from top-right to top-left.
             return GR_Texture_DrawExtTPE(e, 8, 8, 32, 32, 1, 1, kQuarter, 0xFFFFFF, 1);
         },
         24,
         24,
         {kGreen, kWhite, kRed, kBlue}},
        {"a half turn",
         [](TexturePageEntry* e) {
             return GR_Texture_DrawExtTPE(e, 8, 8, 32, 32, 1, 1, 2 * kQuarter, 0xFFFFFF, 1);
         },
         24,
         24,
         {kWhite, kBlue, kGreen, kRed}},
        {"mirrored",
         [](TexturePageEntry* e) { return GR_Texture_DrawExtTPE(e, 0, 0, 40, 8, -1, 1, 0, 0xFFFFFF, 1); },
         24,
         8,
         {kGreen, kRed, kWhite, kBlue}},
        {"yellow",
         [](TexturePageEntry* e) { return GR_Texture_DrawExtTPE(e, 0, 0, 8, 8, 1, 1, 0, 0x00FFFF, 1); },
         8,
         8,
         {0xFFFF0000, 0xFF00FF00, kBlack, 0xFFFFFF00}},
        {"a part: the right column",
         [](TexturePageEntry* e) {
             // Only the 8 x 16 right column is drawn, with its corner at (8, 8). Quarters is asked
             // about (0, 8), so its left samples at x = 4 must stay black while those at x = 12
             // hit green and white.
             return GR_Texture_DrawPartTPE(e, 8, 0, 8, 16, 8, 8, 1, 1, 0, 0xFFFFFF, 1);
         },
         0,
         8,
         {kBlack, kGreen, kBlack, kWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.Clear(kBlack);
        ASSERT_TRUE(c.draw(&entry));
        EXPECT_EQ(Quarters(c.x, c.y), c.expected);
    }
    device.Clear(kBlack);
    // The result covers x 8 to 40 and y 8 to 16, with the seams at x = 24 and y = 12. The samples
    // at 24, 39 and 40 sit right at a seam or an edge, so a shift of one pixel shows.
    ASSERT_TRUE(GR_Texture_DrawExtTPE(&entry, 0, 0, 8, 8, 2, 0.5f, 0, 0xFFFFFF, 1));
    EXPECT_EQ((Four{At(15, 9), At(24, 9), At(15, 13), At(24, 13)}), (Four{kRed, kGreen, kBlue, kWhite}))
        << "twice as wide, half as high";
    EXPECT_EQ(At(39, 9), kGreen);
    EXPECT_EQ(At(40, 9), kBlack);
    EXPECT_EQ(At(15, 16), kBlack);
}

TEST_F(DrawingPixels, TiledEntriesCoverTheView) {
    GR_D3D_SetView(0, 0, kSide, kSide, 0);
    // Tiles start at 4 + 16k in both directions, including k = -1. Pixel (0, 0) is then 12 pixels
    // into the tile at -12, its white quarter, and (63, 59) is (11, 7) into the tile at 52, its
    // green one.
    ASSERT_TRUE(GR_Texture_DrawTiledTPE(&entry, 0, 0, 4, 4, 1, 1, true, true, 0xFFFFFF, 1));
    for (const int at : {4, 20, 36})
        EXPECT_EQ(Quarters(at, at), (std::array<uint32_t, 4>{kRed, kGreen, kBlue, kWhite})) << at;
    EXPECT_EQ(At(0, 0), kWhite) << "the tile left of and above the view";
    EXPECT_EQ(At(56, 56), kRed);
    EXPECT_EQ(At(63, 59), kGreen);
}

TEST_F(DrawingPixels, ColoursPerCornerAreInterpolatedOverEachTriangle) {
    const uint32_t tl = 0x0000FF, tr = 0x00FF00, br = 0xFF0000, bl = 0xFFFFFF; // game colours
    ASSERT_TRUE(GR_Texture_DrawGeneral(whiteId, 0, 0, 1, 1, 0, 0, kSide, kSide, 0, tl, tr, br, bl, 1));
    // Channels as 0xAARRGGBB of the corners: red, green, blue, white.
    const float corners[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}; // TL TR BR BL
    // The quad is split along the diagonal from top-left to bottom-right, and each side blends
    // just its own three corners. At (40, 10), u is about 0.633 and v 0.164, so the upper triangle
    // applies: red 255 - 161.4 = 93.6, green 161.4 - 41.8 = 119.5, blue 41.8. On the diagonal
    // itself both formulas agree.
    for (const auto& [x, y] : {std::pair{2, 5}, {40, 10}, {60, 60}, {10, 50}, {31, 33}}) {
        // Colours are evaluated at pixel centres, hence the half pixel.
        const float u = (x + 0.5f) / kSide, v = (y + 0.5f) / kSide;
        float expected[3];
        for (int ch = 0; ch < 3; ++ch)
            expected[ch] = v <= u ? corners[0][ch] + u * (corners[1][ch] - corners[0][ch]) +
                                        v * (corners[2][ch] - corners[1][ch])
                                  : corners[0][ch] + v * (corners[3][ch] - corners[0][ch]) +
                                        u * (corners[2][ch] - corners[3][ch]);
        const uint32_t got = At(x, y);
        EXPECT_NEAR(Channel(got, 16), expected[0], 1.01) << x << "," << y;
        EXPECT_NEAR(Channel(got, 8), expected[1], 1.01) << x << "," << y;
        EXPECT_NEAR(Channel(got, 0), expected[2], 1.01) << x << "," << y;
    }
}

TEST_F(DrawingPixels, ATurnedViewTurnsThePictureAboutItsCentre) {
    struct Case {
        float angle;
        int x, y; // where the square drawn at room (8..16, 28..36) shows
    };
    // The square's centre (12, 32) lies 20 left of the view's centre (32, 32). At 90 degrees it
    // appears 20 below it, so the picture turns counter-clockwise.
    for (const Case& c : {Case{0, 12, 32}, Case{90, 32, 52}, Case{180, 52, 32}, Case{270, 32, 12}}) {
        SCOPED_TRACE(c.angle);
        device.Clear(kBlack);
        GR_D3D_SetView(0, 0, kSide, kSide, c.angle);
        ASSERT_TRUE(GR_Texture_DrawExt(whiteId, 0, 0, 8, 28, 8, 8, 0, 0x0000FF, 1));
        EXPECT_EQ(At(c.x, c.y), kRed);
        // The square reaches 4 pixels from its centre, so 5 pixels away must be background; this
        // catches a picture that is scaled as well as turned.
        EXPECT_EQ(At(c.x + 5, c.y), kBlack);
        EXPECT_EQ(At(c.x, c.y + 5), kBlack);
    }
}

// Base for the 3D tests. It switches on what the base destructor switches off again, so derived
// tests need no clean-up for the mode or for hiding.
class Drawing3D : public DrawingPixels {
protected:
    Drawing3D() {
        GR_D3D_Set3DMode(true);
        GR_D3D_SetHidden(true);
        Draw_SetColour(0xFFFFFF);
        device.Clear(kBlack);
    }
    void LookFrom(float x, float y, float z) {
        // The camera looks at the origin with y up, a 60 degree field of view, a square aspect,
        // and depths from 1 to 100.
        GR_3D_SetProjectionExt({x, y, z}, {0, 0, 0}, {0, 1, 0}, 60, 1, 1, 100);
    }
    // Makes a texture one pixel high; the caller frees it.
    int TextureOf(std::vector<uint32_t> pixels, int width) {
        return GR_Texture_CreateFromPixels(width, 1, pixels.data(), pixels.size() * 4);
    }
};

TEST_F(Drawing3D, ATexturedBlockHidesWhatIsBehindIt) {
    LookFrom(0, 0, -5);
    const int halves = TextureOf({kRed, kGreen}, 2), blue = TextureOf({kBlue}, 1);
    GR_Prim_DrawBlock(-1, -1, -1, 1, 1, 1, halves, 1, 1);
    // Its near face is 7 from the eye, where the view reaches about 4 each way, so this 6-unit
    // block fills the screen. Without the depth test it would paint over the near block, whose
    // front covers roughly pixels 18 to 46.
    GR_Prim_DrawBlock(-6, -6, 2, 6, 6, 4, blue, 1, 1); // drawn later, farther away
    EXPECT_EQ(At(24, 32), kRed) << "the near face's left half";
    EXPECT_EQ(At(40, 32), kGreen);
    // Bit 0 belongs to the blue channel, so the red and green texels come out exact and just blue
    // drops to 0xFE.
    EXPECT_EQ(At(4, 32), kBlue - 1) << "the far block around it (the drawing colour has bit 0 cleared)";
    EXPECT_EQ(At(32, 4), kBlue - 1);
    GR_Texture_Free(halves);
    GR_Texture_Free(blue);
}

TEST_F(Drawing3D, FacesTowardsALightAreBrighter) {
    LookFrom(-4, 0, -4); // the faces x = -1 (left) and z = -1 (right) in sight
    Light_SetAmbient(0x404040);
    Light_SetDirection(0, 0, 0, 1, 0xFFFFFF); // travelling along +z: onto the z = -1 face
    Light_SetEnabled(0, true);
    Light_SetLighting(true);
    GR_Prim_DrawBlock(-1, -1, -1, 1, 1, 1, whiteId, 1, 1);
    // Green is compared because the cleared bit 0 of the drawing colour touches blue alone.
    const int away = Channel(At(24, 32), 8), towards = Channel(At(40, 32), 8);
    EXPECT_GT(towards, away + 100) << "lit " << towards << ", in shade " << away;
    EXPECT_NEAR(away, 0x40, 2) << "the face in shade has the ambient light";
    EXPECT_EQ(At(4, 4), kBlack);
    // The fixture turns lighting off but leaves single lights as they are, so this one is disabled
    // here.
    Light_SetEnabled(0, false);
}

TEST_F(DrawingPixels, ALongStripCoversItsBandWithoutAGap) {
    GR_D3D_SetView(0, 0, kSide, kSide, 0);
    Draw_SetColour(0xFFFFFF);
    GR_Prim_Begin(5, -1);
    // Vertices 2k and 2k + 1 share x = 0.064k at y 20 and 40, so some 15 columns fall within each
    // pixel. The last vertex, i = 2000, stands alone at (64, 20) and closes the band at the right
    // edge.
    for (int i = 0; i <= 2000; ++i)
        GR_Prim_Vertex(static_cast<float>(i / 2) * kSide / 1000, i % 2 ? 40 : 20, 0);
    GR_Prim_End();
    // Reads rows 19 to 40: the band fills 20 to 39, and the row on either side must stay black.
    const std::vector<uint32_t> band = device.Read(0, 19, kSide, 22);
    for (int x = 0; x < kSide; ++x) {
        EXPECT_EQ(band[x], kBlack) << x;
        for (int y = 1; y <= 20; ++y)
            ASSERT_EQ(band[y * kSide + x], kWhite - 1)
                << x << "," << 19 + y << ": the drawing colour, bit 0 cleared";
        EXPECT_EQ(band[21 * kSide + x], kBlack) << x;
    }
}

} // namespace
