// The skeleton builtins of the calling instance's own pose: tracks and frames, mixes, skins,
// attachments, the collision outline flag, bones through ds_maps and the bounding polygons. Each
// answers its value for "no skeleton" (0, -1 or "") when self has no skeleton sprite.
#include <iterator>
#include <string>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Function/Function_Skeleton.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
// A string argument as a name; none for a string without text.
struct Name {
    Name(const ScriptValue* args, int n) : text(args, n) {
        if (text.Get()) value = text.Get();
    }
    const std::string* Get() const { return text.Get() ? &value : nullptr; }
    const std::string& operator*() const { return value; }

    ArgumentText text;
    std::string value;
};

// Runs `use` on self's pose; the result is `missing` when there is none, else what `use` answers
// (a real, or a string for texts).
template <typename Use>
void WithPose(ScriptValue& result, CInstance* self, double missing, Use use) {
    CSkeletonInstance* pose = Skeleton_OfInstance(self);
    if (!pose) {
        result = MakeReal(missing);
        return;
    }
    using Answer = std::invoke_result_t<Use, CSkeletonInstance&>;
    if constexpr (std::is_same_v<Answer, std::string>)
        result = MakeString(use(*pose).c_str());
    else
        result = MakeReal(static_cast<double>(use(*pose)));
}
// A name getter: "" without a pose.
template <typename Use>
void NameOfPose(ScriptValue& result, CInstance* self, Use use) {
    CSkeletonInstance* pose = Skeleton_OfInstance(self);
    result = MakeString(pose ? use(*pose).c_str() : "");
}

GRAPHICS_BUILTIN(F_SkeletonAnimationSet) {
    const Name name(args, 0);
    WithPose(result, self, 0, [&](CSkeletonInstance& pose) {
        pose.SetAnimation(name.Get());
        self->imageIndex = 0;
        return 1;
    });
}

GRAPHICS_BUILTIN(F_SkeletonAnimationSetExt) {
    const Name name(args, 0);
    const int track = GetArgInt32(args, 1);
    WithPose(result, self, -1, [&](CSkeletonInstance& pose) {
        pose.SetAnimationExt(*name, track);
        // Track 0 carries the main animation, which image_index follows.
        if (track == 0) self->imageIndex = 0;
        return 1;
    });
}

// "skeleton_animation_get" and "skeleton_animation_get_ext": the track is read only when given.
GRAPHICS_BUILTIN(F_SkeletonAnimationGet) {
    const int track = argc == 1 ? GetArgInt32(args, 0) : 0;
    NameOfPose(result, self, [track](CSkeletonInstance& pose) { return pose.GetAnimation(track); });
}

GRAPHICS_BUILTIN(F_SkeletonAnimationGetDuration) {
    const Name name(args, 0);
    WithPose(result, self, 0, [&](CSkeletonInstance& pose) { return pose.GetAnimationDuration(*name); });
}

GRAPHICS_BUILTIN(F_SkeletonAnimationGetFrames) {
    const Name name(args, 0);
    WithPose(result, self, 0, [&](CSkeletonInstance& pose) { return pose.GetAnimationFrames(*name); });
}

GRAPHICS_BUILTIN(F_SkeletonAnimationClear) {
    const int track = GetArgInt32(args, 0);
    if (CSkeletonInstance* pose = Skeleton_OfInstance(self)) pose->ClearTrack(track);
    result = MakeReal(0);
}

GRAPHICS_BUILTIN(F_SkeletonAnimationGetFrame) {
    const int track = GetArgInt32(args, 0);
    WithPose(result, self, 0, [track](CSkeletonInstance& pose) { return pose.GetAnimationFrame(track); });
}

GRAPHICS_BUILTIN(F_SkeletonAnimationSetFrame) {
    const int track = GetArgInt32(args, 0);
    const float frame = GetArgFloat(args, 1);
    if (CSkeletonInstance* pose = Skeleton_OfInstance(self)) pose->SetAnimationFrame(track, frame);
    result = MakeReal(0);
}

GRAPHICS_BUILTIN(F_SkeletonAnimationMix) {
    const Name from(args, 0), to(args, 1);
    const float duration = GetArgFloat(args, 2);
    WithPose(result, self, -1, [&](CSkeletonInstance& pose) {
        pose.SetMix(*from, *to, duration);
        return 1;
    });
}

GRAPHICS_BUILTIN(F_SkeletonSkinSet) {
    const Name name(args, 0);
    WithPose(result, self, -1, [&](CSkeletonInstance& pose) {
        pose.SetSkin(name.Get());
        return 1;
    });
}

GRAPHICS_BUILTIN(F_SkeletonSkinGet) {
    NameOfPose(result, self, [](CSkeletonInstance& pose) { return pose.GetSkin(); });
}

GRAPHICS_BUILTIN(F_SkeletonAttachmentGet) {
    const Name slot(args, 0);
    NameOfPose(result, self, [&](CSkeletonInstance& pose) { return pose.GetAttachment(*slot); });
}

GRAPHICS_BUILTIN(F_SkeletonCollisionDrawSet) {
    const bool draw = GetArgBool(args, 0);
    WithPose(result, self, -1, [draw](CSkeletonInstance& pose) {
        pose.drawCollision = draw;
        return 1;
    });
}

// The bone builtins: 1 when the bone and the map exist, else 0.
template <auto Copy>
GRAPHICS_BUILTIN(F_SkeletonBone) {
    const Name bone(args, 0);
    const int map = GetArgInt32(args, 1);
    WithPose(result, self, -1, [&](CSkeletonInstance& pose) { return (pose.*Copy)(*bone, map) ? 1 : 0; });
}

constexpr BuiltinRow kSkeletonInstanceRows[] = {
    {"skeleton_animation_set", F_SkeletonAnimationSet, 1, true},
    {"skeleton_animation_set_ext", F_SkeletonAnimationSetExt, 2, true},
    {"skeleton_animation_get", F_SkeletonAnimationGet, 0, true},
    {"skeleton_animation_get_ext", F_SkeletonAnimationGet, 1, true},
    {"skeleton_animation_get_duration", F_SkeletonAnimationGetDuration, 1, true},
    {"skeleton_animation_get_frames", F_SkeletonAnimationGetFrames, 1, true},
    {"skeleton_animation_clear", F_SkeletonAnimationClear, 1, true},
    {"skeleton_animation_get_frame", F_SkeletonAnimationGetFrame, 1, true},
    {"skeleton_animation_set_frame", F_SkeletonAnimationSetFrame, 2, true},
    {"skeleton_animation_mix", F_SkeletonAnimationMix, 3, true},
    {"skeleton_skin_set", F_SkeletonSkinSet, 2, true},
    {"skeleton_skin_get", F_SkeletonSkinGet, 2, true},
    {"skeleton_attachment_get", F_SkeletonAttachmentGet, 2, true},
    {"skeleton_collision_draw_set", F_SkeletonCollisionDrawSet, 1, true},
    {"skeleton_bone_data_get", F_SkeletonBone<&CSkeletonInstance::BoneDataGet>, 2, true},
    {"skeleton_bone_data_set", F_SkeletonBone<&CSkeletonInstance::BoneDataSet>, 2, true},
    {"skeleton_bone_state_get", F_SkeletonBone<&CSkeletonInstance::BoneStateGet>, 2, true},
    {"skeleton_bone_state_set", F_SkeletonBone<&CSkeletonInstance::BoneStateSet>, 2, true},
};
} // namespace

CSkeletonInstance* Skeleton_OfInstance(CInstance* self) {
    return self ? self->skeleton : nullptr;
}

void Graphics_AddSkeletonFunctions() {
    Function_AddRows(kSkeletonInstanceRows);
    Skeleton_AddSpriteFunctions();
}
