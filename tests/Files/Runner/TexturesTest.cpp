/*
 * Builds games with texture pages, runs both passes and checks the textures made and the ids
 * written back into the data. Each page becomes a texture, and the page number in every valid
 * texture page entry is then overwritten in place with that texture's id, so the tests read the
 * game's own bytes through EntryOffset and PageField. LoadedGame records the textures made and
 * supplies the hooks that tests replace before the passes. Embedded images are looked up by name
 * and lead to the same entries, so they see the ids as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Builder/GameDataBuilder.h"
#include "Files/Graphics/Graphics_EmbeddedImages.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Runner/Runner_Textures.h"
#include "support/LoadedGame.h"

namespace {
// Copies the two bytes out because an entry may lie at an odd address, where reading through a
// uint16_t pointer would be undefined.
uint16_t PageField(const std::vector<uint8_t>& file, uint32_t entry) {
    uint16_t page;
    std::memcpy(&page, file.data() + entry + kTexturePageField, 2);
    return page;
}

// Two pages of different images; entries naming page 1, page 0, no page (-1) and page 2.
GameDataBuilder TwoPages(int majorVersion = 1) {
    GameDataBuilder game;
    game.Header({.majorVersion = majorVersion})
        .TexturePageEntries({TexturePageEntryDef{.page = 1}, TexturePageEntryDef{.page = 0},
                             TexturePageEntryDef{.page = -1}, TexturePageEntryDef{.page = 2}})
        .TexturePages({TexturePageDef{.flags = 1, .mips = 3, .image = TinyPng(1, 1)},
                       TexturePageDef{.flags = 2, .mips = 0, .image = TinyPng(2, 2)}});
    return game;
}

// The chunk starts with a 4-byte count, followed by one 4-byte offset per entry: the offset of
// entry 2 is at tpagData + 12. Offsets count from the start of the file, so PageField can use the
// result directly.
uint32_t EntryOffset(const std::vector<uint8_t>& file, uint32_t tpagData, int i) {
    uint32_t offset;
    std::memcpy(&offset, file.data() + tpagData + 4 + 4 * i, 4);
    return offset;
}
} // namespace

TEST(TexturePages, EachPageBecomesATextureAndTheEntriesTakeItsId) {
    GameDataBuilder builder = TwoPages();
    LoadedGame game(builder.Build());
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    ASSERT_EQ(LoadedGame::Textures().size(), 2u);
    EXPECT_EQ(game.Game().textureIds, (std::vector<int>{LoadedGame::TextureId(0), LoadedGame::TextureId(1)}));
    // Page 0 has flags 1 and page 1 has flags 2; only bit 0 is passed on, so the second arrives as
    // 0.
    EXPECT_EQ(LoadedGame::Textures()[0].flags, 1) << "flag bit 0 goes to the texture maker";
    EXPECT_EQ(LoadedGame::Textures()[1].flags, 0);

    const uint32_t entries = game.Game().texturePageEntries;
    // A reference to the bytes that the passes worked on. The vector from Build() would still show
    // the old page numbers if it were kept and read here.
    const std::vector<uint8_t>& data = game.Data();
    EXPECT_EQ(PageField(data, EntryOffset(data, entries, 0)), LoadedGame::TextureId(1));
    EXPECT_EQ(PageField(data, EntryOffset(data, entries, 1)), LoadedGame::TextureId(0));
    EXPECT_EQ(PageField(data, EntryOffset(data, entries, 2)), 0xFFFF) << "page -1 is left as it is";
    EXPECT_EQ(PageField(data, EntryOffset(data, entries, 3)), 2) << "page 2 does not exist";
    // One line for each entry without a usable page, here those with -1 and 2; neither stops the
    // load.
    EXPECT_EQ(game.console.error.Text(), "what!!!!\nwhat!!!!\n");
}

TEST(TexturePages, EveryImageIsBoundedByItsOwnBytes) {
    // The two images have different dimensions, and each bound is checked against its own image,
    // so a bound that ran on into the next image or to the end of the chunk would show.
    const std::vector<uint8_t> first = TinyPng(1, 1), second = TinyPng(3, 3);
    LoadedGame game(GameDataBuilder()
                        .Header({})
                        .TexturePages({TexturePageDef{.image = first}, TexturePageDef{.image = second}})
                        .Build());
    ASSERT_TRUE(game.BothPasses());
    const auto& made = LoadedGame::Textures();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].bound, first.size());
    EXPECT_EQ(made[1].bound, second.size());
    EXPECT_EQ(std::memcmp(made[1].image, second.data(), second.size()), 0);
}

TEST(TexturePages, LayerModeRecordsCarryTheMipWord) {
    static std::vector<std::pair<int, uint32_t>> mips;
    mips.clear();
    LoadedGame game(TwoPages(2).Build());
    game.Services().setTextureMips = [](int id, uint32_t value) { mips.emplace_back(id, value); };
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    // Page 0 has mip word 3 and is reported; page 1 has 0 and causes no call.
    EXPECT_EQ(mips, (std::vector<std::pair<int, uint32_t>>{{LoadedGame::TextureId(0), 3}}));
}

TEST(TexturePages, AnImageOutsideTheChunkIsRefused) {
    GameDataBuilder builder;
    builder.Header({}).TexturePages({TexturePageDef{.image = TinyPng()}});
    std::vector<uint8_t> file = builder.Build();
    // A first, valid load finds out where the builder put the image: the texture maker's pointer
    // minus the start of the data is its offset in the file.
    LoadedGame probe(file);
    ASSERT_TRUE(probe.BothPasses());
    // Point the record's image at the general-information chunk.
    const uint8_t* made = LoadedGame::Textures().at(0).image;
    const uint32_t image = static_cast<uint32_t>(made - probe.Data().data());
    // The record stores that offset as four bytes, so searching the file for them finds the field
    // to change.
    const auto record = std::search(file.begin(), file.end(), reinterpret_cast<const uint8_t*>(&image),
                                    reinterpret_cast<const uint8_t*>(&image) + 4);
    ASSERT_NE(record, file.end());
    const uint32_t elsewhere = 16;
    std::memcpy(&*record, &elsewhere, 4);
    LoadedGame game(file);
    EXPECT_FALSE(game.BothPasses());
    EXPECT_NE(game.console.error.Text().find("Bad game data in chunk \"TXTR\""), std::string::npos);
    EXPECT_NE(game.console.error.Text().find("texture image outside its chunk"), std::string::npos);
    EXPECT_EQ(LoadedGame::ExitCode(), 1);
}

TEST(TexturePages, WithoutATextureMakerThePagesHaveNoTexture) {
    LoadedGame game(TwoPages().Build());
    game.Services().createTexture = nullptr;
    ASSERT_TRUE(game.BothPasses());
    // The list keeps one element per page, with -1 for no texture, so page numbers still index it.
    EXPECT_EQ(game.Game().textureIds, (std::vector<int>{-1, -1}));
}

TEST(TexturePages, ASecondPassOverTheSameBytesReadsThePagesNotTheIdsWrittenFirst) {
    GameDataBuilder builder = TwoPages();
    LoadedGame game(builder.Build());
    ASSERT_TRUE(game.BothPasses());
    const uint32_t entries = game.Game().texturePageEntries;
    std::vector<uint8_t>& data = game.Data();
    ASSERT_EQ(PageField(data, EntryOffset(data, entries, 0)), LoadedGame::TextureId(1));
    // The embedded data of a game switch's return: the same bytes walked again, new textures made.
    ASSERT_TRUE(game.FullPass());
    EXPECT_EQ(PageField(data, EntryOffset(data, entries, 0)), LoadedGame::TextureId(3)) << "page 1's new id";
    EXPECT_EQ(PageField(data, EntryOffset(data, entries, 1)), LoadedGame::TextureId(2)) << "page 0's new id";
    EXPECT_EQ(game.console.error.Text(), "what!!!!\nwhat!!!!\nwhat!!!!\nwhat!!!!\n")
        << "only the bad pages, again";
}

TEST(TexturePages, EmbeddedImagesNameEntriesOfTheData) {
    GameDataBuilder builder;
    builder.Header({})
        .TexturePageEntries({TexturePageEntryDef{.x = 3, .page = 0}, TexturePageEntryDef{.x = 7, .page = 0}})
        .EmbeddedImages({{"pt_shape_disk", 0}, {"my_pt_shape_disk_big", 1}, {"nothing", std::nullopt}})
        .TexturePages({TexturePageDef{.image = TinyPng()}});
    LoadedGame game(builder.Build());
    // The lambda drops the result of EMBI_Load, as the hook returns nothing.
    game.Services().embeddedImages = [](const GameChunk& chunk) { EMBI_Load(chunk); };
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    struct Case {
        const char* name;
        bool partial;
        int x; // of the entry found; -1 for none
    };
    // A partial search accepts the text anywhere in a name, and the first match wins:
    // "pt_shape_disk" is also inside "my_pt_shape_disk_big", yet gives x 3. An exact search needs
    // the whole name, so "pt_shape" finds nothing. A null name finds nothing either.
    const Case cases[] = {
        {"pt_shape_disk", false, 3},   {"pt_shape_disk", true, 3}, {"shape_disk_big", true, 7},
        {"shape_disk_big", false, -1}, {"pt_shape", false, -1},    {nullptr, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "no name");
        const EmbeddedImage* image = EMBI_Find(c.name, c.partial);
        if (c.x < 0) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->entry, nullptr);
        EXPECT_EQ(image->entry->x, c.x);
        EXPECT_EQ(image->entry->page, LoadedGame::TextureId(0)) << "the fix-up reached it";
        EXPECT_TRUE(TexturePageEntry_IsKnown(image->entry)) << "game code may name it";
    }
    // An image may exist without an entry: the lookup succeeds and the entry is null, so callers
    // have to check both.
    EXPECT_EQ(EMBI_Find("nothing", false)->entry, nullptr);
}

TEST(TexturePages, EmbeddedImagesOfAnotherVersionAreRefused) {
    GameDataBuilder builder;
    builder.Header({}).TexturePageEntries({TexturePageEntryDef{}}).EmbeddedImages({{"pt_shape_disk", 0}}, 2);
    LoadedGame game(builder.Build());
    // Starts as true, so a false afterwards can only come from EMBI_Load having run and refused.
    static bool loaded = true;
    game.Services().embeddedImages = [](const GameChunk& chunk) { loaded = EMBI_Load(chunk); };
    // A refused chunk leaves the table without the image but does not fail the load.
    ASSERT_TRUE(game.BothPasses());
    EXPECT_FALSE(loaded);
    EXPECT_EQ(EMBI_Find("pt_shape_disk", true), nullptr);
}
