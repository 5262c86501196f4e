// Skeleton sprites from a ".json" and ".atlas" pair through the sprite table: the console lines of
// a load and the refusals, posing by frame numbers (a tenth of a 10-frame animation per frame, the
// wrap to the start, an identical pose that does not advance), tips placed and flipped, tracks and
// skins, and the regions and mesh drawn in place and tinted.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/GameFolders.h"
#include "support/LoadedGame.h"
#include "support/OffscreenDevice.h"
#include "support/RunnerDevice.h"
#include "support/SkeletonFiles.h"

namespace {
using namespace tarn::test;

// Fixture that loads a small game, writes the skeleton files into its program folder and adds the
// sprite by file name. The 64 by 64 device bounds the pixels the drawing test can read.
class SkeletonSprites : public ::testing::Test {
protected:
    SkeletonSprites() : device(64, 64) {
        game.Data() = GameDataBuilder().Header({}).Build();
        EXPECT_TRUE(game.BothPasses());
        WriteSkeletonFiles(folders.program);
    }
    // The y direction is static and outlives the test, so it is put back for whichever test runs
    // next.
    ~SkeletonSprites() override { spine::Skeleton::SetYDown(false); }

    const CSkeletonSprite& Hero() {
        const int index = Sprite_Add("hero.json", {});
        // EXPECT is used because gtest's ASSERT macros return without a value and so need a void
        // function.
        EXPECT_GE(index, 0) << game.console.error.Text();
        sprite = Sprite_Get(index);
        return *sprite->skeleton;
    }
    // A bone points along its own x axis, so its tip is the local point (length, 0) carried into
    // world space.
    static std::pair<float, float> Tip(const CSkeletonInstance& pose, int bone) {
        const spine::Bone& b = pose.Skeleton().bones[static_cast<size_t>(bone)];
        float x, y;
        b.LocalToWorld(b.data->length, 0, x, y);
        return {x, y};
    }

    RunnerDevice device;
    LoadedGame game;
    GameFolders folders;
    CSprite* sprite = nullptr;
};

TEST_F(SkeletonSprites, LoadsThroughTheSpriteTableWithItsConsoleLines) {
    const CSkeletonSprite& hero = Hero();
    ASSERT_TRUE(hero.IsValid());
    EXPECT_EQ(sprite->kind, CSprite::kKindSkeleton);
    EXPECT_EQ(game.console.error.Text(), "First region name: body, x: 0, y: 0\n"
                                         "First page name: page.png, size: 64, 32\n"
                                         "Default skin name: default\n");
    EXPECT_GE(hero.atlas->pages[0].texture, 0) << "the page image beside the atlas";

    game.console.error.Clear();
    // This pair has a good atlas, so the JSON cut to 100 characters is what fails. The "lonely"
    // pair is the reverse: whole JSON and no atlas.
    folders.program.Write("broken.atlas", SkeletonAtlasText());
    folders.program.Write("broken.json", SkeletonJsonText().substr(0, 100));
    folders.program.Write("lonely.json", SkeletonJsonText());
    EXPECT_EQ(Sprite_Add("broken.json", {}), -1);
    EXPECT_NE(game.console.error.Text().find("Error: the skeleton is not valid JSON\n"), std::string::npos)
        << game.console.error.Text();
    EXPECT_EQ(Sprite_Add("lonely.json", {}), -1) << "no atlas beside it";
}

TEST_F(SkeletonSprites, FramesAdvanceByTheirShareOfTheAnimation) {
    const CSkeletonSprite& hero = Hero();
    CSkeletonInstance pose(hero);
    EXPECT_EQ(pose.GetAnimation(0), "walk") << "the first animation";
    EXPECT_EQ(pose.GetFrameCount(0), 30) << "1 s at 30 frames a second without a room";
    auto time = [&] { return pose.State().Track(0)->time; };
    struct Step {
        int frame;
        float time;
    };
    // Time moves by the difference in frame numbers over 30: from 2 to 29 adds 27/30. From 29 back
    // to 0 counts as one step forward, giving 30/30 = 1. The track time is not wrapped, so the
    // next frame reads 31/30 and not 1/30.
    const Step steps[] = {{0, 0}, {1, 1 / 30.0f}, {2, 2 / 30.0f}, {2, 2 / 30.0f} /* the same pose */, {29, 29 / 30.0f},
                          {0, 1} /* the wrap is one frame forward */, {1, 31 / 30.0f}};
    for (const Step& s : steps) {
        pose.Update({s.frame, 0, 0, 1, 1, 0});
        EXPECT_NEAR(time(), s.time, 1e-5) << s.frame;
    }
    // The x of 4 makes this a different pose with the same frame number, so it is posed again with
    // a time step of zero.
    pose.Update({1, 4, 0, 1, 1, 0});
    EXPECT_NEAR(time(), 31 / 30.0f, 1e-5) << "a move alone poses again without advancing";
    EXPECT_EQ(pose.Frame(), 1);
    // The animation has 30 frames, so 45 becomes 45 - 30 = 15.
    pose.SetAnimationFrame(0, 45);
    EXPECT_NEAR(pose.GetAnimationFrame(0), 15, 1e-4) << "frames wrap at the animation's length";
}

TEST_F(SkeletonSprites, TipsArePlacedScaledAndFlipped) {
    CSkeletonInstance pose(Hero());
    // Set before any Update, since the expected y values have up as smaller y.
    spine::Skeleton::SetYDown(true);
    struct Case {
        float xScale;
        std::pair<float, float> arm;
    };
    // Root at (5, 0) from the position; the arm 10 above it, pointing up 10 more; the root's scale
    // doubles what hangs from it, not its own place.
    const Case cases[] = {{1, {105, 30}}, {-1, {95, 30}}, {2, {105, 10}}};
    // At scale 1 the tip is at 50 - 10 - 10 = 30. At scale 2 the arm starts at 50 - 20 = 30 and is
    // 20 long, ending at 10, while x stays 105 because the root's own offset is not scaled.
    for (const Case& c : cases) {
        // The flip is horizontal only: a negative xScale goes with a y scale of 1, so the arm
        // still points up.
        pose.Update({0, 100, 50, c.xScale, c.xScale < 0 ? 1 : c.xScale, 0});
        // Bone 1 is the arm.
        const auto tip = Tip(pose, 1);
        EXPECT_NEAR(tip.first, c.arm.first, 1e-4) << c.xScale;
        EXPECT_NEAR(tip.second, c.arm.second, 1e-4) << c.xScale;
    }
}

TEST_F(SkeletonSprites, TracksSkinsAndAttachments) {
    CSkeletonInstance pose(Hero());
    pose.SetAnimationExt("wave", 1);
    EXPECT_EQ(pose.GetAnimation(1), "wave");
    EXPECT_EQ(pose.GetAnimation(0), "walk") << "track 1 leaves track 0 alone";
    pose.ClearTrack(1);
    EXPECT_EQ(pose.GetAnimation(1), "");
    EXPECT_FLOAT_EQ(pose.GetAnimationDuration("wave"), 0.5f);
    // Half a second at 30 frames a second is 15 frames.
    EXPECT_EQ(pose.GetAnimationFrames("wave"), 15);
    // Drops the lines written by the load, so the comparison below sees only the warning.
    game.console.error.Clear();
    EXPECT_EQ(pose.GetAnimationFrames("run"), 0);
    EXPECT_EQ(game.console.error.Text(), "WARNING: Could not find animation \"run\"\n");

    EXPECT_EQ(pose.GetSkin(), "default");
    const std::string red = "red", none = "blue";
    // Names are passed by pointer so that null can mean "back to the default skin", which differs
    // from an unknown name, which is ignored.
    pose.SetSkin(&red);
    EXPECT_EQ(pose.GetSkin(), "red");
    // The skin change must reach the slot itself: the same body slot now shows the red skin's
    // region.
    EXPECT_EQ(pose.Skeleton().slots[0].attachment->region->name, "redbody");
    pose.SetSkin(&none);
    EXPECT_EQ(pose.GetSkin(), "red") << "an unknown skin changes nothing";
    pose.SetSkin(nullptr);
    EXPECT_EQ(pose.GetSkin(), "default");

    EXPECT_EQ(pose.GetAttachment("arm"), "arm");
    // Null empties the slot, and the name then reads back as an empty string.
    pose.SetAttachment("arm", nullptr);
    EXPECT_EQ(pose.GetAttachment("arm"), "");
    const std::string arm = "arm", ghost = "ghost";
    pose.SetAttachment("arm", &ghost);
    EXPECT_EQ(pose.GetAttachment("arm"), "") << "no attachment of that name";
    pose.SetAttachment("arm", &arm);
    EXPECT_EQ(pose.GetAttachment("arm"), "arm");
}

TEST_F(SkeletonSprites, RegionsAndMeshesDrawInPlaceAndTinted) {
    ASSERT_TRUE(device.Ok());
    Hero();
    // With blending off, a pixel holds the drawn colour itself and not a mix with the black behind
    // it.
    device.Blend(false);
    device.Clear(0xFF000000);
    // The body region about the root at (37, 32); the arm mesh along the arm, up from (37, 22).
    SpriteDraw(*sprite, 0, 32, 32, 1, 1, 0, 0x7F7F7F, 1);
    // Both samples lie on the column of the root, 32 + 5 = 37. The body is read 4 below the root,
    // and the arm 8 above its start at 22, inside its length of 10.
    const uint32_t body = device.Read(37, 36, 1, 1)[0], arm = device.Read(37, 14, 1, 1)[0];
    // The tint scales each channel by 127/255, so a full 255 becomes 127. The body keeps only red
    // (bits 16 to 23) and the arm green (bits 8 to 15), so a swapped region or channel would show.
    EXPECT_NEAR(static_cast<int>((body >> 16) & 0xFF), 127, 1) << std::hex << body;
    EXPECT_LE(body & 0xFFFF, 1u);
    EXPECT_NEAR(static_cast<int>((arm >> 8) & 0xFF), 127, 1) << std::hex << arm;
    EXPECT_LE((arm >> 16) & 0xFF, 1u);
    // A pixel away from the skeleton must keep the cleared black; the mask leaves alpha out.
    EXPECT_EQ(device.Read(60, 60, 1, 1)[0] & 0xFFFFFF, 0u);
}
} // namespace
