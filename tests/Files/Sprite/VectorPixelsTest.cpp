// What vector sprites put on a 64 x 64 screen: solid, gradient and bitmap fills, lines and colour
// transforms, frame wrapping, stencil clip layers, the smoothing fringe at two scales, draw_shape
// sequences with a clip, over-limit meshes, and collision_shape.
#include <gtest/gtest.h>

#include <array>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "support/LoadedGame.h"
#include "support/OffscreenDevice.h"
#include "support/RunnerDevice.h"
#include "support/VectorBlock.h"

namespace {
using namespace tarn::test;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000;
// A solid style colour through a white tint: (c x 255) >> 8 per channel.
constexpr uint32_t kRedDrawn = 0xFEFE0000, kGreenDrawn = 0xFE00FE00;

VFill Solid(uint32_t colour) {
    return VFill{.colour = colour};
}

// One frame placing each shape in turn at depths 1, 2, ...
VectorBlockDef Shapes(std::vector<VItem> items) {
    VectorBlockDef def{.version = 6, .items = std::move(items), .bounds = {0, 64, 0, 64}};
    VFrame frame;
    for (size_t i = 0; i < def.items.size(); ++i)
        if (def.items[i].kind == 1) frame.objects.push_back(VPlaced{.item = static_cast<int32_t>(i), .depth = static_cast<int32_t>(i + 1)});
    def.frames = {frame};
    return def;
}

VItem Shape(int32_t id, VSubshape subshape) {
    return VItem{.kind = 1, .id = id, .subshapes = {std::move(subshape)}};
}

class VectorPixels : public ::testing::Test {
protected:
    VectorPixels() : device(64, 64) {
        game.Data() = GameDataBuilder().Header({}).Build();
        EXPECT_TRUE(game.BothPasses());
        Graphics_SwfAntiAlias() = SwfAntiAlias{};
        device.Blend(false);
        device.Clear(kBlack);
    }
    ~VectorPixels() override { Graphics_SwfAntiAlias() = SwfAntiAlias{}; }

    void Load(const VectorBlockDef& def) {
        block = WriteVectorBlock(def);
        sprite.LoadVectorData(block.data(), block.size(), 0, 0, true);
    }
    uint32_t At(int x, int y) { return device.Read(x, y, 1, 1).at(0); }
    void Expect(int x, int y, uint32_t colour, const char* note = "") {
        EXPECT_TRUE(PixelNear(At(x, y), colour)) << note << " (" << x << ", " << y << "): " << std::hex << At(x, y);
    }

    RunnerDevice device;
    LoadedGame game;
    std::vector<uint8_t> block;
    CSprite sprite;
};

TEST_F(VectorPixels, FillsLinesAndColourTransforms) {
    ASSERT_TRUE(device.Ok());
    // Gradients map the square -16384..16384 of their own space: a = 32768 / (width in twentieths).
    const float linearScale = 32768.0f / 800, radialScale = 32768.0f / 640;
    const VFill linear{.kind = 2, .matrix = {linearScale, 0, -16384, 0, linearScale, -16384},
                       .stops = {{0, kRed}, {255, kBlue}}};
    // The radial centre a quarter pixel past the centre of pixel (15, 15), so that pixel samples
    // texel (31, 31).
    const VFill radial{.kind = 2, .gradientKind = 1, .matrix = {radialScale, 0, -315 * radialScale, 0, radialScale,
                                                                -315 * radialScale},
                       .stops = {{0, kGreen}, {255, kBlue}}};
    // A 2 x 1 bitmap (red, blue), a texel every 4 pixels.
    VItem bitmap{.kind = 2, .id = 50, .type = 9, .width = 2, .height = 1};
    bitmap.blocks[0] = {255, 0, 0, 255, 0, 0, 255, 255};
    const VMatrix texelPer4 = {1.0f / 80, 0, 0, 0, 1.0f / 80, 0};
    VSubshape line = VSquare(0, 0, 64, Solid(kWhite));
    line.lines = {kGreen};
    line.meshes[0].fill = -1;
    line.meshes[0].line = 0;
    line.meshes[0].linePoints = line.meshes[0].fillPoints;
    line.meshes[0].lineTriangles = line.meshes[0].fillTriangles;
    struct Case {
        const char* what;
        VSubshape shape;
        std::array<int32_t, 4> multiply, add; // red, green, blue, alpha
        std::vector<std::tuple<int, int, uint32_t>> pixels;
    };
    const std::array<int32_t, 4> plain = {256, 256, 256, 256}, none = {0, 0, 0, 0};
    const Case cases[] = {
        {"solid", VSquare(4, 4, 16, Solid(kRed)), plain, none, {{10, 10, kRedDrawn}, {30, 10, kBlack}}},
        // Pixel 4 samples texel 4.5 x 6.4 = 28, pixel 30 texel 195.
        {"linear", VSquare(0, 0, 40, linear), plain, none,
         {{4, 4, VectorGradient_Sample({.stops = {{0, kRed}, {255, kBlue}}}, 28)},
          {30, 4, VectorGradient_Sample({.stops = {{0, kRed}, {255, kBlue}}}, 195)}}},
        {"radial", VSquare(0, 0, 32, radial), plain, none, {{15, 15, kGreen}, {0, 0, kBlue}}},
        {"bitmap, repeating", VSquare(0, 0, 16, VFill{.kind = 3, .matrix = texelPer4, .repeat = 0, .bitmapId = 50}),
         plain, none, {{1, 1, kRed}, {5, 1, kBlue}, {9, 1, kRed}}},
        {"bitmap, clamped", VSquare(0, 0, 16, VFill{.kind = 3, .matrix = texelPer4, .repeat = 1, .bitmapId = 50}),
         plain, none, {{1, 1, kRed}, {5, 1, kBlue}, {9, 1, kBlue}}},
        {"line", line, plain, none, {{30, 30, kGreenDrawn}}},
        // Red halved, blue added: ((255 x 255) >> 8) x 128 >> 8 = 127, 0 + 100.
        {"multiply and add", VSquare(0, 0, 16, Solid(kWhite)), {128, 256, 0, 256}, {0, 0, 100, 0},
         {{8, 8, 0xFE7FFE64}}},
        // Terms far past the channel range clamp rather than wrap, on solid and textured fills.
        {"huge multiply and add", VSquare(0, 0, 16, Solid(kWhite)), {1 << 30, -(1 << 30), 256, 256},
         {0, 0, INT32_MAX, 0}, {{8, 8, 0xFEFF00FF}}},
        {"huge multiply on a bitmap", VSquare(0, 0, 16, VFill{.kind = 3, .matrix = texelPer4, .bitmapId = 50}),
         {1 << 30, 1 << 30, 1 << 30, 1 << 30}, none, {{1, 1, kRed}, {5, 1, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VectorBlockDef def = Shapes({bitmap, Shape(1, c.shape)});
        def.frames[0].objects[0].multiply = c.multiply;
        def.frames[0].objects[0].add = c.add;
        Load(def);
        device.Clear(kBlack);
        sprite.DrawStretched(0, 0, 0, 64, 64, 0xFFFFFF, 1);
        for (const auto& [x, y, colour] : c.pixels)
            Expect(x, y, colour);
    }
}

TEST_F(VectorPixels, FrameMinusOneOfThreeIsTheLast) {
    VectorBlockDef def = Shapes({Shape(1, VSquare(0, 0, 8, Solid(kRed))), Shape(2, VSquare(0, 0, 8, Solid(kGreen))),
                                 Shape(3, VSquare(0, 0, 8, Solid(kBlue)))});
    def.frames = {VFrame{.objects = {VPlaced{.item = 0}}}, VFrame{.objects = {VPlaced{.item = 1}}},
                  VFrame{.objects = {VPlaced{.item = 2}}}};
    Load(def);
    ASSERT_EQ(sprite.frameCount, 3);
    SpriteDraw(sprite, -1, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    Expect(4, 4, 0xFE0000FE);
}

TEST_F(VectorPixels, ClipLayersDrawTheirObjectsAtTheirStencilLevels) {
    // Layer A (left half, depth 1, to depth 5) and layer B (top half, depth 2, to depth 3); red at
    // depth 3 inside both, green at depth 4 (bottom half) after B is closed: inside A only.
    VectorBlockDef def = Shapes({Shape(1, VSquare(0, 0, 32, Solid(kWhite))), Shape(2, VSquare(0, 0, 64, Solid(kWhite))),
                                 Shape(3, VSquare(0, 0, 64, Solid(kRed))), Shape(4, VSquare(0, 0, 64, Solid(kGreen)))});
    def.items[0].subshapes[0].meshes[0].fillPoints = {{0, 0}, {640, 0}, {640, 1280}, {0, 1280}};
    def.items[1].subshapes[0].meshes[0].fillPoints = {{0, 0}, {1280, 0}, {1280, 640}, {0, 640}};
    def.items[3].subshapes[0].meshes[0].fillPoints = {{0, 640}, {1280, 640}, {1280, 1280}, {0, 1280}};
    def.frames[0].objects = {VPlaced{.item = 0, .depth = 1, .clipDepth = 5}, VPlaced{.item = 1, .depth = 2, .clipDepth = 3},
                             VPlaced{.item = 2, .depth = 3}, VPlaced{.item = 3, .depth = 4}};
    Load(def);
    Graphics_SwfAntiAlias().enabled = true; // clip layers never draw a fringe
    SpriteDrawSimple(sprite, 0, 0, 0);
    Expect(8, 8, kRedDrawn);
    Expect(48, 8, kBlack);
    Expect(8, 48, kGreenDrawn);
    Expect(48, 48, kBlack);
    SpriteDrawSimple(sprite, 0, 0, 0);
    Expect(8, 8, kRedDrawn, "every layer was drawn out of the stencil again");
}

// Pixels of a row that are neither the background nor the fill.
int PartlyCovered(const std::vector<uint32_t>& row) {
    int n = 0;
    for (const uint32_t p : row) {
        const uint32_t red = (p >> 16) & 0xFF;
        if (red > 8 && red < 246) ++n;
    }
    return n;
}

TEST_F(VectorPixels, TheFringeStaysAboutOnePixelWideAtEveryScale) {
    device.Blend(true);
    Load(Shapes({Shape(1, VSquare(0, 0, 8, Solid(kWhite)))}));
    for (const bool antiAlias : {false, true})
        for (const float scale : {1.0f, 4.0f}) {
            SCOPED_TRACE(testing::Message() << "aa " << antiAlias << ", scale " << scale);
            Graphics_SwfAntiAlias().enabled = antiAlias;
            device.Clear(kBlack);
            // Off the pixel grid, so that the plain edge covers part of a pixel too.
            SpriteDraw(sprite, 0, 10.3f, 10.3f, scale, scale, 0, 0xFFFFFF, 1);
            const int partly = PartlyCovered(device.Read(0, 12, 64, 1));
            if (antiAlias) {
                EXPECT_GE(partly, 2) << "a soft pixel at each side";
                EXPECT_LE(partly, 4);
            } else {
                EXPECT_EQ(partly, 0);
            }
        }
}

TEST_F(VectorPixels, DrawShapeSequencesClipAndRestore) {
    VItem left = Shape(10, VSquare(0, 0, 64, Solid(kWhite)));
    left.subshapes[0].meshes[0].fillPoints = {{0, 0}, {640, 0}, {640, 1280}, {0, 1280}};
    Load(Shapes({left, Shape(11, VSquare(0, 0, 64, Solid(kRed))), Shape(12, VSquare(0, 0, 64, Solid(kGreen)))}));
    sprite.DrawShape(-1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    sprite.DrawShape(10, 1, 5, 0, 0, 1, 1, 0, 0xFFFFFF, 0, 1);
    sprite.DrawShape(11, 2, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 0, 1);
    Expect(8, 8, 0xFFFE0000, "the alpha add is the alpha's");
    Expect(48, 8, kBlack, "outside the clip");
    sprite.DrawShape(-2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    // The end drew the clip out of the stencil: the same sequence again draws at level 1 once more.
    device.Clear(kBlack);
    sprite.DrawShape(-1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    sprite.DrawShape(10, 1, 5, 0, 0, 1, 1, 0, 0xFFFFFF, 0, 1);
    sprite.DrawShape(11, 2, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 0, 1);
    Expect(8, 8, 0xFFFE0000, "the stencil was back at 0");
    sprite.DrawShape(-2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    sprite.DrawShape(-2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1); // an end without a beginning restores nothing
    // The add colour (blue 100 here) goes on top of the tinted fill.
    sprite.DrawShape(12, 1, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 0x640000, 1);
    Expect(48, 8, 0xFF00FE64, "the stencil is off again");
}

TEST_F(VectorPixels, MeshesOverThePointLimitAreSkippedWithTheirMessage) {
    VSubshape big = VSquare(0, 0, 16, Solid(kRed));
    big.meshes[0].fillPoints.resize(65537, {0, 0});
    VSubshape bigFringe = VSquare(0, 0, 16, Solid(kRed));
    bigFringe.meshes[0].fillFringeOffsets.resize(65537, {0, 0});
    Load(Shapes({Shape(1, big)}));
    SpriteDrawSimple(sprite, 0, 0, 0);
    Expect(8, 8, kBlack);
    EXPECT_EQ(game.console.error.Text(), "SWF subshape has too many verts!!\n");
    game.console.error.Clear();
    Load(Shapes({Shape(1, bigFringe)}));
    Graphics_SwfAntiAlias().enabled = true;
    SpriteDrawSimple(sprite, 0, 0, 0);
    Expect(8, 8, kBlack);
    EXPECT_EQ(game.console.error.Text(), "SWF subshape has too many aa verts!!\n");
}

TEST(VectorShapes, CollisionShapeFollowsThePointInTriangleRule) {
    // A 10-pixel square at (10, 20) as triangles (0, 1, 2) and (0, 2, 3) from its top-left corner.
    const std::vector<uint8_t> block = WriteVectorBlock(Shapes({Shape(5, VSquare(0, 0, 10, VFill{}))}));
    CSprite s;
    s.LoadVectorData(block.data(), block.size(), 0, 0, true);
    struct Case {
        float px, py;
        bool inside;
    };
    const Case cases[] = {
        {15, 25, true},  {9, 25, false}, {10, 25, true} /* left edge: inside triangle 2 */,
        {20, 25, false} /* right edge: triangle 1's second to third corner */, {15, 20, true} /* top edge */,
        {25, 25, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.CollisionShape(5, 10, 20, 0, 1, 1, c.px, c.py), c.inside) << c.px << ", " << c.py;
    EXPECT_TRUE(s.CollisionShape(5, 10, 20, 0, 2, 2, 29, 39)) << "scaled";
    EXPECT_FALSE(s.CollisionShape(6, 10, 20, 0, 1, 1, 15, 25)) << "no such item";
}
} // namespace
