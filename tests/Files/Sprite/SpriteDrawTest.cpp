// Sprite draws by the vertices they queue: culling by the bounding radius against the visible
// bounds, what switches it off, the frame wrapped, and what each variant hands the quad drawers.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Sprite/Sprite_Hooks.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/LoadedGame.h"
#include "support/RecordingDevice.h"

namespace {

// sBig: 64 x 64 with origin (0, 0), three frames on entries 0, 1, 2 of a 64 x 64 page (each its own
// column of u); the visible bounds are (0, 0) to (100, 100).
class SpriteDrawing : public ::testing::Test {
protected:
    // The saved copies are members declared after scope and game, so they are taken once both
    // exist and before the body changes the bounds.
    SpriteDrawing() : transforms_(GR_Transform_State()), legacy_(GR_LegacyStates()) {
        std::vector<std::optional<TexturePageEntryDef>> entries;
        // Entry i starts at x = i * 16 on the 64-wide page, so the frames begin at u = 0, 0.25 and
        // 0.5. Each 16-wide strip is stretched over the full 64 x 64 frame, so the first u alone
        // tells which frame was drawn.
        for (uint16_t i = 0; i < 3; ++i)
            entries.push_back(TexturePageEntryDef{.x = static_cast<uint16_t>(i * 16), .width = 16, .height = 64,
                                                  .cropWidth = 64, .cropHeight = 64, .frameWidth = 64,
                                                  .frameHeight = 64});
        game.Data() = GameDataBuilder()
                          .Header({})
                          .SpriteRecords({SpriteDef{.name = "sBig", .width = 64, .height = 64, .frames = {0, 1, 2}}})
                          .TexturePageEntries(entries)
                          .TexturePages({TexturePageDef{.image = TinyPng(64, 64)}})
                          .Build();
        game.MakeBlankPages(64, 64);
        EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
        sprite = Sprite_Get(0);
        TransformState& t = GR_Transform_State();
        // The bounds are written by hand with the dirty flag cleared, so the tests can measure
        // their distances from edges at 0 and 100.
        t.visibleBoundsDirty = false;
        t.boundsLeft = t.boundsTop = 0;
        t.boundsRight = t.boundsBottom = 100;
    }
    // These states are shared by the whole process, so anything left changed would reach the next
    // test. The layer mode and the camera hooks go back to fixed defaults, the other two to the
    // saved copies.
    ~SpriteDrawing() override {
        GR_Transform_State() = transforms_;
        GR_LegacyStates() = legacy_;
        GR_Settings().layerMode = false;
        GR_Camera_Hooks() = CameraHooks{};
    }
    // The flush must come first, as quads still queued are not yet among the device's draws.
    // Forgetting them afterwards makes each call return only what was drawn since the last one.
    std::vector<QuadVertex> Drawn() {
        GraphicsFlush();
        std::vector<QuadVertex> all;
        for (const auto& d : scope.device.Draws()) {
            const std::vector<QuadVertex> v = VerticesOf<QuadVertex>(d);
            all.insert(all.end(), v.begin(), v.end());
        }
        scope.device.Forget();
        return all;
    }
    // A quad is two triangles, so a sprite that is drawn counts 6 vertices and a culled one 0.
    // Asking also uses the draws up: a second call in a row gives 0.
    size_t Queued() { return Drawn().size(); }

    RecordingDeviceScope scope;
    LoadedGame game;
    CSprite* sprite = nullptr;

private:
    TransformState transforms_;
    LegacyStateFlags legacy_;
};

TEST_F(SpriteDrawing, CullingByTheBoundingRadius) {
    // The diagonal of 64 x 64 is 90.51, kept as the whole number 91. The distances below depend on
    // it, so a different radius ends the test here.
    ASSERT_EQ(sprite->boundingRadius, 91);
    struct Case {
        const char* what;
        float x, xScale;
        bool drawn;
    };
    // With y at 50 only x decides. At -90 the circle reaches 1, inside the bounds; at -92 it ends
    // at -1. A scale of -2 counts by its size: 2 * 91 = 182, so at -182 the circle just touches 0
    // and is still drawn.
    const Case cases[] = {
        {"90 from the bounds, radius 91", -90, 1, true},
        {"92 from the bounds", -92, 1, false},
        {"x scale -2 gives radius 182", -182, -2, true},
        {"beyond 182", -183, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteDraw(*sprite, 0, c.x, 50, c.xScale, 1, 0, 0xFFFFFF, 1);
        EXPECT_EQ(Queued(), c.drawn ? 6u : 0u);
    }
    SpriteDrawSimple(*sprite, 0, -90, 50);
    EXPECT_EQ(Queued(), 6u);
    // The lower edge works the same way: 192 - 91 = 101, just past the bottom bound of 100.
    SpriteDrawSimple(*sprite, 0, 50, 192);
    EXPECT_EQ(Queued(), 0u);
}

TEST_F(SpriteDrawing, WhatSwitchesCullingOff) {
    // At x = -500 the circle ends at -409, far outside, so any vertices in this test mean that
    // culling was skipped.
    GR_D3D_Set3DMode(true);
    SpriteDraw(*sprite, 0, -500, 50, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(Queued(), 6u) << "3D mode: the instance draw never culls";
    SpriteDrawSimple(*sprite, 0, -500, 50);
    EXPECT_EQ(Queued(), 0u) << "but the simple draw still does";
    GR_D3D_Set3DMode(false);

    GR_Transform_State().projection2D = true;
    SpriteDraw(*sprite, 0, -500, 50, 1, 1, 0, 0xFFFFFF, 1);
    SpriteDrawSimple(*sprite, 0, -500, 50);
    // Both draws are counted by one call, so 12 is two quads of 6; culling either would leave 6.
    EXPECT_EQ(Queued(), 12u) << "a 2D projection: neither culls";
    GR_Transform_State().projection2D = false;

    GR_Settings().layerMode = true;
    GR_Camera_Hooks().activeIsPlain2D = [] { return false; };
    SpriteDraw(*sprite, 0, -500, 50, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(Queued(), 6u) << "a layer-mode camera that is not 2D draws anyway";
    // Layer mode alone does not switch culling off: with the hook answering true the same draw is
    // culled again.
    GR_Camera_Hooks().activeIsPlain2D = [] { return true; };
    SpriteDraw(*sprite, 0, -500, 50, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(Queued(), 0u);
}

TEST_F(SpriteDrawing, TheGeneralDrawCullsByThePartsCircle) {
    // Mirrored both ways the part lies up and left of (x, y): centre x - 32, radius 45.25.
    sprite->DrawGeneral(0, 0, 0, 64, 64, -13, 50, -1, -1, 0, ~0u, ~0u, ~0u, ~0u, 1);
    EXPECT_EQ(Queued(), 6u);
    // At -13 the centre is -45 and the circle reaches 0.25, just inside the left bound. At -14 the
    // centre is -46 and it ends at -0.75.
    sprite->DrawGeneral(0, 0, 0, 64, 64, -14, 50, -1, -1, 0, ~0u, ~0u, ~0u, ~0u, 1);
    EXPECT_EQ(Queued(), 0u);
}

TEST_F(SpriteDrawing, FramesWrapInEveryVariant) {
    // Entry 2 starts at u = 32 / 64 of the page.
    const auto firstU = [this] {
        // No frame starts at -1, so a draw that queued nothing fails the comparison instead of
        // reading an empty vector.
        const std::vector<QuadVertex> v = Drawn();
        return v.empty() ? -1.0f : v[0].u;
    };
    // With three frames, -1 wraps to 2 and 5 wraps to 5 - 3 = 2, so every variant must give entry
    // 2.
    SpriteDraw(*sprite, -1, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_FLOAT_EQ(firstU(), 0.5f);
    SpriteDrawSimple(*sprite, 5, 0, 0);
    EXPECT_FLOAT_EQ(firstU(), 0.5f);
    sprite->DrawPart(-1, 0, 0, 64, 64, 0, 0, 1, 1, 0xFFFFFF, 1);
    EXPECT_FLOAT_EQ(firstU(), 0.5f);
    sprite->DrawStretched(-1, 0, 0, 10, 10, 0xFFFFFF, 1);
    EXPECT_FLOAT_EQ(firstU(), 0.5f);
    sprite->DrawPos(-1, 0, 0, 10, 0, 10, 10, 0, 10, 0xFFFFFF, 1);
    EXPECT_FLOAT_EQ(firstU(), 0.5f);
    sprite->DrawStretched(0, 0, 0, 0, 10, 0xFFFFFF, 1);
    EXPECT_EQ(Queued(), 0u) << "a stretch to no width draws nothing";
}

// Where the vector hook was asked to draw.
std::vector<std::pair<float, float>> g_vectorDraws;

TEST(VectorSpriteTiling, TilesStartLeftOfTheAreaAndKeepTheRowWhenNotTiledDown) {
    // This test has no fixture to put the hooks back, so it saves them here and restores them in
    // its last line.
    const SpriteHooks saved = Sprite_Hooks();
    // The lambda captures nothing and records into the global list, which is why that list is
    // cleared before each draw that is checked.
    Sprite_Hooks().drawVector = [](const CSprite&, int, float, float, float x, float y, float, float, float,
                                   uint32_t, float) { g_vectorDraws.emplace_back(x, y); };
    g_vectorDraws.clear();
    CSprite vector;
    vector.kind = CSprite::kKindVector;
    vector.frameCount = 1;
    vector.width = 40;
    vector.height = 30;
    vector.xOrigin = 10;
    vector.DrawTiled(0, 25, 100, 1, 1, true, false, 0, 0, 100, 200, 0xFFFFFF, 1);
    // f = (25 - 0 - 10) mod 40 = 15, less 40: the first column at 10 - 25 = -15; 100 / 40 + 1 columns.
    const std::vector<std::pair<float, float>> expected = {{-15, 100}, {25, 100}, {65, 100}, {105, 100}};
    // Each x is where the origin goes, 10 right of the tile's left edge. The tiles span -25 to 15,
    // 15 to 55, 55 to 95 and 95 to 135, which covers 0 to 100 without a gap.
    EXPECT_EQ(g_vectorDraws, expected);
    g_vectorDraws.clear();
    vector.DrawTiled(0, 25, 100, 0, 1, true, true, 0, 0, 100, 200, 0xFFFFFF, 1);
    EXPECT_TRUE(g_vectorDraws.empty()) << "a zero scale draws nothing";
    Sprite_Hooks() = saved;
}
} // namespace
