// Posed instances of skeleton sprites in a running game: the pose an instance makes on first use
// and loses with its sprite, copies of poses, the draws by names, time, source and collision
// outlines, attachments made from sprites, the animation events of the real step and the collision
// tests against the bounding polygons.
#include <gtest/gtest.h>

#include <functional>

#include "Builder/GameDataBuilder.h"
#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/EventGame.h"
#include "support/GameFolders.h"
#include "support/ImageFiles.h"
#include "support/RunnerDevice.h"
#include "support/SkeletonFiles.h"

namespace {
using namespace tarn::test;

class SkeletonInstances : public ::testing::Test {
protected:
    SkeletonInstances() : device(64, 64) {
        game.Load(GameDataBuilder().Header({}).Objects({ObjectDef{.name = "oHero"}}).Build());
        WriteSkeletonFiles(folders.program);
        hero = Sprite_Add("hero.json", {});
        EXPECT_GE(hero, 0) << game.Game().console.error.Text();
    }
    ~SkeletonInstances() override { spine::Skeleton::SetYDown(false); }

    CInstance* Spawn(float x = 0, float y = 0) {
        CInstance* instance = game.World().Spawn(0);
        instance->x = x, instance->y = y;
        instance->SetSpriteIndex(hero);
        return instance;
    }
    const CSkeletonSprite& Hero() const { return *Sprite_Get(hero)->skeleton; }
    // An 8 x 8 magenta sprite from an image file.
    const CSprite& Patch() {
        const std::vector<uint8_t> png = WritePngPixels(8, 8, std::vector<uint32_t>(64, 0xFFFF00FF));
        folders.program.Write("patch.png", std::string(png.begin(), png.end()));
        return *Sprite_Get(Sprite_Add("patch.png", {}));
    }
    // What a draw at (32, 32) shows where the body region lies (the root, at (37, 32)) and where the
    // arm mesh lies: 'R' red, 'B' blue, 'M' magenta, 'G' green, '-' nothing.
    std::string Drawn(const std::function<void()>& draw) {
        device.Blend(false);
        device.Clear(0xFF000000);
        draw();
        std::string seen;
        for (const uint32_t p : {device.Read(37, 32, 1, 1)[0], device.Read(37, 14, 1, 1)[0]}) {
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            seen += r > 200 && b > 200 ? 'M' : r > 200 ? 'R' : b > 200 ? 'B' : g > 200 ? 'G' : r + g + b < 8 ? '-' : '?';
        }
        return seen;
    }

    RunnerDevice device;
    EventGame game;
    GameFolders folders;
    int hero = -1;
};

TEST_F(SkeletonInstances, APoseIsMadeOnFirstUseAndGoesWithTheSprite) {
    CInstance* instance = Spawn();
    CSkeletonInstance* pose = instance->GetSkeletonInstance();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(instance->GetSkeletonInstance(), pose) << "made once";
    EXPECT_EQ(pose->owner, instance);
    EXPECT_EQ(&pose->Sprite(), &Hero());

    instance->SetSpriteIndex(hero);
    EXPECT_EQ(instance->skeleton, pose) << "the same sprite keeps its pose";
    const int plain = Sprite_New();
    instance->SetSpriteIndex(plain);
    EXPECT_EQ(instance->skeleton, nullptr) << "a new sprite frees it";
    EXPECT_EQ(instance->GetSkeletonInstance(), nullptr) << "a sprite that is not a skeleton has none";

    instance->SetSpriteIndex(hero);
    ASSERT_NE(instance->GetSkeletonInstance(), nullptr);
    CInstance* other = Spawn();
    instance->CopyFrom(*other, false);
    EXPECT_EQ(instance->skeleton, nullptr) << "copied over";

    ASSERT_NE(other->GetSkeletonInstance(), nullptr);
    Sprite_Delete(hero);
    EXPECT_EQ(other->skeleton, nullptr) << "the sprite's skeleton went, and the poses over it first";
}

TEST_F(SkeletonInstances, ACopyIsPosedLikeItsSource) {
    spine::Skeleton::SetYDown(true);
    CSkeletonInstance source(Hero());
    const std::string wave = "wave", red = "red";
    source.SetAnimation(&wave);
    source.SetSkin(&red);
    source.SetAttachment("arm", nullptr);
    source.SetMix("walk", "wave", 0.25f);
    source.drawCollision = true;
    source.Update({7, 100, 50, -2, 1, 30});

    CSkeletonInstance copy(Hero());
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetAnimation(0), "wave");
    EXPECT_EQ(copy.GetSkin(), "red");
    EXPECT_EQ(copy.GetAttachment("arm"), "arm") << "an empty source slot leaves the setup attachment";
    EXPECT_EQ(copy.Skeleton().slots[0].attachment->region->name, "redbody");
    EXPECT_FLOAT_EQ(copy.State().StateData().GetMix(Hero().data->FindAnimation("walk"), Hero().data->FindAnimation("wave")), 0.25f);
    EXPECT_TRUE(copy.drawCollision);
    EXPECT_EQ(copy.Frame(), 7);
    EXPECT_NEAR(copy.State().Track(0)->time, source.State().Track(0)->time, 1e-6);
    ASSERT_EQ(copy.Skeleton().bones.size(), source.Skeleton().bones.size());
    for (size_t i = 0; i < copy.Skeleton().bones.size(); ++i) {
        EXPECT_NEAR(copy.Skeleton().bones[i].worldX, source.Skeleton().bones[i].worldX, 1e-4) << i;
        EXPECT_NEAR(copy.Skeleton().bones[i].worldY, source.Skeleton().bones[i].worldY, 1e-4) << i;
    }
}
TEST_F(SkeletonInstances, DrawsByNamesTimeAndSource) {
    ASSERT_TRUE(device.Ok());
    const CSkeletonSprite& sprite = Hero();
    const std::string walk = "walk", red = "red", still = "still";
    const SkeletonPose at{0, 32, 32, 1, 1, 0};
    CSkeletonInstance emptied(sprite);
    emptied.SetAttachment("body", nullptr);
    CSkeletonInstance patched(sprite);
    const std::string patch = "patch";
    ASSERT_TRUE(patched.AttachSprite(patch, Patch(), 0, 0, 0, 1, 1, 0));
    patched.SetAttachment("body", &patch);
    struct Case {
        const char* what;
        std::function<void()> draw;
        std::string seen;
    };
    const Case cases[] = {
        {"first animation, default skin", [&] { sprite.Draw(nullptr, nullptr, at, 0xFFFFFF, 1, nullptr); }, "RG"},
        {"by names", [&] { sprite.Draw(&walk, &red, at, 0xFFFFFF, 1, nullptr); }, "BG"},
        {"at 0.5 s the body is hidden, the arm turned away", [&] { sprite.DrawTime(&walk, nullptr, 0.5f, at, 0xFFFFFF, 1); }, "--"},
        {"no length: frame 0", [&] { sprite.DrawTime(&still, nullptr, 3, at, 0xFFFFFF, 1); }, "RG"},
        {"the source's emptied slot", [&] { sprite.DrawInstance(emptied, nullptr, nullptr, at, 0xFFFFFF, 1); }, "-G"},
        {"the source's sprite attachment", [&] { sprite.DrawInstance(patched, nullptr, nullptr, at, 0xFFFFFF, 1); }, "MG"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drawn(c.draw), c.seen) << c.what;
}

TEST_F(SkeletonInstances, ADrawWithAnInstanceUsesItsOwnPose) {
    ASSERT_TRUE(device.Ok());
    CInstance* instance = Spawn();
    const std::string red = "red";
    EXPECT_EQ(Drawn([&] { Hero().Draw(nullptr, &red, {0, 32, 32, 1, 1, 0}, 0xFFFFFF, 1, instance); }), "BG");
    ASSERT_NE(instance->skeleton, nullptr);
    EXPECT_EQ(instance->skeleton->GetSkin(), "red") << "the names went to the instance's pose";
}

TEST_F(SkeletonInstances, AttachmentsFromSprites) {
    CSkeletonInstance pose(Hero());
    const int empty = Sprite_New();
    EXPECT_FALSE(pose.AttachSprite("none", *Sprite_Get(empty), 3, 0, 0, 1, 1, 0));
    EXPECT_EQ(game.Game().console.output.Text(),
              "ERROR: Sprite '" + std::string(Sprite_GetName(empty)) + "' is not valid for use as an attachment\n");
    EXPECT_FALSE(pose.FindAttachment("body", "none")) << "nothing made";

    ASSERT_TRUE(pose.AttachSprite("patch", Patch(), 5, 4, 2, 2, 1, 30)) << "frame 5 of 1 is frame 0";
    struct Case {
        const char* slot;
        const char* name;
        bool found;
    };
    const Case cases[] = {{"body", "patch", true}, {"arm", "patch", true}, {"body", "body", true},
                          {"arm", "body", false}, {"body", "redbody", false}, {"ghost", "body", false}};
    for (const Case& c : cases)
        EXPECT_EQ(pose.FindAttachment(c.slot, c.name), c.found) << c.slot << " " << c.name;
    const std::string patch = "patch";
    pose.SetAttachment("arm", &patch, true);
    EXPECT_EQ(pose.GetAttachment("arm"), "patch");
    const spine::Attachment* a = pose.Skeleton().slots[1].attachment;
    EXPECT_FLOAT_EQ(a->width, 8);
    EXPECT_FLOAT_EQ(a->x, 4);
    EXPECT_FLOAT_EQ(a->scaleX, 2);
    EXPECT_FLOAT_EQ(a->rotation, 30);
    pose.SetAttachment("arm", nullptr);
    const std::string body = "body";
    pose.SetAttachment("arm", &body, true);
    EXPECT_EQ(pose.GetAttachment("arm"), "") << "extras only: a skin's name is not looked for";
}
} // namespace
