// Fonts as the data file and the font adds make them: the FONT record's fields, glyphs read in place
// and sorted, the lookup with its substitute box, damaged records, and sprite fonts.
#include <gtest/gtest.h>

#include <cstring>

#include "Builder/GameDataBuilder.h"
#include "Files/Font/Font_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/AssetRecords.h"
#include "support/LoadedGame.h"

namespace {

// The substitute character FindGlyph answers with when a font lacks the one asked for. At 0x25AF
// it lies above the letters, so it sorts last, which the glyph lists below rely on.
constexpr uint16_t kBox = 0x25AF;

GlyphDef Glyph(uint16_t character, int16_t x, int16_t width, int16_t height, int16_t shift) {
    return {.character = character, .x = x, .y = 2, .width = width, .height = height, .shift = shift, .offset = 1};
}

// Lists its glyphs in ascending order, 'A', 'B', box. Tests depend on those positions: swapping
// the first and last gives a fully reversed list, and pop_back takes away the box alone.
FontDef TextureFont() {
    GlyphDef b = Glyph('B', 10, 9, 14, 10);
    b.kerning = {{'A', -1}, {'C', 2}};
    return {.name = "fMain", .face = "Arial", .size = 14, .bold = 1, .first = 32, .charset = 1,
            .antialiasCode = 3, .last = 127, .entry = 0, .scaleX = 2, .scaleY = 1.5f,
            .glyphs = {Glyph('A', 0, 8, 12, 9), b, Glyph(kBox, 20, 6, 10, 7)}};
}

std::vector<uint8_t> Game(const std::vector<std::optional<FontDef>>& fonts) {
    const TexturePageEntryDef entry{.x = 4, .y = 6, .width = 40, .height = 20, .cropWidth = 40, .cropHeight = 20,
                                    .frameWidth = 40, .frameHeight = 20};
    return GameDataBuilder().Header({}).FontRecords(fonts).TexturePageEntries({entry}).Build();
}

// The end is exclusive. A pointer in this range shows that the loader handed out the file's own
// bytes and not a copy of the glyph.
bool Inside(const std::vector<uint8_t>& data, const void* p) {
    const auto* byte = static_cast<const uint8_t*>(p);
    return byte >= data.data() && byte < data.data() + data.size();
}

TEST(FontRecord, TheFieldsAndGlyphsOfTheRecord) {
    FontDef defaults{.name = "fPlain", .face = "Plain", .entry = 0};
    LoadedGame game(Game({TextureFont(), defaults}));
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    CFontCV& font = *Font_Get(0);
    EXPECT_STREQ(Font_GetName(0), "fMain");
    EXPECT_STREQ(font.GetName(), "Arial");
    EXPECT_EQ(font.GetSize(), 14);
    EXPECT_TRUE(font.GetBold());
    EXPECT_FALSE(font.GetItalic());
    EXPECT_EQ(font.GetFirst(), 32);
    EXPECT_EQ(font.GetLast(), 127);
    EXPECT_EQ(font.GetCharset(), 1);
    EXPECT_EQ(font.GetAntialias(), 2);
    EXPECT_FLOAT_EQ(font.GetXScale(), 2);
    EXPECT_FLOAT_EQ(font.GetYScale(), 1.5f);
    EXPECT_EQ(font.GetLineHeight(), 14) << "the tallest glyph";
    ASSERT_EQ(font.GlyphCount(), 3);
    const FontGlyph* b = font.FindGlyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Inside(game.Data(), b)) << "read in place";
    EXPECT_EQ(b->x, 10);
    EXPECT_EQ(b->y, 2);
    EXPECT_EQ(b->w, 9);
    EXPECT_EQ(b->h, 14);
    EXPECT_EQ(b->shift, 10);
    EXPECT_EQ(b->offset, 1);
    EXPECT_EQ(b->kerningCount, 2);
    ASSERT_NE(font.GetEntry(), nullptr);
    EXPECT_EQ(font.GetEntry()->x, 4);
    EXPECT_EQ(font.GetTexture(), reinterpret_cast<intptr_t>(font.GetEntry())) << "the entry, not an id";
    EXPECT_EQ(font.GetShift('A') + font.GetShift('B'), 19);
    // Text is 16-bit and ends at the 0. The width is the plain sum of advances, 9 + 10 = 19; the
    // pair that 'B' holds for 'A' does not change it.
    const uint16_t ab[] = {'A', 'B', 0};
    EXPECT_EQ(font.TextWidth(ab), 19);
    EXPECT_EQ(font.TextWidth(nullptr), 0);

    const CFontCV& plain = *Font_Get(1);
    EXPECT_EQ(plain.GetCharset(), 0) << "0 keeps the default";
    EXPECT_EQ(plain.GetAntialias(), 0);
    EXPECT_EQ(plain.GlyphCount(), 0);
}

TEST(FontRecord, GlyphsOutOfOrderAreSortedAndStayInPlace) {
    FontDef font = TextureFont();
    std::swap(font.glyphs[0], font.glyphs[2]); // box, B, A
    LoadedGame game(Game({font}));
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    CFontCV& loaded = *Font_Get(0);
    for (const uint16_t c : {uint16_t{'A'}, uint16_t{'B'}, kBox}) {
        const FontGlyph* glyph = loaded.FindGlyph(c);
        ASSERT_NE(glyph, nullptr) << c;
        EXPECT_EQ(glyph->character, c);
        // Sorting has to reorder the records inside the file's bytes: a sorted copy elsewhere
        // would pass the lookups and fail here.
        EXPECT_TRUE(Inside(game.Data(), glyph));
    }
    EXPECT_LT(loaded.Glyph(0).character, loaded.Glyph(1).character);
    EXPECT_LT(loaded.Glyph(1).character, loaded.Glyph(2).character);
}

TEST(FontRecord, MissingCharactersTakeTheBoxWhenTheFontHasOne) {
    FontDef withoutBox = TextureFont();
    withoutBox.name = "fNoBox";
    withoutBox.glyphs.pop_back();
    LoadedGame game(Game({TextureFont(), withoutBox}));
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    struct Case {
        int font, character, found; // 0: none
    };
    // Font 0 answers 'Z' and even character 0 with its box. Font 1 has no box, so the same kind of
    // miss, and a request for the box itself, give null.
    const Case cases[] = {{0, 'A', 'A'}, {0, 'Z', kBox}, {0, kBox, kBox}, {0, 0, kBox},
                          {1, 'B', 'B'}, {1, 'Z', 0},    {1, kBox, 0}};
    for (const Case& c : cases) {
        const FontGlyph* glyph = Font_Get(c.font)->FindGlyph(c.character);
        EXPECT_EQ(glyph ? glyph->character : 0, c.found) << "font " << c.font << ", character " << c.character;
    }
    const uint16_t text[] = {'A', 'Z', 0};
    EXPECT_EQ(Font_Get(0)->TextWidth(text), 9 + 7) << "the box's advance";
    EXPECT_EQ(Font_Get(1)->TextWidth(text), 9) << "no glyph, no advance";
}

TEST(FontRecord, DamagedRecordsAreRefusedNamingTheChunkAndOffset) {
    struct Case {
        const char* what;
        uint64_t field; // from the record's start, or from the first glyph's when `inGlyph`
        uint32_t value;
        bool inGlyph = false;
        bool half = false; // a 16-bit field
    };
    // Byte offsets into the record: 4 is the face name, 28 the entry, 40 the glyph count, 44 the
    // first glyph's offset. Within a glyph, 14 is the 16-bit kerning count. Those 16 bits are
    // negative as 0x8000 (-32768) and merely too many as 0x7FFF (32767), so a bad sign and a bad
    // size are each tried.
    const Case cases[] = {
        {"a negative glyph count", 40, 0xFFFFFFFF},
        {"more glyphs than the file holds", 40, 0x10000000},
        {"a glyph offset outside the file", 44, 0x7FFFFFF0},
        {"a glyph offset of 0", 44, 0},
        {"an entry outside the file", 28, 0xFFFFFFF0},
        {"a face name outside the file", 4, 0x7FFFFFF0},
        {"a negative kerning count", 14, 0x8000, true, true},
        {"more kerning pairs than the file holds", 14, 0x7FFF, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = Game({TextureFont()});
        const uint32_t record = RecordOffset(file, "FONT", 0);
        uint32_t at = record;
        // The word at 44 is itself an offset from the start of the file, so the glyph cases follow
        // it to reach the first glyph before adding the field's 14.
        if (c.inGlyph) std::memcpy(&at, file.data() + record + 44, 4);
        if (c.half) Poke(file, at + c.field, static_cast<uint16_t>(c.value));
        else Poke(file, at + c.field, c.value);
        LoadedGame game(file);
        EXPECT_FALSE(game.BothPasses());
        EXPECT_EQ(LoadedGame::ExitCode(), 1);
        EXPECT_NE(game.console.error.Text().find("Bad game data in chunk \"FONT\" at offset"), std::string::npos)
            << game.console.error.Text();
    }
}

// sLetters: 3 frames of 16 x 20 whose page entries crop columns 2..8, 0..12 and 4..9.
class SpriteFonts : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::optional<TexturePageEntryDef>> entries;
        for (const auto& [offset, crop] : {std::pair<uint16_t, uint16_t>{2, 6}, {0, 12}, {4, 5}})
            entries.push_back(TexturePageEntryDef{.xOffset = offset, .cropWidth = crop, .cropHeight = 20,
                                                  .frameWidth = 16, .frameHeight = 20});
        // Only the last three of the 256 entries differ from '?', so a sprite font that starts
        // reading at 253 or 254 shows by its characters where it began and where it stopped.
        std::vector<uint16_t> characters(256, '?');
        characters[253] = 'X';
        characters[254] = 'Y';
        characters[255] = 'Z';
        // The bytes must be in place before BothPasses loads them. A fatal failure here in SetUp
        // keeps the test bodies from running on a half-loaded game.
        game.Data() =
            GameDataBuilder()
                .Header({})
                .SpriteRecords({SpriteDef{.name = "sLetters", .width = 16, .height = 20, .frames = {0, 1, 2}},
                                SpriteDef{.name = "sTwo", .width = 16, .height = 20, .frames = {0, 1}}})
                .Fonts({"fData"}, characters)
                .TexturePageEntries(entries)
                .Build();
        ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    }
    static std::vector<std::pair<int, int>> Glyphs(const CFontCV& font) { // {character, shift}
        std::vector<std::pair<int, int>> glyphs;
        for (int i = 0; i < font.GlyphCount(); ++i)
            glyphs.emplace_back(font.Glyph(i).character, font.Glyph(i).shift);
        return glyphs;
    }
    LoadedGame game;
};

TEST_F(SpriteFonts, OneCharacterPerFrameAndASpaceAppended) {
    using Glyphs_ = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        int sprite;
        const char* characters;
        bool proportional;
        int separation;
        Glyphs_ expected;
    };
    // Characters pair with frames in order, and the result is sorted. sTwo has two frames, so 'C'
    // finds none and is dropped. Fixed advances are the frame width 16; proportional ones are the
    // crop width plus the separation, 6 + 1 = 7 and 12 + 1 = 13, and the added space takes the
    // larger. In "A B" the space is given and owns the second frame, hence 12. With no frames
    // there is no largest advance, and the space is left with -999.
    const Case cases[] = {
        {"ABC on two frames: the space takes the larger advance", 1, "ABC", false, 0,
         {{' ', 16}, {'A', 16}, {'B', 16}}},
        {"proportional, separated by 1", 1, "ABC", true, 1, {{' ', 13}, {'A', 7}, {'B', 13}}},
        {"a space given is kept as it is", 0, "A B", true, 0, {{' ', 12}, {'A', 6}, {'B', 5}}},
        {"no characters: the space alone", 0, "", false, 0, {{' ', -999}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFontCV font;
        font.CreateFromSprite(c.sprite, c.characters, c.proportional, c.separation);
        EXPECT_EQ(Glyphs(font), c.expected);
        EXPECT_EQ(font.GetLineHeight(), 20);
        EXPECT_EQ(font.GetSprite(), c.sprite);
        EXPECT_EQ(font.GetFirst(), ' ');
        // The last character recorded counts glyphs and is not the highest one: three glyphs give
        // 32 + 3 = 35, although 'B' is 66.
        EXPECT_EQ(font.GetLast(), ' ' + static_cast<int>(c.expected.size()));
    }
    CFontCV proportional;
    proportional.CreateFromSprite(0, "ABC", true, 0);
    EXPECT_EQ(proportional.Glyph(1).offset, -2) << "A's frame starts at its column 2";
    // Index 0 is the space, which sorts first, so 'A' is glyph 1 with frame 0 and 'C' is glyph 3
    // with frame 2.
    EXPECT_EQ(proportional.Glyph(1).w, 0) << "the frame index";
    EXPECT_EQ(proportional.Glyph(3).w, 2);
    CFontCV missing;
    missing.CreateFromSprite(7, "ABC", false, 0);
    EXPECT_EQ(missing.GlyphCount(), 0) << "no such sprite";
}

TEST_F(SpriteFonts, TheAddsReadTheCharacterTableAndStopAtItsEnd) {
    // Reading starts at entry 254 and the table ends after 255, so the third frame of sLetters
    // gets no character. The data already has one font, fData, so the new one gets index 1.
    const int added = Font_AddSprite(0, 254, false, 0);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(Glyphs(*Font_Get(added)), (std::vector<std::pair<int, int>>{{' ', 16}, {'Y', 16}, {'Z', 16}}))
        << "two entries left for three frames";
    // A replacement changes the glyphs but keeps the index and the name, for an added font as for
    // one from the data file.
    EXPECT_TRUE(Font_ReplaceSpriteExt(added, 1, "12", false, 0));
    EXPECT_STREQ(Font_GetName(added), "__newfont1");
    EXPECT_EQ(Glyphs(*Font_Get(added)), (std::vector<std::pair<int, int>>{{' ', 16}, {'1', 16}, {'2', 16}}));
    EXPECT_TRUE(Font_ReplaceSprite(0, 1, 253, false, 0));
    EXPECT_STREQ(Font_GetName(0), "fData");
    EXPECT_EQ(Font_Get(0)->Glyph(1).character, 'X');
    EXPECT_FALSE(Font_ReplaceSprite(5, 1, 0, false, 0)) << "no font there";
    const int duplicate = Font_Duplicate(added);
    EXPECT_EQ(Glyphs(*Font_Get(duplicate)), Glyphs(*Font_Get(added)));
}

} // namespace
