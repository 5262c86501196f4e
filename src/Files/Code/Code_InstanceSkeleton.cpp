// The instance's own pose of its skeleton sprite.
#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/MemoryManager.h"

CSkeletonInstance* CInstance::GetSkeletonInstance() {
    // The sprite is not checked again: SetSpriteIndex drops the pose when the index changes.
    if (skeleton) return skeleton;
    const CSprite* sprite = Sprite_Get(spriteIndex);
    if (!sprite || sprite->kind != CSprite::kKindSkeleton || !sprite->skeleton || !sprite->skeleton->IsValid())
        return nullptr;
    skeleton = MemNew<CSkeletonInstance>(*sprite->skeleton);
    skeleton->owner = this;
    return skeleton;
}

void CInstance::FreeSkeletonInstance() {
    // The member is cleared before the delete, so code run by the pose's destructor cannot reach a
    // half-destroyed pose through the instance.
    CSkeletonInstance* pose = skeleton;
    skeleton = nullptr;
    if (pose) MemDelete(pose);
}
