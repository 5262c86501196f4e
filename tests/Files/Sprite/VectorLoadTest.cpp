// Vector data blocks read into sprites: formats 4, 6 and 8 from "SPRT" records and ".tns" files, the
// size, precise flag, box and radius each source gives, run-length masks, gradient samples, and
// damaged blocks refused whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Builder/GameDataBuilder.h"
#include "Files/Collision/Collision_Precise.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "support/BuiltinCall.h"
#include "support/GameFolders.h"
#include "support/LoadedGame.h"
#include "support/VectorBlock.h"

namespace {
using namespace tarn::test;

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// A shape (id 7) of one square with a fringe, a bitmap item (id 3) filled by a second shape, and
// two frames placing both.
VectorBlockDef TwoFrames(int32_t version) {
    VItem bitmap{.kind = 2, .id = 3, .type = 9, .width = 1, .height = 1, .page = 0};
    bitmap.blocks[0] = {255, 0, 0, 255};
    VItem filled{.kind = 1, .id = 8, .subshapes = {VSquare(0, 0, 4, VFill{.kind = 3, .bitmapId = 3})}};
    return VectorBlockDef{
        .version = version,
        .items = {VItem{.kind = 1, .id = 7, .subshapes = {VSquare(2, 3, 10, VFill{.colour = kRed})}}, bitmap, filled},
        .bounds = {-2, 30, -4, 20},
        .frames = {VFrame{.objects = {VPlaced{.item = 0}}, .bounds = {2, 12, 3, 13}},
                   VFrame{.objects = {VPlaced{.item = 2, .depth = 2}}, .bounds = {0, 4, 0, 4}}}};
}

std::vector<uint8_t> Record(const std::vector<uint8_t>& block, bool pages, int precise = 0) {
    SpriteDef s{.name = "sVector", .precise = precise, .originX = 5, .originY = 6, .extended = true, .kind = 1};
    if (pages) {
        s.frames = {0};
    } else {
        s.kindData = {1, 0, 0, 0}; // a format word below 8: no frame table
    }
    s.kindData.insert(s.kindData.end(), block.begin(), block.end());
    return GameDataBuilder()
        .Header({})
        .SpriteRecords({s})
        .TexturePageEntries({TexturePageEntryDef{.width = 1, .height = 1, .frameWidth = 1, .frameHeight = 1}})
        .Build();
}

TEST(VectorLoad, EveryFormatFromARecord) {
    for (const int32_t version : {4, 6, 8}) {
        SCOPED_TRACE(version);
        LoadedGame game(Record(WriteVectorBlock(TwoFrames(version)), version >= 8));
        ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
        const CSprite& s = *Sprite_Get(0);
        ASSERT_NE(s.vector, nullptr);
        EXPECT_EQ(s.kind, CSprite::kKindVector);
        EXPECT_EQ(s.frameCount, 2);
        ASSERT_EQ(s.vector->items.size(), 3u);
        const VectorMesh& mesh = s.vector->items[0].subshapes[0].meshes[0];
        EXPECT_EQ(mesh.fillPoints.size(), 4u);
        EXPECT_FLOAT_EQ(mesh.fillPoints[2].x, 240) << "points stay in twentieths";
        EXPECT_EQ(mesh.fillFringeEdges.size(), version >= 5 ? 8u : 0u) << "format 4 has no fringe counts";
        EXPECT_EQ(mesh.fillFringeOffsets.size(), version >= 5 ? 4u : 0u);
        EXPECT_EQ(s.vector->items[0].subshapes[0].fills[0].colour, kRed);
        EXPECT_EQ(s.vector->items[1].pageIndex, version >= 8 ? 0 : -1);
        EXPECT_EQ(s.vector->items[2].subshapes[0].fills[0].bitmapIndex, 1) << "the earlier item with the id";
        EXPECT_FLOAT_EQ(s.vector->right, 30) << "timeline bounds in pixels";
        EXPECT_FLOAT_EQ(s.vector->frames[1].right, 4);
        EXPECT_EQ(s.FindVectorItem(8), &s.vector->items[2]);
        EXPECT_EQ(s.FindVectorItem(9), nullptr);
    }
}

// collision_shape(sprite, id, x, y, angle, x scale, y scale, point x, point y) reaches the sprite's
// shape item 7, a 10-pixel square at (2, 3) in the item's space.
TEST(VectorLoad, CollisionShapeBuiltinTestsTheSpritesShapeItem) {
    LoadedGame game(Record(WriteVectorBlock(TwoFrames(6)), false));
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    Function_Free();
    InitGraphicsFunctions();
    EXPECT_EQ(CallBuiltinByName("collision_shape", {0.0, 7.0, 100.0, 100.0, 0.0, 1.0, 1.0, 107.0, 108.0}), "true");
    EXPECT_EQ(CallBuiltinByName("collision_shape", {0.0, 7.0, 100.0, 100.0, 0.0, 2.0, 2.0, 119.0, 120.0}), "true");
    EXPECT_EQ(CallBuiltinByName("collision_shape", {0.0, 7.0, 100.0, 100.0, 0.0, 1.0, 1.0, 113.0, 108.0}), "false");
    EXPECT_EQ(CallBuiltinByName("collision_shape", {0.0, 3.0, 100.0, 100.0, 0.0, 1.0, 1.0, 107.0, 108.0}), "false") << "a bitmap item";
    Function_Free();
}

TEST(VectorLoad, SizeBoxAndRadiusOfRecordsAndFiles) {
    VectorBlockDef masked = TwoFrames(8);
    masked.maskWidth = 3;
    masked.maskHeight = 2;
    masked.masks = {VMaskRuns({1, 1, 0, 0, 0, 1}), VMaskRuns({0, 0, 0, 0, 0, 0})};
    struct Case {
        const char* what;
        bool masks;
        int precise;
        int width, height;
        std::array<int32_t, 4> box; // left, top, right, bottom
        int radius;
    };
    // The record's own box is 0 everywhere; origin (5, 6).
    const Case cases[] = {
        {"no masks, not precise: the record's box", false, 0, 30, 20, {0, 0, 0, 0}, 7},
        {"no masks, precise: the timeline's box", false, 1, 30, 20, {-2, -4, 30, 20}, 28},
        {"masks, precise: the masks' size", true, 1, 3, 2, {-2, -4, 30, 20}, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedGame game(Record(WriteVectorBlock(c.masks ? masked : TwoFrames(8)), true, c.precise));
        ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
        const CSprite& s = *Sprite_Get(0);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ((std::array<int32_t, 4>{s.bboxLeft, s.bboxTop, s.bboxRight, s.bboxBottom}), c.box);
        // From (5, 6) the farthest corner of (-2, -4)..(30, 20) is sqrt(25^2 + 14^2) = 28.65; of the
        // zero box sqrt(5^2 + 6^2) = 7.8: both truncated.
        EXPECT_EQ(s.boundingRadius, c.radius);
        EXPECT_TRUE(s.transparent);
    }
}

TEST(VectorLoad, TnsFilesThroughTheSpriteTable) {
    LoadedGame game(GameDataBuilder().Header({}).Build());
    ASSERT_TRUE(game.BothPasses());
    GameFolders folders;
    VectorBlockDef masked = TwoFrames(6);
    masked.maskWidth = 3;
    masked.maskHeight = 2;
    masked.masks = {VMaskRuns({1, 1, 0, 0, 0, 1})};
    const std::vector<uint8_t> plain = WriteVectorBlock(TwoFrames(6)), withMasks = WriteVectorBlock(masked);
    folders.program.Write("plain.tns", std::string(plain.begin(), plain.end()));
    folders.save.Write("masked.TNS", std::string(withMasks.begin(), withMasks.end()));
    folders.program.Write("broken.tns", std::string(plain.begin(), plain.begin() + 40));

    const int a = Sprite_Add("plain.tns", {.xOrigin = 1, .yOrigin = 2});
    ASSERT_GE(a, 0);
    const CSprite& p = *Sprite_Get(a);
    EXPECT_EQ(p.kind, CSprite::kKindVector);
    EXPECT_FALSE(p.preciseCollision) << "a file without masks is not precise";
    EXPECT_EQ((std::array<int32_t, 4>{p.bboxLeft, p.bboxTop, p.bboxRight, p.bboxBottom}),
              (std::array<int32_t, 4>{-2, -4, 30, 20}));
    EXPECT_EQ(p.xOrigin, 1);
    EXPECT_EQ(p.width, 30);

    const int b = Sprite_Add("masked.TNS", {});
    ASSERT_GE(b, 0) << "from the save area";
    const CSprite& m = *Sprite_Get(b);
    EXPECT_TRUE(m.preciseCollision);
    EXPECT_EQ(m.width, 3);
    ASSERT_NE(m.MaskOf(0), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(m.MaskOf(0), m.MaskOf(0) + 6), (std::vector<uint8_t>{1, 1, 0, 0, 0, 1}));

    const int count = Sprite_Count();
    EXPECT_EQ(Sprite_Add("broken.tns", {}), -1);
    EXPECT_EQ(Sprite_Add("missing.tns", {}), -1);
    EXPECT_EQ(Sprite_Count(), count);
    EXPECT_NE(game.console.error.Text().find("Vector sprite broken.tns is damaged"), std::string::npos);
    CSprite kept;
    ASSERT_TRUE(kept.LoadVectorFile("plain.tns", 0, 0));
    EXPECT_FALSE(kept.LoadVectorFile("broken.tns", 0, 0));
    EXPECT_NE(kept.vector, nullptr) << "a failed load keeps what was there";
}

TEST(VectorLoad, RunsFillMasksRowByRowAndNeverPastThem) {
    CSprite s;
    s.width = 4;
    s.height = 2;
    s.frameCount = 1;
    const uint8_t runs[] = {0x81, 0x02, 0xFF, 0xFF}; // 2 solid, 3 empty, then far more solid than fit
    const uint8_t* list[] = {runs};
    const uint32_t lengths[] = {4};
    s.SetMasksFromRuns(list, lengths, 1);
    ASSERT_NE(s.MaskOf(0), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(s.MaskOf(0), s.MaskOf(0) + 8), (std::vector<uint8_t>{1, 1, 0, 0, 0, 1, 1, 1}));
    s.preciseCollision = false;
    s.SetMasksFromRuns(list, lengths, 1);
    EXPECT_EQ(s.MaskOf(0), nullptr) << "an imprecise sprite keeps no masks";
}

TEST(VectorLoad, GradientSamples) {
    VectorFill g;
    g.stops = {{64, 0xFF000000}, {128, 0xFF0000FF}, {128, 0xFFFF0000}, {255, 0x00FFFFFF}};
    struct Case {
        int ratio;
        uint32_t colour;
    };
    const Case cases[] = {
        {-5, 0xFF000000},  {10, 0xFF000000}, {64, 0xFF000000},
        // t = (96 - 64) * 256 / 64 = 128: each half shifted on its own, so alpha 127 + 127.
        {96, 0xFE00007F},  {128, 0xFF0000FF},
        // From the second of the equal pair: t = 72 * 256 / 127 = 145.
        {200, 0x6EFE9090}, {255, 0x00FFFFFF}, {300, 0x00FFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VectorGradient_Sample(g, c.ratio), c.colour) << c.ratio;
    // Stops far outside 0..255: t = 2^24 * 256 / (2^24 + 255) = 255 at ratio 0, and
    // t = 2^31 * 256 / (2^32 - 1) = 128 at the ends of the int range.
    g.stops = {{-(1 << 24), 0x00000000}, {255, 0xFFFFFFFF}};
    EXPECT_EQ(VectorGradient_Sample(g, 0), 0xFEFEFEFEu);
    g.stops = {{INT32_MIN, 0x00000000}, {INT32_MAX, 0xFFFFFFFF}};
    EXPECT_EQ(VectorGradient_Sample(g, 0), 0x7F7F7F7Fu);
    EXPECT_EQ(VectorGradient_RadialRatio(31, 31), 0);
    EXPECT_EQ(VectorGradient_RadialRatio(0, 0), 360) << "clamped to 255 by the sample";
    EXPECT_EQ(VectorGradient_RadialRatio(62, 31), 255);
}

// One field of the block changed at a time: each is refused, naming where.
TEST(VectorLoad, DamagedBlocksAreRefused) {
    const std::vector<uint8_t> good = WriteVectorBlock(TwoFrames(6));
    VectorMaskRuns runs;
    ASSERT_NO_THROW(VectorBlock_Read(good.data(), good.size(), runs));
    auto with = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + at, &value, 4);
        return b;
    };
    // Offsets in the format-6 block: 0 table word, 4 version, 8 item count, 12 kind, 16 id, 20..35
    // bounds, 36 subshapes, 40 fills, 44 lines, 48 meshes, 52 fill kind, 56 colour, 60 first value,
    // 64 fill style, 68 line style, 72 fill points, 76 outline pairs, 80 fill triangles, ...
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
    };
    const size_t triangles = 72 + 9 * 4 + 4 * 8; // after the counts and the points
    const Case cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 5)},
        {"item count", with(8, 0x10000000)},
        {"subshape count", with(36, 0xFFFFFFFF)},
        {"fill count", with(40, 1000000)},
        {"fill style index", with(64, 1)},
        {"line style index", with(68, 0)},
        {"fill point count", with(72, 0x7FFFFFFF)},
        {"triangle index", with(triangles + 4, 4)},
        {"fringe edge index", with(triangles + 6 * 4, 9)},
        {"fringe offsets fewer than the edges use", with(72 + 6 * 4, 2)},
        {"shared tables length", with(0, 0x80001000)},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(VectorBlock_Read(c.block.data(), c.block.size(), runs), VectorBlockError) << c.what;
    }
    // The placed object's item and the mask header, found from the end: masks 0, then per frame.
    std::vector<uint8_t> badItem = good;
    const size_t secondObject = good.size() - 25 * 4;
    std::memcpy(badItem.data() + secondObject + 4, "\x03\x00\x00\x00", 4);
    EXPECT_THROW(VectorBlock_Read(badItem.data(), badItem.size(), runs), VectorBlockError) << "placed item";

    // Through the data file: the loader names the chunk and the offset.
    LoadedGame game(Record(with(64, 1), false));
    EXPECT_FALSE(game.BothPasses());
    EXPECT_NE(game.console.error.Text().find("Bad game data in chunk \"SPRT\" at offset"), std::string::npos)
        << game.console.error.Text();
}

TEST(VectorLoad, MaskHeadersAndBitmapsRefusedOrLeftWithoutImage) {
    VectorBlockDef def = TwoFrames(6);
    def.maskWidth = 40000;
    def.maskHeight = 1;
    def.masks = {{0}};
    VectorMaskRuns runs;
    std::vector<uint8_t> block = WriteVectorBlock(def);
    EXPECT_THROW(VectorBlock_Read(block.data(), block.size(), runs), VectorBlockError) << "mask side";

    // Images that do not decode leave their items without textures: a palette index past the
    // palette, a direct image shorter than its size, an unknown type, shared JPEG tables with no
    // data of the item's own.
    def = TwoFrames(6);
    def.tables = {0xFF, 0xD8, 0xFF, 0xD9};
    VItem palette{.kind = 2, .id = 4, .type = 5, .width = 2, .height = 1};
    palette.blocks[0] = {0, 1, 0, 0};
    palette.blocks[2] = {255, 0, 0, 255};
    VItem direct{.kind = 2, .id = 5, .type = 6, .width = 2, .height = 2};
    direct.blocks[0] = {1, 2, 3, 4};
    VItem unknown{.kind = 2, .id = 6, .type = 10, .width = 1, .height = 1};
    def.items.push_back(palette);
    def.items.push_back(direct);
    def.items.push_back(unknown);
    def.items.push_back(VItem{.kind = 2, .id = 7, .type = 0, .width = 1, .height = 1});
    block = WriteVectorBlock(def);
    const MemPtr<CVectorSprite> read = VectorBlock_Read(block.data(), block.size(), runs);
    for (size_t i = 3; i < 7; ++i)
        EXPECT_EQ(read->items[i].textureId, -1) << i;
}

TEST(VectorLoad, TwoVectorSpritesCollideByTheirMasks) {
    VectorBlockDef def = TwoFrames(8);
    def.maskWidth = 4;
    def.maskHeight = 1;
    def.masks = {VMaskRuns({1, 0, 0, 1})};
    const std::vector<uint8_t> block = WriteVectorBlock(def);
    CSprite a, b;
    a.LoadVectorData(block.data(), block.size(), 0, 0, true);
    b.LoadVectorData(block.data(), block.size(), 0, 0, true);
    auto mask = [](const CSprite& s, int x) {
        return CollisionMask{.sprite = &s, .frame = 0, .box = {x, 0, x + 3, 0}, .x = x, .y = 0, .xScale = 1, .yScale = 1, .angle = 0};
    };
    EXPECT_TRUE(PreciseCollision(mask(a, 0), mask(b, 3))) << "a's last pixel over b's first";
    EXPECT_FALSE(PreciseCollision(mask(a, 0), mask(b, 1))) << "the boxes overlap, the solid pixels do not";
}
} // namespace
