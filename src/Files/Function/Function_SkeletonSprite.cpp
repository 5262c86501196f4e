// The skeleton builtins of a sprite: its draws posed by frame or time, a copy of an instance's pose,
// the collision outlines, and its animation, skin and slot lists. A sprite that is missing or not a
// skeleton draws nothing; the lists report it.
#include <iterator>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Function/Function_Skeleton.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
// The skeleton of the sprite index, or none.
const CSkeletonSprite* SkeletonSprite(int index) {
    const CSprite* sprite = Sprite_Get(index);
    return sprite && sprite->kind == CSprite::kKindSkeleton && sprite->skeleton ? sprite->skeleton : nullptr;
}

// The list builtins: "<name>: Sprite is not a Skeleton" for a sprite that is not one, the data
// structure message for an index that names no list; -1.
template <void (CSkeletonSprite::*Append)(int) const>
void AppendToList(ScriptValue& result, ScriptValue* args, const char* notSkeleton) {
    result = MakeReal(-1);
    const CSkeletonSprite* skeleton = SkeletonSprite(GetArgInt32(args, 0));
    if (!skeleton) {
        ShowRuntimeError(notSkeleton, false);
        return;
    }
    const int list = GetArgInt32(args, 1);
    if (DS_Lists().Valid(list)) (skeleton->*Append)(list);
}

GRAPHICS_BUILTIN(F_SkeletonAnimationList) {
    AppendToList<&CSkeletonSprite::AnimationList>(result, args, "skeleton_animation_list: Sprite is not a Skeleton");
}
GRAPHICS_BUILTIN(F_SkeletonSkinList) {
    AppendToList<&CSkeletonSprite::SkinList>(result, args, "skeleton_skin_list: Sprite is not a Skeleton");
}
GRAPHICS_BUILTIN(F_SkeletonSlotData) {
    AppendToList<&CSkeletonSprite::SlotData>(result, args, "skeleton_slot_map: Sprite is not a Skeleton");
}

constexpr BuiltinRow kSkeletonSpriteRows[] = {
    {"skeleton_animation_list", F_SkeletonAnimationList, 2, true},
    {"skeleton_skin_list", F_SkeletonSkinList, 2, true},
    {"skeleton_slot_data", F_SkeletonSlotData, 2, true},
};
} // namespace

void Skeleton_AddSpriteFunctions() {
    Function_AddRows(kSkeletonSpriteRows);
}
