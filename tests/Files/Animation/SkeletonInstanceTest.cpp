// Posed instances of skeleton sprites in a running game: the pose an instance makes on first use
// and loses with its sprite, copies of poses, the draws by names, time, source and collision
// outlines, attachments made from sprites, the animation events of the real step and the collision
// tests against the bounding polygons.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/EventGame.h"
#include "support/GameFolders.h"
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
} // namespace
