/*
 * Loads a game built in memory around a skeleton sprite. The constructor loads the standard block;
 * a test may call Load again with its own, and the accessors look sprite 0 up afresh on each call.
 */
#include "support/SkeletonGame.h"

#include <gtest/gtest.h>

#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Shim/Spine/Spine_Skeleton.h"
#include "support/ImageFiles.h"
#include "support/SkeletonFiles.h"

namespace tarn::test {

SkeletonBlockDef SkeletonHeroBlock() {
    return {.json = SkeletonJsonText(),
            .atlas = SkeletonAtlasText(),
            .image = WritePngPixels(64, 32, std::vector<uint32_t>(64 * 32, 0xFFFF0000)),
            .pageWidth = 64,
            .pageHeight = 32};
}

SkeletonGame::SkeletonGame() : device(64, 64) {
    Load(SkeletonHeroBlock());
}

SkeletonGame::~SkeletonGame() {
    // The axis direction belongs to the class rather than to this game, so it is put back for the
    // tests that follow.
    spine::Skeleton::SetYDown(false);
}

CSprite* SkeletonGame::Load(const SkeletonBlockDef& block) {
    // Record order sets the sprite indices: hero is 0, box is 1.
    game.Data() = GameDataBuilder()
                      .Header({})
                      .SpriteRecords({SpriteDef{.name = "hero", .extended = true, .kind = 2,
                                                .kindData = SkeletonBlock(block)},
                                      SpriteDef{.name = "box", .precise = 0}})
                      .Build();
    EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
    return Sprite_Get(0);
}

CSprite& SkeletonGame::HeroSprite() {
    return *Sprite_Get(0);
}

CSkeletonSprite& SkeletonGame::Hero() {
    // Sprite 0 must have loaded as a skeleton, since the pointer is followed unchecked.
    return *HeroSprite().skeleton;
}

} // namespace tarn::test
