// The skeleton builtins of a sprite: its draws posed by frame or time, a copy of an instance's pose,
// the collision outlines, and its animation, skin and slot lists. A sprite that is missing or not a
// skeleton draws nothing; the lists report it.
#include <iterator>
#include <string>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Function/Function_Skeleton.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_Data_Structures.h"

using namespace builtin_args;

namespace {
// The skeleton of the sprite index, or none.
const CSkeletonSprite* SkeletonSprite(int index) {
    const CSprite* sprite = Sprite_Get(index);
    return sprite && sprite->kind == CSprite::kKindSkeleton && sprite->skeleton ? sprite->skeleton : nullptr;
}

// The frame and placement from `at` on: x, y, x scale, y scale, angle.
SkeletonPose PoseArguments(ScriptValue* args, int frame, int at) {
    return {frame, F(args, at), F(args, at + 1), F(args, at + 2),
            F(args, at + 3), F(args, at + 4)};
}

// sprite, animation, skin, frame, x, y, x scale, y scale, angle, colour, alpha.
GRAPHICS_BUILTIN(F_DrawSkeleton) {
    result = MakeReal(-1);
    const CSkeletonSprite* skeleton = SkeletonSprite(I(args, 0));
    const SkeletonName animation(args, 1), skin(args, 2);
    const SkeletonPose at = PoseArguments(args, I(args, 3), 4);
    if (skeleton)
        skeleton->Draw(animation.Get(), skin.Get(), at, C(args, 9), F(args, 10), self);
}

// The same with a time in seconds in place of the frame.
GRAPHICS_BUILTIN(F_DrawSkeletonTime) {
    result = MakeReal(-1);
    const CSkeletonSprite* skeleton = SkeletonSprite(I(args, 0));
    const SkeletonName animation(args, 1), skin(args, 2);
    const float seconds = F(args, 3);
    const SkeletonPose at = PoseArguments(args, 0, 4);
    if (skeleton)
        skeleton->DrawTime(animation.Get(), skin.Get(), seconds, at, C(args, 9), F(args, 10));
}

// sprite, animation, frame, x, y, x scale, y scale, angle, colour (outlines take the draw colour).
GRAPHICS_BUILTIN(F_DrawSkeletonCollision) {
    result = MakeReal(-1);
    const CSkeletonSprite* skeleton = SkeletonSprite(I(args, 0));
    const SkeletonName animation(args, 1);
    const SkeletonPose at = PoseArguments(args, I(args, 2), 3);
    if (skeleton) skeleton->DrawCollision(animation.Get(), at);
}

// instance id, animation, skin, frame, x, y, x scale, y scale, angle, colour, alpha: a copy of the
// instance's pose drawn there.
GRAPHICS_BUILTIN(F_DrawSkeletonInstance) {
    result = MakeReal(-1);
    const int id = I(args, 0);
    const SkeletonName animation(args, 1), skin(args, 2);
    const SkeletonPose at = PoseArguments(args, static_cast<int>(F(args, 3)), 4);
    const uint32_t colour = C(args, 9);
    const float alpha = F(args, 10);
    CInstance* instance = Instance_Find(id);
    if (!instance) {
        ErrorConsole->Output("skeleton_draw_instance: could not find specified instance %d\n", id);
        return;
    }
    const CSkeletonInstance* pose = instance->GetSkeletonInstance();
    if (!pose) {
        ErrorConsole->Output("skeleton_draw_instance: specified instance %d does not have skeleton data\n", id);
        return;
    }
    pose->Sprite().DrawInstance(*pose, animation.Get(), skin.Get(), at, colour, alpha);
}

// The list builtins: "<name>: Sprite is not a Skeleton" for a sprite that is not one, the data
// structure message for an index that names no list; -1.
template <void (CSkeletonSprite::*Append)(int) const>
void AppendToList(ScriptValue& result, ScriptValue* args, const char* notSkeleton) {
    result = MakeReal(-1);
    const CSkeletonSprite* skeleton = SkeletonSprite(I(args, 0));
    if (!skeleton) {
        ShowRuntimeError(notSkeleton, false);
        return;
    }
    const int list = I(args, 1);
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
    {"draw_skeleton", F_DrawSkeleton, 11, true},
    {"draw_skeleton_time", F_DrawSkeletonTime, 11, true},
    {"draw_skeleton_collision", F_DrawSkeletonCollision, 9, true},
    {"draw_skeleton_instance", F_DrawSkeletonInstance, 11, true},
    {"skeleton_animation_list", F_SkeletonAnimationList, 2, true},
    {"skeleton_skin_list", F_SkeletonSkinList, 2, true},
    {"skeleton_slot_data", F_SkeletonSlotData, 2, true},
};
static_assert(std::size(kSkeletonSpriteRows) == 7);
} // namespace

void Skeleton_AddSpriteFunctions() {
    Function_AddRows(kSkeletonSpriteRows);
}
