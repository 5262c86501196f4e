// The builder's record layouts for chunks whose readers come later, pinned to their offsets.
#include "Builder/GameDataBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "Files/Background/Background_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/AssetRecords.h"
#include "support/LoadedGame.h"

namespace {
// Keeps the built file and reads it by absolute offset, without the game's own record readers, so
// a test pins the bytes themselves. The caller must pass offsets that lie inside the data.
struct BuiltFile {
    explicit BuiltFile(std::vector<uint8_t> bytes) : data(std::move(bytes)) {}
    // The FORM offset of a chunk's data.
    uint32_t ChunkData(const char* tag) {
        const FormReader form = FormReader::Open(data.data(), data.size());
        // Stays 0 when no chunk has the tag, and reads based on it would then start at the head of
        // the file.
        uint32_t found = 0;
        ForEachChunk(form, [&](const GameChunk& chunk) {
            if (ChunkIs(chunk, tag)) found = chunk.Start();
        });
        return found;
    }
    uint32_t U32(uint32_t at) const {
        // The copy through memcpy works at any alignment, which a cast pointer would not.
        uint32_t value;
        std::memcpy(&value, data.data() + at, 4);
        return value;
    }
    float F32(uint32_t at) const {
        float value;
        std::memcpy(&value, data.data() + at, 4);
        return value;
    }
    // Follows a string reference: the word at the offset is itself the file offset of the
    // characters, which run up to a zero byte.
    std::string Text(uint32_t at) const { return reinterpret_cast<const char*>(data.data() + U32(at)); }
    // The first record of a list chunk.
    uint32_t FirstRecord(const char* tag) { return U32(ChunkData(tag) + 4); }
    std::vector<uint8_t> data;
};
} // namespace

TEST(GameDataBuilderLayout, OptionsInTheFlagWordForm) {
    BuiltFile file(GameDataBuilder()
                       .Header({})
                       .Options({.flags = 0x80000 | 0x1,
                                 .value16 = -1,
                                 .windowColour = 0x123456,
                                 .text = "opt",
                                 .flag56 = 255,
                                 .constants = {{"@@SleepMargin", "1"}}})
                       .Build());
    // In this form the flags stay together in one word, so 0x80000 and 0x1 come back as 0x80001 at
    // offset 8. The constants end the record as a count followed by pairs of string offsets, name
    // first and value second.
    const uint32_t o = file.ChunkData("OPTN");
    EXPECT_EQ(static_cast<int32_t>(file.U32(o)), -1);
    EXPECT_EQ(file.U32(o + 4), 2u);
    EXPECT_EQ(file.U32(o + 8), 0x80001u);
    EXPECT_EQ(static_cast<int32_t>(file.U32(o + 16)), -1);
    EXPECT_EQ(file.U32(o + 20), 0x123456u);
    EXPECT_EQ(file.Text(o + 52), "opt");
    EXPECT_EQ(file.U32(o + 56), 255u);
    EXPECT_EQ(file.U32(o + 60), 1u);
    EXPECT_EQ(file.Text(o + 64), "@@SleepMargin");
    EXPECT_EQ(file.Text(o + 68), "1");
}

TEST(GameDataBuilderLayout, OptionsInTheOneWordPerOptionForm) {
    BuiltFile file(GameDataBuilder()
                       .Header({})
                       .Options({.flagWordForm = false,
                                 .flags = 0x1 | 0x200 | 0x8000 | 0x200000 | 0x800000,
                                 .value16 = 7,
                                 .windowColour = 0xABCDEF,
                                 .text = "t",
                                 .flag56 = 1,
                                 .constants = {{"VersionMajor", "2"}}})
                       .Build());
    const uint32_t o = file.ChunkData("OPTN");
    // Here each flag has a word of its own that holds 0 or 1. Of the words that must be 1, five
    // belong to the five flags set above, one to flag56 and one to the count of constants. The
    // zero words are checked too, so a flag written one word late, at 64 instead of 60, would
    // show.
    const struct {
        uint32_t at, value;
    } words[] = {{0, 1},  {4, 0},   {16, 0},  {20, 7},  {32, 0xABCDEF}, {60, 1}, {64, 0},
                 {88, 1}, {112, 1}, {128, 1}, {132, 0}, {136, 1},       {140, 1}};
    for (const auto& w : words)
        EXPECT_EQ(file.U32(o + w.at), w.value) << "offset " << w.at;
    EXPECT_EQ(file.Text(o + 104), "t");
    EXPECT_EQ(file.Text(o + 144), "VersionMajor");
}

TEST(GameDataBuilderLayout, RoomRecordsFollowTheFormatVersion) {
    // The upper half of the room's flags carries the room format version, here 2, which is
    // separate from the file's format version in the header.
    RoomDef room{.name = "rRoom", .width = 960, .creationCode = 5, .flags = 2u << 16};
    room.instances = {RoomInstanceDef{.x = 32, .y = 64, .object = 3, .id = 100007, .rotation = 90}};
    room.tiles = {RoomTileDef{.background = 2, .depth = 1000000}};
    // The second view is marked and not the first, so the check also proves that the views are
    // found through their own offsets.
    room.views[1].visible = 1;
    BuiltFile file(GameDataBuilder().Header({.version = 16}).Rooms({room}).Build());
    const uint32_t r = file.FirstRecord("ROOM");
    EXPECT_EQ(file.Text(r), "rRoom");
    EXPECT_EQ(file.U32(r + 8), 960u);
    EXPECT_EQ(file.U32(r + 32), 5u);
    EXPECT_EQ(file.F32(r + 80), 10.0f) << "physics gravity y";
    EXPECT_EQ(file.U32(r + 88), 0u) << "an absent layer list for room format version 2";
    // Both fields lead to lists: a count, then one file offset per record. The difference between
    // two neighbouring offsets is the size of a record, 40 bytes for a background and 56 for a
    // view.
    const uint32_t backgrounds = file.U32(r + 40), views = file.U32(r + 44);
    EXPECT_EQ(file.U32(backgrounds), 8u);
    EXPECT_EQ(file.U32(backgrounds + 8) - file.U32(backgrounds + 4), 40u);
    EXPECT_EQ(file.U32(views), 8u);
    EXPECT_EQ(file.U32(file.U32(views + 8)), 1u) << "view 1 is visible";
    EXPECT_EQ(file.U32(views + 12) - file.U32(views + 8), 56u);
    // Two steps: the room's word gives the list, and the word after the list's count gives the
    // first instance. The tile below is reached in the same way.
    const uint32_t instance = file.U32(file.U32(r + 48) + 4);
    EXPECT_EQ(file.U32(instance + 8), 3u);
    EXPECT_EQ(file.U32(instance + 12), 100007u);
    EXPECT_EQ(file.F32(instance + 32), 90.0f);
    EXPECT_EQ(static_cast<int32_t>(file.U32(instance + 36)), -1);
    const uint32_t tile = file.U32(file.U32(r + 52) + 4);
    EXPECT_EQ(file.U32(tile + 28), 1000000u);
    EXPECT_EQ(file.U32(tile + 44), 0xFFFFFFFFu);

    // The 8 expected below is the count that heads the background list, the same count read
    // through the offset in the newer room above.
    BuiltFile old(GameDataBuilder().Header({.version = 5}).Rooms({RoomDef{.name = "rOld"}}).Build());
    const uint32_t o = old.FirstRecord("ROOM");
    EXPECT_EQ(old.U32(o + 56), 8u) << "no physics fields before version 6: the background list follows";
}

TEST(GameDataBuilderLayout, ObjectRecordsFollowTheFormatVersion) {
    const ObjectDef object{
        .name = "oHero", .sprite = 4, .depth = -10, .parent = -100, .shapePoints = {{1, 2, 0}}};
    // The event table moves with the version. The + 8 is the space of the one shape point, which
    // comes before the table in versions 16 and 8. Version 8 lacks 12 bytes that version 16 has,
    // and in version 5 the table already starts at 32.
    const struct {
        int version;
        uint32_t eventTable;
    } cases[] = {{16, 80 + 8}, {8, 68 + 8}, {5, 32}};
    for (const auto& c : cases) {
        BuiltFile file(GameDataBuilder().Header({.version = c.version}).Objects({object}).Build());
        const uint32_t o = file.FirstRecord("OBJT");
        EXPECT_EQ(file.Text(o), "oHero");
        EXPECT_EQ(file.U32(o + 4), 4u);
        EXPECT_EQ(static_cast<int32_t>(file.U32(o + 16)), -10);
        EXPECT_EQ(static_cast<int32_t>(file.U32(o + 24)), -100);
        // The table is a list of 13 offsets after its count, and each leads to a list of its own.
        // An object without events still needs them, so the first one must lead to a count of 0.
        EXPECT_EQ(file.U32(o + c.eventTable), 13u) << "version " << c.version;
        EXPECT_EQ(file.U32(file.U32(o + c.eventTable + 4)), 0u) << "an empty event list";
    }
}

TEST(GameDataBuilderLayout, TinyPngIsAPng) {
    const std::vector<uint8_t> png = TinyPng(2, 3);
    // The signature takes 8 bytes and the whole IHDR chunk 25, so a longer file keeps all the
    // reads below in range.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
    // PNG stores width and height as big-endian words at 16 and 20, so a small value sits in their
    // last bytes, 19 and 23.
    EXPECT_EQ(png[19], 2);
    EXPECT_EQ(png[23], 3);
    // The closing chunk has no data, so its name stands just before the 4 bytes of its checksum.
    EXPECT_EQ(std::memcmp(png.data() + png.size() - 8, "IEND", 4), 0);
}

// The page entries have x values 10, 11 and 12, which serve as labels: reading x tells which entry
// a record points at. Sprites and backgrounds are checked through the loaded game, fonts and
// shaders through their records.
TEST(GameDataBuilderLayout, SpriteBackgroundFontAndShaderRecordsPointAtTheirPageEntries) {
    std::vector<uint8_t> bytes =
        GameDataBuilder()
            .Header({})
            .SpriteRecords({SpriteDef{.name = "sBox", .width = 9, .height = 2, .left = 1, .top = 0, .right = 7,
                                      .bottom = 1, .boxMode = 2, .precise = 1, .originX = 4, .originY = 1,
                                      .frames = {1, -1}, .masks = {{0xFF, 0x80, 0x00, 0x00}}},
                           std::nullopt})
            .BackgroundRecords({BackgroundDef{.name = "bSky", .entry = 0}})
            .FontRecords({FontDef{.name = "fOne", .face = "Face", .size = 24, .first = 32, .antialiasCode = 2,
                                  .last = 33, .entry = 2,
                                  .glyphs = {{.character = 32, .width = 1, .height = 30, .shift = 8},
                                             {.character = 33, .x = 3, .width = 4, .height = 30, .shift = 6,
                                              .offset = 1, .kerning = {{32, -1}}}}}},
                         {65})
            .Shaders({ShaderDef{.name = "shOne", .glslVertex = "gv", .glslFragment = "gf", .hlslFragment = "hf",
                                .attributes = {"in_Position"}}})
            .TexturePageEntries({TexturePageEntryDef{.x = 10}, TexturePageEntryDef{.x = 11}, TexturePageEntryDef{.x = 12}})
            .Build();
    {
        LoadedGame game(bytes);
        ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
        // The missing second sprite still takes an index, so the count is 2 although only sprite 0
        // exists.
        ASSERT_EQ(Sprite_Count(), 2);
        EXPECT_FALSE(Sprite_Exists(1));
        const CSprite& s = *Sprite_Get(0);
        EXPECT_STREQ(Sprite_GetName(0), "sBox");
        EXPECT_EQ(std::make_tuple(s.width, s.height, s.bboxLeft, s.bboxRight, s.bboxBottom, s.bboxTop),
                  std::make_tuple(9, 2, 1, 7, 1, 0));
        EXPECT_EQ(std::make_tuple(s.bboxMode, s.preciseCollision, s.xOrigin, s.yOrigin), std::make_tuple(2, true, 4, 1));
        ASSERT_EQ(s.frameCount, 2);
        // The frames were given as entries 1 and -1, so the first leads to x 11 and the second to
        // no entry.
        EXPECT_EQ(s.FrameEntry(0)->x, 11);
        EXPECT_EQ(s.FrameEntry(1), nullptr); // no entry
        // In the file a mask has one bit per pixel, highest bit first, and each row fills whole
        // bytes: 9 pixels take 2 bytes, so two rows take the 4 given. Unpacked, there is one byte
        // per pixel and no padding, so index 9 is the first pixel of the second row.
        s.UnpackMasks();
        ASSERT_EQ(s.MaskCount(), 1);
        EXPECT_EQ(s.MaskOf(0)[7], 1) << "the first row: 0xFF";
        EXPECT_EQ(s.MaskOf(0)[8], 1) << "then 0x80, pixel 8 in the row's second byte";
        EXPECT_EQ(s.MaskOf(0)[9], 0) << "the second row: two zero bytes";
        EXPECT_EQ(Background_Get(0)->Entry()->x, 10);
    }
    const FormReader form = FormReader::Open(bytes.data(), bytes.size());
    const FontRecord font = ReadFonts(form)[0];
    EXPECT_EQ(std::make_tuple(font.name, font.face, font.size), std::make_tuple(std::string("fOne"), std::string("Face"), 24));
    // One word holds both the first character, in its low bits, and the antialias code, from bit
    // 24 up: 32 and 2 give 0x02000020.
    EXPECT_EQ(font.rangeWord, 32u | 2u << 24);
    EXPECT_EQ(font.last, 33);
    EXPECT_EQ(ReadPageEntry(form, font.entry).x, 12);
    ASSERT_EQ(font.glyphs.size(), 2u);
    EXPECT_EQ(std::make_tuple(font.glyphs[1].character, font.glyphs[1].x, font.glyphs[1].width, font.glyphs[1].shift,
                              font.glyphs[1].offset),
              std::make_tuple(uint16_t{33}, int16_t{3}, int16_t{4}, int16_t{6}, int16_t{1}));
    const DataRecord chunk = ChunkRecord(form, "FONT");
    // The table is 256 entries of two bytes, so it starts 512 bytes before the end. Its first
    // entry is the 65 passed to the builder.
    EXPECT_EQ(chunk.U16(chunk.Length() - 512), 65); // the character table ends the chunk
    const ShaderRecordText shader = ReadShaders(form)[0];
    EXPECT_EQ(shader.name, "shOne");
    // Each kind of source has a fixed slot, so one that was left out reads as empty text and
    // doesn't move the later ones up.
    EXPECT_EQ(shader.sources[0], "");
    EXPECT_EQ(shader.sources[2], "gv");
    EXPECT_EQ(shader.sources[3], "gf");
    EXPECT_EQ(shader.sources[5], "hf");
    EXPECT_EQ(shader.attributes, std::vector<std::string>{"in_Position"});
}
