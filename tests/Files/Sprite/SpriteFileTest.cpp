// Sprites and backgrounds made at run time: image files cut into strips (PNG, and JPEG and GIF by
// their first bytes), files that are missing or do not load, skeleton files tried first, copies of
// data-file assets with bitmaps of their own, merges, added frames and alpha from another sprite.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Background/Background_Main.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Sprite/Sprite_Hooks.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/Bitmaps.h"
#include "support/ErrorCapture.h"
#include "support/GameFolders.h"
#include "support/ImageFiles.h"
#include "support/LoadedGame.h"
#include "support/RunnerDevice.h"

namespace {

using tarn::test::GameFolders;

// Opaque, its red and green the column and row.
uint32_t Coordinates(int x, int y) {
    // The pixel at (8, 4) is 0xFF080400. Below 256 in each direction no two positions share a
    // colour, so a pixel found in a frame names the place it was copied from.
    return 0xFF000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8;
}

// Pixels go row by row, so (x, y) is at y * w + x; the index sums in the tests below count the
// same way.
std::vector<uint32_t> Image(int w, int h, uint32_t (*pixel)(int, int) = Coordinates) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y) * w + x] = pixel(x, y);
    return p;
}

// Building from a range keeps zero bytes, which image files contain and which would end a C string
// early.
std::string Bytes(const std::vector<uint8_t>& file) {
    return std::string(file.begin(), file.end());
}

// A 16 x 8 page picture at (8, 4) of a 32 x 16 PNG page, as sprite sPage and background bPage.
class RuntimeImages : public ::testing::Test {
protected:
    RuntimeImages() : device(32, 32) {
        const TexturePageEntryDef entry{.x = 8, .y = 4, .width = 16, .height = 8, .cropWidth = 16,
                                        .cropHeight = 8, .frameWidth = 16, .frameHeight = 8};
        // Both sprite frames and the background use the one entry 0, so a change made to it for
        // any of them would show in the others.
        game.Data() =
            GameDataBuilder()
                .Header({})
                .SpriteRecords({SpriteDef{.name = "sPage", .width = 16, .height = 8, .transparent = 1,
                                          .frames = {0, 0}}})
                .BackgroundRecords({BackgroundDef{.name = "bPage", .entry = 0}})
                .TexturePageEntries({entry})
                .TexturePages({TexturePageDef{.image = tarn::test::WritePngPixels(32, 16, Image(32, 16))}})
                .Build();
        // The pages need real pixels on the device, because duplicating a page asset reads its
        // picture back from there.
        game.MakePagesOnDevice();
        EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
    }
    // Tests replace hooks freely; this puts them back while the game and the device still exist,
    // as members are destroyed after this body.
    ~RuntimeImages() override { Sprite_Hooks() = savedHooks; }
    // Files go into the program folder, and the tests then load them by bare name.
    std::string Write(const std::string& name, const std::vector<uint8_t>& file) {
        return folders.program.Write(name, Bytes(file));
    }

    const SpriteHooks savedHooks = Sprite_Hooks();
    RunnerDevice device;
    LoadedGame game;
    GameFolders folders; // after the game, whose start forgets the folders
};

TEST_F(RuntimeImages, StripsOfEveryImageKind) {
    // Five frames of 103 / 5 = 20 columns use 100 of them, leaving columns 100 to 102 over.
    Write("strip.png", tarn::test::WritePngPixels(103, 4, Image(103, 4)));
    std::vector<uint8_t> samples(8 * 8 * 3, 200);
    Write("photo.jpg", tarn::test::WriteJpeg(8, 8, 3, samples, 90));
    Write("strip.gif", tarn::test::WriteGif({.screenWidth = 6, .screenHeight = 2, .width = 6, .height = 2,
                                              .colours = {255, 0, 0}, .indices = std::vector<uint8_t>(12, 0)}));
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadFromFile("strip.png", 5, true, false, false, false, 3, 2, true));
    EXPECT_EQ(sprite.frameCount, 5);
    EXPECT_EQ(sprite.width, 20) << "103 / 5: the last 3 columns are dropped";
    EXPECT_EQ(sprite.height, 4);
    EXPECT_EQ(sprite.xOrigin, 3);
    EXPECT_EQ(sprite.bboxMode, CSprite::kBoxAutomatic);
    EXPECT_TRUE(sprite.preload);
    ASSERT_EQ(sprite.BitmapCount(), 5);
    // Index 1 * 20 + 19 is column 19, row 1 of the frame. Frame 4 starts at source column 4 * 20 =
    // 80, so the pixel comes from (99, 1), the last column that is kept.
    EXPECT_EQ(sprite.Bitmap(4)->Pixels()[1 * 20 + 19], Coordinates(99, 1));
    EXPECT_GE(sprite.GetTexture(4), 0) << "run-time frames give their texture ids";
    // Frame numbers wrap here too: -1 of five frames is frame 4.
    EXPECT_EQ(sprite.GetTexture(-1), sprite.GetTexture(4));
    ASSERT_NE(sprite.FrameEntry(0), nullptr);
    EXPECT_TRUE(TexturePageEntry_IsKnown(sprite.FrameEntry(0))) << "its own entries draw";
    EXPECT_EQ(sprite.FrameEntry(0)->cropWidth, 20);

    // The same sprite is loaded again, so the size and flags checked next must replace those of
    // the PNG strip.
    ASSERT_TRUE(sprite.LoadFromFile("photo.jpg", 1, false, false, false, true, 0, 0, true)) << "by FF D8 FF";
    EXPECT_EQ(sprite.width, 8);
    EXPECT_FALSE(sprite.preciseCollision);
    ASSERT_TRUE(sprite.LoadFromFile("strip.gif", 2, false, false, false, true, 0, 0, true)) << "by GIF8";
    EXPECT_EQ(sprite.width, 3);
    EXPECT_EQ(sprite.height, 2);
}

TEST_F(RuntimeImages, FilesThatDoNotLoad) {
    Write("one.png", tarn::test::WritePngPixels(3, 1, Image(3, 1)));
    Write("not-an-image.png", {'n', 'o', 'p', 'e'});
    CSprite sprite;
    // A good load comes first, so that the failures after it have a 3 x 1 sprite to leave
    // untouched.
    ASSERT_TRUE(sprite.LoadFromFile("one.png", 1, false, false, false, true, 0, 0, true));
    EXPECT_FALSE(sprite.LoadFromFile("missing.png", 1, false, false, false, true, 0, 0, true));
    EXPECT_FALSE(sprite.LoadFromFile("not-an-image.png", 1, false, false, false, true, 0, 0, true));
    EXPECT_EQ(sprite.width, 3) << "a failed load changes nothing";
    EXPECT_EQ(sprite.frameCount, 1);

    // This failure differs from the two above: the file decodes, but 3 columns cannot give 5
    // frames, and the sprite ends up emptied, with no frames and a texture of -1.
    EXPECT_FALSE(sprite.LoadFromFile("one.png", 5, false, false, false, true, 0, 0, true))
        << "more frames than columns";
    // The whole text is compared, so it also shows that the missing and the undecodable sprite
    // files wrote nothing to the error console.
    EXPECT_EQ(game.console.error.Text(), "CSprite::LoadStrip :: Unable to load sprite data\n");
    EXPECT_EQ(sprite.frameCount, 0);
    EXPECT_EQ(sprite.GetTexture(0), -1);

    CBackground background;
    EXPECT_FALSE(background.LoadFromFile("missing.png", false, false, true, true));
    EXPECT_FALSE(background.LoadFromFile("not-an-image.png", false, false, true, true));
    // The text is searched, not compared whole, because the console also took the strip error
    // earlier in this test.
    EXPECT_NE(game.console.error.Text().find("Failed to decode background data in not-an-image.png\n"),
              std::string::npos);
    EXPECT_EQ(background.Texture(), -1);
    // A failed add gives -1. The counts below stay at 1, the data file's own asset, so the next
    // add that succeeds gets index 1.
    EXPECT_EQ(Sprite_Add("missing.png", {}), -1);
    EXPECT_EQ(Background_Add("not-an-image.png", {}), -1);
    EXPECT_EQ(Sprite_Count(), 1) << "no slot is left behind";
    EXPECT_EQ(Background_Count(), 1);
    // Three frames from three columns is the limit: each is 1 pixel wide. The name given to the
    // sprite ends in its index.
    EXPECT_EQ(Sprite_Add("one.png", {.frames = 3}), 1);
    EXPECT_STREQ(Sprite_Get(1)->name, "__newsprite1");
    EXPECT_EQ(Background_Add("one.png", {}), 1);
    EXPECT_EQ(Background_Get(1)->GetWidth(), 3);
}

TEST_F(RuntimeImages, SkeletonFilesAreTriedFirstWhateverTheirCase) {
    // The hook lambdas capture nothing, so the counters are static to be within their reach.
    // Statics outlive a run of the test, hence the reset of tried below and of made before it is
    // used.
    static int tried = 0;
    static int made = 0;
    tried = 0;
    Write("hero.JSON", {'{', '}'});
    // A null skeleton is not yet a failure: the load goes on to try the file as an image, and only
    // fails because "{}" is not one either.
    Sprite_Hooks().loadSkeletonFile = [](const char*) -> CSkeletonSprite* {
        ++tried;
        return nullptr;
    };
    CSprite sprite;
    EXPECT_FALSE(sprite.LoadFromFile("hero.JSON", 1, false, false, false, true, 0, 0, true))
        << "no skeleton, and no image either";
    EXPECT_EQ(tried, 1);
    // The skeleton is only a token, the address of an int. It may be stored and handed to the free
    // hook, but nothing may read a skeleton through it.
    Sprite_Hooks().loadSkeletonFile = [](const char*) { return reinterpret_cast<CSkeletonSprite*>(&made); };
    Sprite_Hooks().freeSkeleton = [](CSkeletonSprite*) { --made; };
    // One skeleton counts as alive. The free hook takes one off, so 0 after Destroy means freed
    // exactly once; a second call would give -1.
    made = 1;
    ASSERT_TRUE(sprite.LoadFromFile("hero.JSON", 1, false, false, false, true, 0, 0, true));
    EXPECT_EQ(sprite.kind, CSprite::kKindSkeleton);
    EXPECT_EQ(sprite.frameCount, CSprite::kSkeletonFrameCount);
    EXPECT_EQ(sprite.GetTexture(0), -1);
    sprite.Destroy();
    EXPECT_EQ(made, 0) << "the skeleton goes with the sprite";
    EXPECT_EQ(sprite.width, 1) << "a destroyed sprite is 1 x 1";
}

TEST_F(RuntimeImages, CopiesOfPageAssetsGetBitmapsOfTheirOwn) {
    const CSprite& original = *Sprite_Get(0);
    // The entry's address is kept from before the copy, to show later that the original still
    // points at it.
    const TexturePageEntry* pageEntry = original.FrameEntry(0);
    const int copy = Sprite_Duplicate(0);
    ASSERT_EQ(copy, 1);
    const CSprite& duplicate = *Sprite_Get(copy);
    // Both frames share one page entry, yet the copy holds a bitmap for each.
    ASSERT_EQ(duplicate.BitmapCount(), 2);
    EXPECT_EQ(duplicate.Bitmap(1)->Pixels()[0], Coordinates(8, 4)) << "read back from the page";
    // The last pixel of the 16 x 8 picture, column 15, row 7, lies on the page at (8 + 15, 4 + 7)
    // = (23, 11).
    EXPECT_EQ(duplicate.Bitmap(1)->Pixels()[7 * 16 + 15], Coordinates(23, 11));
    EXPECT_NE(duplicate.FrameEntry(0), pageEntry);
    EXPECT_EQ(original.FrameEntry(0), pageEntry) << "the data file's entries stay";
    EXPECT_EQ(pageEntry->x, 8);
    EXPECT_GE(duplicate.GetTexture(0), 0);

    const int background = Background_Duplicate(0);
    ASSERT_EQ(background, 1);
    ASSERT_NE(Background_Get(background)->Bitmap(), nullptr);
    EXPECT_EQ(Background_Get(background)->Bitmap()->Pixels()[0], Coordinates(8, 4));
    EXPECT_EQ(Background_Get(0)->Bitmap(), nullptr);
    // A background's GetTexture gives the address of its entry as an integer, where the sprite's
    // gives a texture id, so the two results must not be mixed.
    EXPECT_EQ(Background_Get(background)->GetTexture(),
              reinterpret_cast<intptr_t>(Background_Get(background)->Entry()))
        << "a run-time background answers with its own entry";
}

TEST_F(RuntimeImages, MergesAddedFramesAndAlpha) {
    CSprite wide, square;
    square.CreateFromBitmap(*MakeBitmap(32, 32, Coordinates), false, false, false, true, 0, 0, true);
    wide.CreateFromBitmap(*MakeBitmap(64, 16, Coordinates), false, false, false, true, 0, 0, true);
    square.Merge(wide);
    ASSERT_EQ(square.frameCount, 2);
    EXPECT_EQ(square.Bitmap(1)->GetWidth(), 32);
    EXPECT_EQ(square.Bitmap(1)->GetHeight(), 32) << "each appended frame takes the sprite's size";
    // The 64 x 16 picture is resampled to 32 x 32. Pixel (31, 31) reads source column 31 * 2 = 62
    // and row 31 / 2 = 15, with no blending of neighbours.
    EXPECT_EQ(square.Bitmap(1)->Pixels()[31 * 32 + 31], Coordinates(62, 15));
    EXPECT_EQ(square.FrameEntry(1)->cropWidth, 32);

    CSprite* pages = Sprite_Get(0);
    // The sprite still draws from its page here. Its two frames have to become bitmaps before a
    // third can join them, and the 4 x 4 picture is stretched to the sprite's 16 x 8.
    pages->AddBitmapFrame(*MakeBitmap(4, 4, Coordinates), false, false, true);
    EXPECT_EQ(pages->frameCount, 3) << "the page frames became bitmaps first";
    EXPECT_EQ(pages->Bitmap(0)->Pixels()[0], Coordinates(8, 4));
    EXPECT_EQ(pages->Bitmap(2)->GetWidth(), 16);
    EXPECT_FALSE(pages->OnPages());

    tarn::test::ErrorCapture errors;
    CSprite empty;
    // A sprite without frames has nothing to append to, so the merge raises an error.
    empty.Merge(wide);
    EXPECT_EQ(errors.LastMessage(), "sprite_merge() requires the destination sprite to have been duplicated");
    CSprite faded;
    faded.CreateFromBitmap(*MakeBitmap(2, 1, [](int, int) { return 0xFFFFFFFFu; }), false, false, false, true, 0,
                           0, true);
    CSprite shade;
    shade.CreateFromBitmap(*MakeBitmap(2, 1, [](int x, int) { return x ? 0xFF303030u : 0xFF000000u; }), false,
                           false, false, true, 0, 0, true);
    // The new alpha comes from the shade's colour, not from its alpha, which is 0xFF in both
    // pixels: black gives 0 and the grey 0x303030 gives 0x30.
    faded.SetAlphaFromSprite(shade);
    EXPECT_EQ(faded.Bitmap(0)->Pixels()[0] >> 24, 0u);
    EXPECT_EQ(faded.Bitmap(0)->Pixels()[1] >> 24, 0x30u);
    // Still one error, the one from the merge, so setting the alpha raised none.
    EXPECT_EQ(errors.Count(), 1);
}

} // namespace
