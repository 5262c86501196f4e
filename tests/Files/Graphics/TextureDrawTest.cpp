// Textured quads by the vertices they give the batcher: placements, rotation thresholds, colours and
// alpha bytes, corner ids, parts of entries, tiling and its chunks, and refused textures.
#include "Files/Graphics/Graphics_TextureDraw.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "support/RecordingDevice.h"

namespace {

// The expected place and texture coordinates of a vertex. Colour and depth are checked separately.
struct Corner {
    float x, y, u, v;
};

// Each test draws an image or a page entry, checks the returned success, and reads the queued
// vertices back through Drawn. Textures, the registered entry, corner ids, transform and draw
// state are global, so the destructor undoes what the tests set.
class TextureDraw : public ::testing::Test {
protected:
    TextureDraw() {
        // A 32 x 16 image on a texture of that size, and an entry on a 64 x 64 page.
        image = GR_Texture_CreateFromObject(GR_TextureObject_Init(32, 16, 1), 32, 16);
        page = GR_Texture_CreateFromObject(GR_TextureObject_Init(64, 64, 1), 64, 64);
        // In order: source (8, 4) of 16 x 8 on the page, offset (2, 1), crop size 16 x 8, frame 20
        // x 10, then the page's texture. The frame thus leaves a margin of 2 at the sides and 1
        // above and below.
        entry = {8, 4, 16, 8, 2, 1, 16, 8, 20, 10, static_cast<int16_t>(page)};
        // Draws refuse entries that are not registered, and registration goes by address: an equal
        // copy counts as unknown.
        TexturePageEntry_Register(&entry);
        Draw_State() = DrawState{};
        // A depth other than 0 shows that the vertices really take it from the transform state.
        GR_Transform_State().drawDepth = 0.5f;
    }
    ~TextureDraw() override {
        // Unregistered before the member it points to goes away.
        TexturePageEntry_Unregister(&entry);
        GR_Texture_Free(image);
        GR_Texture_Free(page);
        GR_Texture_SetCornerIds(false);
        GR_Transform_State().drawDepth = 0;
        Draw_State() = DrawState{};
    }
    // Every vertex drawn since the last call.
    std::vector<QuadVertex> Drawn() {
        // Flushes first, since quads wait in the batch and the device would otherwise not have
        // them yet.
        GraphicsFlush();
        std::vector<QuadVertex> all;
        for (const auto& d : scope.device.Draws()) {
            const std::vector<QuadVertex> v = VerticesOf<QuadVertex>(d);
            all.insert(all.end(), v.begin(), v.end());
        }
        scope.device.Forget();
        return all;
    }
    static std::vector<Corner> Corners(const std::vector<QuadVertex>& v) {
        std::vector<Corner> c;
        for (const QuadVertex& q : v)
            c.push_back({q.x, q.y, q.u, q.v});
        return c;
    }
    // The ASSERT leaves only this helper, so the calling test goes on after a wrong count.
    // Positions may differ by 1e-4, texture coordinates, which lie in 0..1 here, by 1e-6.
    static void ExpectCorners(const std::vector<QuadVertex>& drawn, const std::vector<Corner>& expected) {
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-4);
            EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-4);
            EXPECT_NEAR(drawn[i].u, expected[i].u, 1e-6);
            EXPECT_NEAR(drawn[i].v, expected[i].v, 1e-6);
        }
    }

    RecordingDeviceScope scope;
    int image = -1, page = -1;
    // Must keep its address while registered.
    TexturePageEntry entry{};
};

TEST_F(TextureDraw, PlainPlacementsOfAnImageAndAnEntry) {
    Draw_SetAlpha(0.5f);
    // The image is 32 x 16, so it reaches from (10, 20) to (42, 36) and uses its whole texture.
    ASSERT_TRUE(GR_Texture_Draw(image, 10, 20));
    const std::vector<QuadVertex> drawn = Drawn();
    // Top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
    ExpectCorners(
        drawn,
        {{10, 20, 0, 0}, {42, 20, 1, 0}, {42, 36, 1, 1}, {42, 36, 1, 1}, {10, 36, 0, 1}, {10, 20, 0, 0}});
    EXPECT_EQ(drawn[0].colour, 0x7FFFFFFFu) << "white with the draw alpha";
    EXPECT_EQ(drawn[0].z, 0.5f) << "at the drawing depth";

    // The offset moves the quad to (10 + 2, 20 + 1). Its u runs from 8 / 64 = 0.125 to 24 / 64 =
    // 0.375 and its v from 4 / 64 to 12 / 64.
    ASSERT_TRUE(GR_Texture_DrawTPE(&entry, 10, 20));
    // At the offsets (2, 1), crop size 16 x 8; the source rectangle over the 64 x 64 page.
    ExpectCorners(Drawn(), {{12, 21, 0.125f, 0.0625f},
                            {28, 21, 0.375f, 0.0625f},
                            {28, 29, 0.375f, 0.1875f},
                            {28, 29, 0.375f, 0.1875f},
                            {12, 29, 0.125f, 0.1875f},
                            {12, 21, 0.125f, 0.0625f}});
}

TEST_F(TextureDraw, RotationStartsAtEachVariantsThreshold) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*draw)(int image, float angle);
        float angle;
        bool turned;
    };
    // Angles are in radians. The same 0.0005 that leaves the ext and part forms straight is more
    // than twice the 0.0002 that already turns the general one.
    const Case cases[] = {
        {"ext below",
         [](int id, float a) { return GR_Texture_DrawExt(id, 0, 0, 0, 0, 1, 1, a, 0xFFFFFF, 1); }, 0.0005f,
         false},
        {"ext above",
         [](int id, float a) { return GR_Texture_DrawExt(id, 0, 0, 0, 0, 1, 1, a, 0xFFFFFF, 1); }, 0.002f,
         true},
        {"part",
         [](int id, float a) { return GR_Texture_DrawPart(id, 0, 0, 32, 16, 0, 0, 1, 1, a, 0xFFFFFF, 1); },
         0.0005f, false},
        {"general",
         [](int id, float a) {
             return GR_Texture_DrawGeneral(id, 0, 0, 32, 16, 0, 0, 1, 1, a, 0, 0, 0, 0, 1);
         },
         0.0002f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.draw(image, c.angle));
        const std::vector<QuadVertex> v = Drawn();
        ASSERT_EQ(v.size(), 6u);
        // The top-right corner (32, 0) turned counter-clockwise: (32 cos a, -32 sin a).
        const float x = c.turned ? 32 * std::cos(c.angle) : 32, y = c.turned ? -32 * std::sin(c.angle) : 0;
        EXPECT_FLOAT_EQ(v[1].x, x);
        // It is y that tells turned from straight: at 0.0002 it is -32 * 0.0002 = -0.0064, while
        // the cosine leaves x practically at 32.
        EXPECT_FLOAT_EQ(v[1].y, y);
    }
}

TEST_F(TextureDraw, ScaledAndRotatedAboutTheOrigin) {
    // The origin is scaled with the image: (16 * 2, 8 * 0.5) = (32, 4) lies left of and above the
    // position. The top-left corner (-32, -4) turns to (-4, 32) and lands at (96, 82).
    ASSERT_TRUE(GR_Texture_DrawExt(image, 16, 8, 100, 50, 2, 0.5f, 3.14159265f / 2, 0x0000FF, 0.25f));
    const std::vector<QuadVertex> v = Drawn();
    // Relative rectangle (-32, -4) .. (32, 4), turned a quarter: (dx, dy) -> (dy, -dx).
    ExpectCorners(
        v,
        {{96, 82, 0, 0}, {96, 18, 1, 0}, {104, 18, 1, 1}, {104, 18, 1, 1}, {104, 82, 0, 1}, {96, 82, 0, 0}});
    EXPECT_EQ(v[0].colour, 0x3FFF0000u) << "red, alpha 63";
    ASSERT_TRUE(GR_Texture_DrawExtTPE(&entry, 2, 1, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    // The left edge falls at 2 - 2 = 0, so the top-right corner is at the crop width, 16.
    EXPECT_FLOAT_EQ(Drawn()[1].x, 16) << "an entry's origin counts from its frame: offset 2 minus origin 2";
}

TEST_F(TextureDraw, AlphaBytesTruncatedOrRounded) {
    // Half of 255 is 127.5. The general image draw cuts it to 127, or 7F, while its entry form and
    // the tiled image below round to 128.
    ASSERT_TRUE(
        GR_Texture_DrawGeneral(image, 0, 0, 4, 4, 0, 0, 1, 1, 0, 0x0000FF, 0x00FF00, 0xFF0000, 0, 0.5f));
    const std::vector<QuadVertex> id = Drawn();
    ASSERT_EQ(id.size(), 6u);
    EXPECT_EQ(id[0].colour, 0x7FFF0000u);
    EXPECT_EQ(id[1].colour, 0x7F00FF00u);
    EXPECT_EQ(id[2].colour, 0x7F0000FFu);
    // The part starts at (2, 1), the crop area's corner in the frame, so all of its 4 x 4 lies
    // inside.
    ASSERT_TRUE(GR_Texture_DrawGeneralTPE(&entry, 2, 1, 4, 4, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0.5f));
    EXPECT_EQ(Drawn()[0].colour >> 24, 128u);
    ASSERT_TRUE(GR_Texture_DrawTiled(image, 0, 0, 0, 0, 1, 1, false, false, 0, 0, 32, 16, 0, 0.5f));
    EXPECT_EQ(Drawn()[0].colour >> 24, 128u) << "tiling an image rounds too";
}

TEST_F(TextureDraw, CornerIdsMarkEachVertex) {
    // A corner id is two bits in the colour: the low one in blue's lowest bit, the high one in
    // red's. White has both set and so reads as 3 without any marking.
    const auto ids = [](const std::vector<QuadVertex>& v) {
        std::vector<int> out;
        for (const QuadVertex& q : v)
            out.push_back(static_cast<int>((q.colour & 1) | ((q.colour >> 16) & 1) << 1));
        return out;
    };
    ASSERT_TRUE(GR_Texture_Draw(image, 0, 0));
    EXPECT_EQ(ids(Drawn()), (std::vector<int>(6, 3))) << "off: colours unchanged (white)";
    GR_Texture_SetCornerIds(true);
    ASSERT_TRUE(GR_Texture_Draw(image, 0, 0));
    EXPECT_EQ(ids(Drawn()), (std::vector<int>{0, 1, 2, 2, 3, 0})) << "clockwise from the top left";
    // Drawn in black, so a marked corner would show up as something other than 0.
    ASSERT_TRUE(GR_Texture_DrawExt(image, 0, 0, 0, 0, 1, 1, 0, 0, 1));
    EXPECT_EQ(ids(Drawn()), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "the scaled image draw carries none";
    ASSERT_TRUE(GR_Texture_DrawPartTPE(&entry, 2, 1, 16, 8, 0, 0, 1, 1, 0, 0, 1));
    // The same numbers as for the whole image, 0 to 3 clockwise from the top left, but the two
    // triangles are divided along the other diagonal.
    EXPECT_EQ(ids(Drawn()), (std::vector<int>{0, 1, 3, 1, 2, 3})) << "a part: TL, TR, BL, TR, BR, BL";
    GR_Transform_State().viewLeft = GR_Transform_State().viewTop = 0;
    // Tiling fills the view, so a small one keeps the number of quads low. Only the first six are
    // compared.
    GR_Transform_State().viewRight = GR_Transform_State().viewBottom = 10;
    ASSERT_TRUE(GR_Texture_DrawTiledTPE(&entry, 0, 0, 0, 0, 1, 1, false, true, 0, 1));
    // Kept in a variable because begin and end must come from the same vector.
    const std::vector<int> tiled = ids(Drawn());
    EXPECT_EQ(std::vector<int>(tiled.begin(), tiled.begin() + 6), (std::vector<int>{0, 1, 2, 2, 3, 0}))
        << "tiled entries: bottom-left 0, in the order BL, TL, TR, TR, BR, BL";
}

TEST_F(TextureDraw, PartsOfEntriesAreClippedToTheCropArea) {
    // Frame coordinates: the crop area starts at (2, 1) and is 16 x 8.
    ASSERT_TRUE(GR_Texture_DrawPartTPE(&entry, 0, 0, 10, 4, 100, 100, 1, 1, 0, 0xFFFFFF, 1));
    ExpectCorners(Drawn(), {{102, 101, 0.125f, 0.0625f},
                            {110, 101, 0.25f, 0.0625f},
                            {102, 104, 0.125f, 0.109375f},
                            {110, 101, 0.25f, 0.0625f},
                            {110, 104, 0.25f, 0.109375f},
                            {102, 104, 0.125f, 0.109375f}});
    // The crop area ends at 2 + 16 = 18, where this part begins. An empty part still counts as
    // success, unlike a refused texture.
    EXPECT_TRUE(GR_Texture_DrawPartTPE(&entry, 18, 0, 2, 10, 0, 0, 1, 1, 0, 0, 1)) << "wholly in the margin";
    EXPECT_TRUE(Drawn().empty());
    // The general form limits to the crop size and draws what is left, even when it is nothing.
    ASSERT_TRUE(GR_Texture_DrawGeneralTPE(&entry, 18, 0, 2, 10, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(Drawn().size(), 6u);
    // A copy, because the draw writes into the entry it is given. It has an address of its own and
    // needs registering for itself.
    TexturePageEntry zero = entry;
    zero.cropWidth = zero.cropHeight = 0;
    TexturePageEntry_Register(&zero);
    ASSERT_TRUE(GR_Texture_DrawTPE(&zero, 0, 0));
    EXPECT_EQ(zero.cropWidth, 1) << "a crop size of 0 is stored back as 1";
    TexturePageEntry_Unregister(&zero);
}

TEST_F(TextureDraw, TilingAnImageStartsBeforeTheArea) {
    const int wide = GR_Texture_CreateFromObject(GR_TextureObject_Init(64, 64, 1), 64, 64);
    // Tiles are 64 wide with one at 10, so the first starts a step earlier at 10 - 64 = -54. After
    // 138 the next would be at 202, past the area's right edge of 200.
    ASSERT_TRUE(GR_Texture_DrawTiled(wide, 0, 0, 10, 0, 1, 1, true, false, 0, 0, 200, 64, 0xFFFFFF, 1));
    GraphicsFlush();
    const auto draws = scope.device.Draws();
    ASSERT_EQ(draws.size(), 4u) << "one fan per tile: -54, 10, 74, 138";
    EXPECT_EQ(draws[0].a, D3DPT_TRIANGLEFAN);
    EXPECT_FLOAT_EQ(VerticesOf<QuadVertex>(draws[0])[0].x, -54);
    EXPECT_FLOAT_EQ(VerticesOf<QuadVertex>(draws[3])[0].x, 138);
    scope.device.Forget();
    // A tile of 64 * 0.001 = 0.064 pixels is refused instead of being repeated across the area.
    EXPECT_FALSE(GR_Texture_DrawTiled(wide, 0, 0, 0, 0, 0.001f, 1, true, true, 0, 0, 64, 64, 0, 1))
        << "no tile width";
    // Ordered comparisons with NaN are false, so no position can be expected here. Only the amount
    // is limited, to three fans of four vertices.
    ASSERT_TRUE(GR_Texture_DrawTiled(wide, 0, 0, std::nanf(""), 0, 1, 1, true, false, 0, 0, 64, 64, 0, 1));
    EXPECT_LE(Drawn().size(), 4u * 3) << "a NaN position stays bounded";
    GR_Texture_Free(wide);
}

TEST_F(TextureDraw, TilingAnEntryGoesInChunksOfWholeQuads) {
    TransformState& t = GR_Transform_State();
    t.viewLeft = t.viewTop = 0;
    // The steps are the frame's 20 x 10, not the crop size: 2000 / 20 = 100 columns and 2000 / 10
    // = 200 rows, and two more of each to cover the edges.
    t.viewRight = t.viewBottom = 2000;
    // Frames 20 x 10: 102 columns by 202 rows.
    ASSERT_TRUE(GR_Texture_DrawTiledTPE(&entry, 0, 0, 5, 5, 1, 1, true, true, 0xFFFFFF, 1));
    GraphicsFlush();
    int vertices = 0;
    for (const auto& d : scope.device.Draws()) {
        // The call's b counts triangles. A multiple of six vertices means that no quad is divided
        // between two draws.
        const int n = d.b * 3;
        EXPECT_EQ(n % 6, 0);
        EXPECT_LE(n, GR_Batch_MaxVerts());
        vertices += n;
    }
    // However the chunks fall, their sum must be every quad once: 102 * 202 * 6 = 123624 vertices.
    EXPECT_EQ(vertices, 102 * 202 * 6);
    const std::vector<QuadVertex> first = VerticesOf<QuadVertex>(scope.device.Draws()[0]);
    // Tiled entries begin with the bottom-left vertex, so index 1 is the top-left corner: x = 5 -
    // 20 + 2 = -13 and y = 5 - 10 + 1 = -4.
    EXPECT_FLOAT_EQ(first[1].x, 5 - 20 + 2) << "the first column one step left of the view, at the offset";
    EXPECT_FLOAT_EQ(first[1].y, 5 - 10 + 1);
}

TEST_F(TextureDraw, InvalidTexturesAndUnknownEntriesDrawNothing) {
    // Equal to the registered entry in every field, so only its address can make the draw fail.
    TexturePageEntry stranger = entry;
    EXPECT_FALSE(GR_Texture_Draw(12345, 0, 0));
    EXPECT_FALSE(GR_Texture_DrawTPE(&stranger, 0, 0)) << "an entry the runner does not know";
    EXPECT_FALSE(GR_Texture_DrawExtTPE(nullptr, 0, 0, 0, 0, 1, 1, 0, 0, 1));
    EXPECT_FALSE(GR_Texture_DrawTiledTPE(&entry, 0, 0, 0, 0, 0, 1, true, true, 0, 1))
        << "a scale below 0.0001";
    // A NaN scale needs its own case, since a plain "less than the minimum" comparison is false
    // for it.
    EXPECT_FALSE(GR_Texture_DrawTiledTPE(&entry, 0, 0, 0, 0, std::nanf(""), 1, true, true, 0, 1));
    // Refused draws must also leave the batch empty, not just return false.
    EXPECT_TRUE(Drawn().empty());
}

} // namespace
