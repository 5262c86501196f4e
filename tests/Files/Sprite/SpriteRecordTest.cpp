// Sprite and background records of builder-made games, read by the runner: every field, the plain
// and extended layouts in both room models, stored masks, missing entries, and damaged records
// refused with the chunk and offset named.
#include <gtest/gtest.h>

#include <cstring>

#include "Builder/GameDataBuilder.h"
#include "Files/Background/Background_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/AssetRecords.h"
#include "support/LoadedGame.h"
#include "support/VectorBlock.h"

namespace {

// Two 16 x 8 frames (entries 0 and 1) and an entry of a 20 x 10 background image.
GameDataBuilder& WithEntries(GameDataBuilder& b) {
    // The x values 1 and 17 let a test tell which frame's entry it was given.
    return b.TexturePageEntries({TexturePageEntryDef{.x = 1, .width = 16, .height = 8, .cropWidth = 16,
                                                     .cropHeight = 8, .frameWidth = 16, .frameHeight = 8},
                                 TexturePageEntryDef{.x = 17, .width = 16, .height = 8, .cropWidth = 16,
                                                     .cropHeight = 8, .frameWidth = 16, .frameHeight = 8},
                                 TexturePageEntryDef{.y = 9, .width = 20, .height = 10, .cropWidth = 20,
                                                     .cropHeight = 10, .frameWidth = 20, .frameHeight = 10}});
}

// A 16 x 8 mask solid in its left half.
std::vector<uint8_t> LeftHalf() {
    // One byte per pixel, row after row, until PackMask turns it into the form the record stores.
    std::vector<uint8_t> solid(16 * 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            solid[y * 16 + x] = 1;
    return PackMask(16, 8, solid);
}

// The box sides all differ, so a loader that read them in the wrong order would fail. Left, top,
// right and bottom are 1, 2, 14 and 6 here, though the record does not store them in that order.
SpriteDef Sprite(const char* name) {
    return SpriteDef{.name = name, .width = 16, .height = 8, .left = 1, .top = 2, .right = 14, .bottom = 6,
                     .transparent = 1, .smooth = 1, .preload = 0, .boxMode = 2, .precise = 1, .originX = 8,
                     .originY = 4, .frames = {0, 1}};
}

std::vector<uint8_t> Game(int majorVersion, const std::vector<std::optional<SpriteDef>>& sprites,
                          const std::vector<std::optional<BackgroundDef>>& backgrounds = {}) {
    // The page entries are added to every game, so entry numbers 0 to 2 in any sprite or
    // background definition refer to something real, and -1 stands for no entry.
    GameDataBuilder b;
    b.Header({.majorVersion = majorVersion}).SpriteRecords(sprites).BackgroundRecords(backgrounds);
    return WithEntries(b).Build();
}

// The FORM offset of record i of a list chunk.
TEST(SpriteRecord, EveryLayoutLoadsWithItsFields) {
    SpriteDef extended = Sprite("sExtended");
    extended.extended = true;
    // Speed and type differ from the 30 and 0 expected of the other layouts, so the cases show
    // whether the two words were read.
    extended.playbackSpeed = 12.5f;
    extended.playbackType = 1;
    extended.masks = {LeftHalf()};
    SpriteDef threeFrames = Sprite("sThree");
    threeFrames.frames = {0, 1, 0};
    threeFrames.masks = {LeftHalf()};
    SpriteDef missing = Sprite("sMissing");
    missing.frames = {-1, 1};
    struct Case {
        const char* what;
        int majorVersion;
        SpriteDef def;
        int frames;
        float speed;
        int type;
        int masks; // after unpacking
    };
    // The legacy extended case expects no frames although its definition lists two, because that
    // layout has no frame count to read. Only the layer mode case picks up 12.5 and type 1.
    const Case cases[] = {
        {"plain", 1, Sprite("sPlain"), 2, 30, 0, 0},
        {"extended, legacy: no frame count, the next word counts the masks", 1, extended, 0, 30, 0, 1},
        {"extended, layer mode: speed, type and frame count", 2, extended, 2, 12.5f, 1, 1},
        {"three frames with one mask", 1, threeFrames, 3, 30, 0, 1},
        {"a zero entry offset", 1, missing, 2, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedGame game(Game(c.majorVersion, {c.def}));
        ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
        const CSprite& s = *Sprite_Get(0);
        EXPECT_EQ(s.width, 16);
        EXPECT_EQ(s.height, 8);
        EXPECT_EQ((std::array{s.bboxLeft, s.bboxTop, s.bboxRight, s.bboxBottom}), (std::array{1, 2, 14, 6}));
        EXPECT_TRUE(s.transparent);
        EXPECT_TRUE(s.smooth);
        EXPECT_FALSE(s.preload);
        EXPECT_EQ(s.bboxMode, CSprite::kBoxManual);
        EXPECT_TRUE(s.preciseCollision);
        EXPECT_EQ(s.xOrigin, 8);
        EXPECT_EQ(s.yOrigin, 4);
        EXPECT_EQ(s.boundingRadius, 9) << "sqrt(8^2 + 4^2) = 8.94, rounded up";
        EXPECT_EQ(s.kind, CSprite::kKindBitmap);
        EXPECT_EQ(s.frameCount, c.frames);
        EXPECT_FLOAT_EQ(s.playbackSpeed, c.speed);
        EXPECT_EQ(s.playbackSpeedType, c.type);
        // True when no masks are stored or when there is one for each frame. The single mask here
        // goes with 0, 2 or 3 frames, so each masked case expects false.
        EXPECT_EQ(s.oneMaskPerFrame, c.masks == 0 || c.masks == c.frames);
        // The mask count and the mask bytes below are those after unpacking, one byte per pixel.
        s.UnpackMasks();
        EXPECT_EQ(s.MaskCount(), c.masks);
        if (c.masks > 0) {
            // Pixels 7 and 8 of the top row lie on either side of the edge between the solid and
            // the empty half.
            EXPECT_EQ(s.MaskOf(0)[7], 1);
            EXPECT_EQ(s.MaskOf(0)[8], 0);
            EXPECT_EQ(s.MaskOf(2), s.MaskOf(0)) << "every frame uses the one mask";
        }
        // The legacy extended case has no frames to look up. In the others frame 1 uses entry 1,
        // whose x is 17, and index -1 wraps to the last frame: with three frames that is frame 2.
        if (c.frames > 1) {
            EXPECT_EQ(s.FrameEntry(1)->x, 17);
            EXPECT_EQ(s.FrameEntry(-1), s.FrameEntry(c.frames - 1)) << "frames wrap";
        }
    }
}

TEST(SpriteRecord, AnOriginFarOutsideHoldsTheBoundingRadiusAtTheLargestInt) {
    SpriteDef far = Sprite("sFar");
    // The farthest corner is then about 2000000000 * sqrt(2) = 2.83 billion away, above the
    // largest int of 2147483647, so the radius has to be clamped.
    far.originX = far.originY = -2000000000;
    LoadedGame game(Game(1, {far}));
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    EXPECT_EQ(Sprite_Get(0)->boundingRadius, INT32_MAX);
}

TEST(SpriteRecord, DrawingAFrameWithoutAnEntryWritesTheErrorLine) {
    SpriteDef missing = Sprite("sMissing");
    missing.frames = {-1, 1};
    LoadedGame game(Game(1, {missing}));
    ASSERT_TRUE(game.BothPasses());
    // A missing entry is a null pointer, which the load accepts; the draw then has to write its
    // error line instead of using it.
    EXPECT_EQ(Sprite_Get(0)->FrameEntry(0), nullptr);
    SpriteDraw(*Sprite_Get(0), 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(game.console.error.Text(), "Error attempting to draw sprite sMissing\n");
}

TEST(SpriteRecord, OtherKindsLoadWithoutFramesUntilTheirLoadersExist) {
    SpriteDef vector = Sprite("sVector");
    vector.extended = true;
    vector.kind = CSprite::kKindVector;
    vector.kindData = {3, 0, 0, 0}; // a version below 8: no frame table
    // The block sets nothing but its version, so the sprite it makes has no frames.
    const std::vector<uint8_t> empty = tarn::test::WriteVectorBlock({.version = 4});
    vector.kindData.insert(vector.kindData.end(), empty.begin(), empty.end());
    SpriteDef skeleton = Sprite("sSkeleton");
    skeleton.extended = true;
    skeleton.kind = CSprite::kKindSkeleton;
    skeleton.kindData = std::vector<uint8_t>(24, 0);
    LoadedGame game(Game(1, {vector, skeleton}));
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    EXPECT_EQ(Sprite_Get(0)->kind, CSprite::kKindVector);
    EXPECT_EQ(Sprite_Get(1)->kind, CSprite::kKindSkeleton);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Sprite_Get(i)->frameCount, 0);
        // Without frames there is no texture to hand out, and the answer is -1.
        EXPECT_EQ(Sprite_Get(i)->GetTexture(0), -1);
    }
}

TEST(BackgroundRecord, TheSizeComesFromTheEntryAndTheTileSetOnlyFromLayerMode) {
    // The frame list holds framesPerTile * tileCount = 2 * 3 = 6 values.
    const BackgroundDef tiles{.name = "bTiles", .transparent = 1, .preload = 1, .entry = 2, .tileVersion = 2,
                              .tileWidth = 4, .tileHeight = 5, .borderX = 1, .borderY = 2, .columns = 3,
                              .framesPerTile = 2, .tileCount = 3, .frameLength = 250000,
                              .tileFrames = {0, 1, 2, 3, 4, 5}};
    const BackgroundDef none{.name = "bNone", .entry = -1};
    // The same two definitions are built for both room models, so a difference in the loaded tile
    // fields comes from the version alone.
    for (const int major : {1, 2}) {
        SCOPED_TRACE(major);
        LoadedGame game(Game(major, {Sprite("s")}, {tiles, none}));
        ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
        const CBackground& b = *Background_Get(0);
        EXPECT_EQ(b.GetWidth(), 20);
        EXPECT_EQ(b.GetHeight(), 10);
        EXPECT_TRUE(b.GetTransparent());
        EXPECT_FALSE(b.GetSmooth());
        EXPECT_TRUE(b.GetPreload());
        // The texture handle is the address of the page entry cast to an integer; a background
        // without an entry gives -1.
        EXPECT_EQ(b.GetTexture(), reinterpret_cast<intptr_t>(b.Entry()));
        if (major == 2) {
            EXPECT_EQ((std::array{b.tileWidth, b.tileHeight, b.tileBorderX, b.tileBorderY}),
                      (std::array{4, 5, 1, 2}));
            EXPECT_EQ(b.tileColumns, 3u);
            EXPECT_EQ(b.framesPerTile, 2);
            EXPECT_EQ(b.tileCount, 3);
            EXPECT_EQ(b.frameLength, 250000);
            ASSERT_NE(b.tileFrames, nullptr);
            // Index 5 is the last of the six values, so this checks that the list is reached to
            // its end.
            EXPECT_EQ(b.tileFrames[5], 5u) << "read in place";
        } else {
            EXPECT_EQ(b.tileWidth, 0) << "the words are there but not read";
            EXPECT_EQ(b.tileFrames, nullptr);
        }
        const CBackground& empty = *Background_Get(1);
        EXPECT_EQ(empty.GetWidth(), 0);
        EXPECT_EQ(empty.GetHeight(), 0);
        EXPECT_EQ(empty.GetTexture(), -1);
    }
}

TEST(SpriteRecord, DamagedRecordsAreRefusedNamingTheChunkAndOffset) {
    SpriteDef masked = Sprite("sMasked");
    masked.masks = {LeftHalf()};
    const BackgroundDef tiles{.name = "bTiles", .entry = 2, .tileVersion = 2, .framesPerTile = 1,
                              .tileCount = 2, .tileFrames = {0, 1}};
    struct Case {
        const char* what;
        const char* tag;
        uint64_t field; // from the record's start
        uint32_t value;
    };
    // Offsets count from the record's start. In the plain sprite layout 14 words come before the
    // frame count at 56, the two frame entries follow at 60 and 64, and the mask count is at 68.
    // In a background the entry is at 16 and the tile count at 48. A tile count of 0x40000000 with
    // 4-byte values would need 2^32 bytes, which wraps to 0 in 32-bit arithmetic, so the size
    // check must be made in a wider type.
    const Case cases[] = {
        {"a frame count past the file", "SPRT", 56, 0x10000000},
        {"a negative frame count", "SPRT", 56, 0xFFFFFFFE},
        {"a frame entry outside the file", "SPRT", 60, 0x7FFFFFF0},
        {"more masks than the file holds", "SPRT", 68, 0x7FFFFFFF},
        {"a negative width", "SPRT", 4, 0xFFFFFFFF},
        {"a huge height", "SPRT", 8, 0x01000000},
        {"a background entry outside the file", "BGND", 16, 0xFFFFFFF0},
        {"more tile frames than the file holds", "BGND", 48, 0x40000000},
        {"a negative tile count", "BGND", 48, 0x80000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is built anew for each case, so it holds one damaged field only. Major version
        // 2 is needed because the tile words are not read otherwise.
        std::vector<uint8_t> file = Game(2, {masked}, {tiles});
        Poke(file, RecordOffset(file, c.tag, 0) + c.field, c.value);
        LoadedGame game(file);
        EXPECT_FALSE(game.BothPasses());
        EXPECT_EQ(LoadedGame::ExitCode(), 1);
        // The chunk must be the right one, but the offset's value is left unchecked.
        EXPECT_NE(game.console.error.Text().find(std::string("Bad game data in chunk \"") + c.tag + "\" at offset"),
                  std::string::npos)
            << game.console.error.Text();
    }
}

} // namespace
