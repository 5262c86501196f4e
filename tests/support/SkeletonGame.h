// The test skeleton (SkeletonFiles) as a kind-2 sprite record, and a loaded game holding it: sprite
// 0 "hero" is the skeleton, from its scrambled texts and a 64 x 32 page image; sprite 1 "box" a
// bitmap sprite without frames. A device is open for the page texture.
#pragma once

#include <vector>

#include "Builder/GameDataBuilder.h"
#include "support/LoadedGame.h"
#include "support/RunnerDevice.h"

class CSprite;
struct CSkeletonSprite;

namespace tarn::test {

// The block of the test skeleton; its page is solid red.
SkeletonBlockDef SkeletonHeroBlock();

class SkeletonGame {
public:
    SkeletonGame();
    ~SkeletonGame();
    SkeletonGame(const SkeletonGame&) = delete;
    SkeletonGame& operator=(const SkeletonGame&) = delete;

    // Loads a game whose sprite 0 is this block (sprite 1 the bitmap); the sprite.
    CSprite* Load(const SkeletonBlockDef& block);
    CSprite& HeroSprite();
    CSkeletonSprite& Hero();

    RunnerDevice device;
    LoadedGame game;
};

} // namespace tarn::test
