// The texture pages of the built file: every frame decoded from its page with libpng is its
// painter's picture, and the entries lie inside their pages, apart from each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "ContentFixture.h"
#include "Files/Background/Background_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Tool/Paint.h"
#include "Tool/Png.h"
#include "support/AssetRecords.h"
#include "support/LoadedGame.h"

namespace {
// The built file as the runner loads it, its pages decoded with libpng.
struct Pages {
    Pages() : game(content_test::BuiltFile()) {
        for (const std::vector<uint8_t>& png : ReadPages(built.form)) images.push_back(Png_Decode(png));
        content_test::LinkStandInCode(game.Game().link);
        loaded = game.BothPasses();
    }
    // An entry the runner holds, as the file has it (the runner rewrites the page index).
    PageEntryRecord Entry(const TexturePageEntry* entry) {
        const auto* address = reinterpret_cast<const uint8_t*>(entry);
        return ReadPageEntry(built.form, static_cast<uint32_t>(address - game.Data().data()));
    }
    content_test::BuiltForm built;
    std::vector<Image> images;
    LoadedGame game;
    bool loaded = false;
};

// The frame as the runner puts it together: the kept rectangle at its offset, the rest clear.
Image FrameFromPage(const std::vector<Image>& pages, const PageEntryRecord& e) {
    Image frame(e.frameWidth, e.frameHeight);
    const Image& page = pages.at(static_cast<size_t>(e.page));
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x)
            std::copy_n(page.At(e.x + x, e.y + y), 4, frame.At(e.xOffset + x, e.yOffset + y));
    return frame;
}

bool Clear(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i]) return false;
    return true;
}
} // namespace

TEST(TexturePages, AreAtMost16PagesOf2048AndTheFileAtMost64MB) {
    const Pages pages;
    EXPECT_LE(pages.images.size(), 16u);
    for (const Image& page : pages.images) {
        EXPECT_EQ(page.width, 2048);
        EXPECT_EQ(page.height, 2048);
    }
    EXPECT_LE(content_test::BuiltFile().size(), 64u << 20);
}

TEST(TexturePages, EveryFrameDecodedFromItsPageIsItsPaintersPicture) {
    Pages pages;
    ASSERT_TRUE(pages.loaded);
    const Game& game = content_test::Model();
    ASSERT_EQ(Sprite_Count(), static_cast<int>(game.sprites.size()));
    int compared = 0;
    for (const SpriteAsset& sprite : game.sprites) {
        const CSprite& record = *Sprite_Get(sprite.index);
        ASSERT_STREQ(record.name, sprite.name.c_str());
        ASSERT_EQ(record.frameCount, sprite.frames);
        for (int f = 0; f < sprite.frames; ++f) {
            const Image painted = Paint_Sprite(game, sprite, f);
            const Image decoded = FrameFromPage(pages.images, pages.Entry(record.FrameEntry(f)));
            // An empty frame keeps a single clear pixel: both are clear.
            if (Clear(painted)) {
                EXPECT_TRUE(Clear(decoded)) << sprite.name << " " << f;
            } else {
                ASSERT_TRUE(decoded == painted) << sprite.name << " frame " << f;
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 3000);
}

TEST(TexturePages, EntriesLieInsideTheirPagesTwoPixelsApart) {
    const Pages pages;
    const DataRecord tpag = ChunkRecord(pages.built.form, "TPAG");
    std::map<int, std::vector<PageEntryRecord>> byPage;
    std::set<std::tuple<int, int, int>> places; // identical pictures share one place
    for (uint32_t i = 0; i < tpag.ListCount(0); ++i) {
        const PageEntryRecord e = ReadPageEntry(pages.built.form, tpag.ListEntry(0, i));
        ASSERT_GE(e.page, 0);
        ASSERT_LT(static_cast<size_t>(e.page), pages.images.size());
        EXPECT_GE(e.x, 2);
        EXPECT_GE(e.y, 2);
        EXPECT_LE(e.x + e.width, 2048);
        EXPECT_LE(e.y + e.height, 2048);
        EXPECT_LE(e.xOffset + e.width, e.frameWidth);
        EXPECT_LE(e.yOffset + e.height, e.frameHeight);
        if (places.insert({e.page, e.x, e.y}).second) byPage[e.page].push_back(e);
    }
    for (const auto& [page, entries] : byPage)
        for (size_t a = 0; a < entries.size(); ++a)
            for (size_t b = a + 1; b < entries.size(); ++b) {
                const PageEntryRecord& p = entries[a];
                const PageEntryRecord& q = entries[b];
                // Apart by at least 2 pixels (an extruded picture's border counts as its own).
                const bool apart = p.x + p.width + 2 <= q.x || q.x + q.width + 2 <= p.x || p.y + p.height + 2 <= q.y ||
                                   q.y + q.height + 2 <= p.y;
                ASSERT_TRUE(apart) << "page " << page << ": (" << p.x << "," << p.y << ") and (" << q.x << "," << q.y << ")";
            }
}

TEST(TexturePages, TiledBackgroundsRepeatTheOppositeEdgeWhereTheyTileAndTheirOwnElsewhere) {
    Pages pages;
    ASSERT_TRUE(pages.loaded);
    const Game& game = content_test::Model();
    for (const BackgroundAsset& b : game.backgrounds) {
        if (!b.tiled || b.tileSize) continue;
        SCOPED_TRACE(b.name);
        const PageEntryRecord e = pages.Entry(Background_Get(b.index)->Entry());
        const Image& page = pages.images[e.page];
        ASSERT_EQ(e.width, b.width);
        for (int y = 0; y < e.height; y += 7) {
            EXPECT_TRUE(std::equal(page.At(e.x - 1, e.y + y), page.At(e.x - 1, e.y + y) + 4, page.At(e.x + e.width - 1, e.y + y)));
            EXPECT_TRUE(std::equal(page.At(e.x + e.width, e.y + y), page.At(e.x + e.width, e.y + y) + 4, page.At(e.x, e.y + y)));
        }
        // Above and below: the bottom and top rows of a picture tiled down too, its own top and bottom
        // rows where it tiles across only (hills over the sky take no line of their ground on top).
        for (int x = 0; x < e.width; x += 7) {
            const uint8_t* above = page.At(e.x + x, e.y - 1);
            const uint8_t* below = page.At(e.x + x, e.y + e.height);
            const int aboveFrom = b.tiledDown ? e.y + e.height - 1 : e.y;
            const int belowFrom = b.tiledDown ? e.y : e.y + e.height - 1;
            EXPECT_TRUE(std::equal(above, above + 4, page.At(e.x + x, aboveFrom))) << "column " << x;
            EXPECT_TRUE(std::equal(below, below + 4, page.At(e.x + x, belowFrom))) << "column " << x;
        }
        // Painted seamlessly: the right edge continues into the left one.
        const Image painted = Paint_Background(game, b);
        int differing = 0;
        for (int y = 0; y < painted.height; ++y) {
            const uint8_t* left = painted.At(0, y);
            const uint8_t* right = painted.At(painted.width - 1, y);
            for (int c = 0; c < 4; ++c) differing += std::abs(left[c] - right[c]) > 48;
        }
        EXPECT_LT(differing, painted.height / 8);
    }
}
