// Skeleton sprites plugged into the sprite: the record and ".json" file loaders, the free and the
// frame draw.
#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Hooks.h"
#include "Platform/MemoryManager.h"

namespace {
CSkeletonSprite* LoadFile(const char* path) {
    MemPtr<CSkeletonSprite> made = MakeMem<CSkeletonSprite>();
    if (!made->LoadFromFile(path)) return nullptr;
    return made.release();
}

// The poses made over the skeleton go first: they read its data.
void Free(CSkeletonSprite* skeleton) {
    for (CInstance* instance : Instance_IdMap())
        if (instance->skeleton && &instance->skeleton->Sprite() == skeleton) instance->FreeSkeletonInstance();
    MemDelete(skeleton);
}

void Draw(const CSprite& sprite, int frame, float x, float y, float xScale, float yScale, float angle,
          uint32_t colour, float alpha) {
    if (sprite.skeleton) sprite.skeleton->DrawForInstance({frame, x, y, xScale, yScale, angle}, colour, alpha);
}
} // namespace

void Skeleton_InstallHooks(SpriteHooks& hooks) {
    hooks.loadSkeletonData = Skeleton_LoadRecord;
    hooks.loadSkeletonFile = LoadFile;
    hooks.freeSkeleton = Free;
    hooks.drawSkeleton = Draw;
}
