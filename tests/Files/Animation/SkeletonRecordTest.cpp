// Skeleton sprites from a game data file's sprite record: the scrambled texts restored, the page
// image stored after them taking the record's page size, the page texture released with the sprite,
// the kit's errors on the console, and blocks whose lengths run past the data refused.
#include <gtest/gtest.h>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/SkeletonGame.h"

namespace {
using namespace tarn::test;

// Returns a new block each time, so a test can spoil one field without touching the next test's
// copy.
SkeletonBlockDef Hero() {
    return SkeletonHeroBlock();
}

// Fixture that turns block definitions into sprites through the game's record load and reads the
// outcome from the sprite and the error console.
class SkeletonRecords : public ::testing::Test {
protected:
    CSprite* Load(const SkeletonBlockDef& block) { return world.Load(block); }

    SkeletonGame world;
    // Bound to a member of world, so it has to be declared after it.
    LoadedGame& game = world.game;
};

TEST_F(SkeletonRecords, LoadFromTheScrambledRecord) {
    // The bytes are searched as plain text: if either string were found, the block would be stored
    // unscrambled and the load below would prove nothing about restoring it.
    const std::vector<uint8_t> block = SkeletonBlock(Hero());
    const std::string stored(block.begin(), block.end());
    EXPECT_EQ(stored.find("\"bones\""), std::string::npos) << "the JSON is stored scrambled";
    EXPECT_EQ(stored.find("page.png"), std::string::npos) << "and the atlas";

    CSprite* sprite = &world.HeroSprite();
    ASSERT_NE(sprite->skeleton, nullptr) << game.console.error.Text();
    EXPECT_EQ(sprite->kind, CSprite::kKindSkeleton);
    // The largest signed 32-bit value, so no practical frame number reaches the end of a skeleton
    // sprite.
    EXPECT_EQ(sprite->frameCount, 2147483647);
    const CSkeletonSprite& hero = *sprite->skeleton;
    EXPECT_EQ(hero.data->bones.size(), 3u);
    EXPECT_EQ(hero.data->animations.size(), 3u);
    EXPECT_EQ(game.console.error.Text(), "") << "the record load writes none of the file loader's lines";

    // The id is copied out first because hero refers to data that goes away with the sprite.
    const int texture = hero.atlas->pages[0].texture;
    EXPECT_TRUE(GR_Texture_Exists(texture)) << "made from the image after the texts";
    Sprite_Get(0)->Destroy();
    EXPECT_FALSE(GR_Texture_Exists(texture)) << "the sprite's own pages go with it";
}

TEST_F(SkeletonRecords, ThePageTakesTheStoredSize) {
    SkeletonBlockDef block = Hero();
    block.pageWidth = 128; // the image is 64 wide: texture coordinates follow the stored size
    const CSprite* sprite = Load(block);
    ASSERT_NE(sprite->skeleton, nullptr) << game.console.error.Text();
    const spine::AtlasRegion& arm = *sprite->skeleton->atlas->FindRegion("arm");
    // Dividing by the image's real width of 64 would give 0.25 and 0.5 instead of 0.125 and 0.25.
    EXPECT_FLOAT_EQ(arm.u, 16.0f / 128);
    EXPECT_FLOAT_EQ(arm.u2, 32.0f / 128);

    // Starting again from a whole block leaves the width as the only difference. The region's
    // right edge at 48 passes 40, so the skeleton is refused.
    block = Hero();
    block.pageWidth = 40; // leaves the red body (32..48) outside the page
    EXPECT_EQ(Load(block)->skeleton, nullptr);
    // Comparing the whole text also shows that the 128-wide load before it wrote no error.
    EXPECT_EQ(game.console.error.Text(), "Error: region redbody lies outside its page\n");
}

TEST_F(SkeletonRecords, KitErrorsGoToTheConsole) {
    SkeletonBlockDef block = Hero();
    // These bytes are no image, so the page gets no texture. That is reported but not fatal,
    // unlike a region outside its page.
    block.image = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    const CSprite* sprite = Load(block);
    ASSERT_NE(sprite->skeleton, nullptr) << "the skeleton loads; its page draws nothing";
    EXPECT_EQ(game.console.error.Text(), "Spine Error:atlas page page.png has no texture\n");
}

TEST_F(SkeletonRecords, DamagedBlocksAreRefused) {
    // Overrides the stored lengths one by one; an empty optional sets no override for that part.
    const auto lengths = [](std::optional<uint32_t> json, std::optional<uint32_t> atlas, std::optional<uint32_t> image) {
        SkeletonBlockDef block = Hero();
        block.jsonLength = json, block.atlasLength = atlas, block.imageLength = image;
        return block;
    };
    struct Case {
        const char* what;
        SkeletonBlockDef block;
        const char* error;
    };
    const char* const past = "Error: the skeleton block's lengths run past the end of the data\n";
    // The huge values probe the bounds check: in 32 bits 0xFFFFFFFF + 1 wraps to 0, so a sum of
    // offset and length could look small. A length of 100 stays inside the data, so that case
    // passes the bounds check and fails in the JSON parser instead.
    const Case cases[] = {
        {"JSON past the end", lengths(0x7FFFFFFF, {}, {}), past},
        {"atlas past the end", lengths({}, 0xFFFFFFFF, {}), past},
        {"image past the end", lengths({}, {}, 0xFFFFFFFF), past},
        {"all three at their most", lengths(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), past},
        {"JSON cut short", lengths(100, {}, {}), "Error: the skeleton is not valid JSON\n"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by the previous case could satisfy the search below.
        game.console.error.Clear();
        const CSprite* sprite = Load(c.block);
        // A refused skeleton still leaves a sprite in place; only its skeleton pointer is null.
        ASSERT_NE(sprite, nullptr) << c.what;
        EXPECT_EQ(sprite->skeleton, nullptr) << c.what;
        EXPECT_NE(game.console.error.Text().find(c.error), std::string::npos) << c.what << ": "
                                                                               << game.console.error.Text();
    }

}
} // namespace
