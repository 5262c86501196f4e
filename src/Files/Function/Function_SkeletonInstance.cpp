// The skeleton builtins of the calling instance's own pose: tracks and frames, mixes, skins,
// attachments, the collision outline flag, bones through ds_maps and the bounding polygons. Each
// answers its value for "no skeleton" (0, -1 or "") when self has no skeleton sprite.
#include <iterator>
#include <string>
#include <vector>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Function/Function_Skeleton.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

using namespace builtin_args;

namespace {
// Runs `use` on self's pose and answers the number it gives; `missing` when there is no pose.
template <typename Use>
void WithPose(ScriptValue& result, CInstance* self, double missing, Use use) {
    // The one null check for the number builtins. Code inside `use` may touch self without a test
    // of its own, because a non-null pose can only have come from a non-null self (see
    // Skeleton_OfInstance).
    CSkeletonInstance* pose = Skeleton_OfInstance(self);
    // `use` may return int, float or bool; the cast brings both arms of the choice to double.
    // `missing` differs by builtin (0 or -1), so check what a caller passes before changing its
    // failure answer.
    result = MakeReal(pose ? static_cast<double>(use(*pose)) : missing);
}
// A name getter: "" without a pose.
template <typename Use>
void NameOfPose(ScriptValue& result, CInstance* self, Use use) {
    // Takes the same lookup as WithPose but answers text, so the getters of animation, skin and
    // attachment names share one fallback.
    CSkeletonInstance* pose = Skeleton_OfInstance(self);
    // If `use` returns a string by value, that temporary lives until the end of this whole
    // statement, so the pointer from c_str() is still good while MakeString runs. Splitting the
    // line in two would leave it dangling.
    result = MakeString(pose ? use(*pose).c_str() : "");
}

// Answers 1 when the animation was handed to the pose and 0 without one, unlike the _ext form,
// which answers -1 there.
GRAPHICS_BUILTIN(F_SkeletonAnimationSet) {
    const SkeletonName name(args, 0);
    WithPose(result, self, 0, [&](CSkeletonInstance& pose) {
        pose.SetAnimation(name.Get());
        // The frame counter restarts with the animation; without this the new animation would
        // begin at whatever frame the old one had reached.
        self->imageIndex = 0;
        return 1;
    });
}

// Tracks other than 0 are changed without touching image_index: setting track 1 while image_index
// is 7 leaves it at 7, while setting track 0 puts it back to 0.
GRAPHICS_BUILTIN(F_SkeletonAnimationSetExt) {
    const SkeletonName name(args, 0);
    const int track = I(args, 1);
    WithPose(result, self, -1, [&](CSkeletonInstance& pose) {
        pose.SetAnimationExt(*name, track);
        // Track 0 carries the main animation, which image_index follows.
        if (track == 0) self->imageIndex = 0;
        // Means that a pose was there to receive the call; nothing SetAnimationExt may find wrong
        // with the name or track is passed back.
        return 1;
    });
}

// "skeleton_animation_get" and "skeleton_animation_get_ext": the track is read only when given.
GRAPHICS_BUILTIN(F_SkeletonAnimationGet) {
    // Both rows share this function, so argc decides: with no argument args[0] must not be read
    // and track 0 is taken; with one argument that track is used.
    const int track = argc == 1 ? I(args, 0) : 0;
    NameOfPose(result, self, [track](CSkeletonInstance& pose) { return pose.GetAnimation(track); });
}

// The name is looked up in the skeleton of self, so the same animation name can give different
// lengths for different instances. An instance without a pose gives 0.
GRAPHICS_BUILTIN(F_SkeletonAnimationGetDuration) {
    const SkeletonName name(args, 0);
    WithPose(result, self, 0, [&](CSkeletonInstance& pose) { return pose.GetAnimationDuration(*name); });
}

GRAPHICS_BUILTIN(F_SkeletonAnimationGetFrames) {
    const SkeletonName name(args, 0);
    WithPose(result, self, 0, [&](CSkeletonInstance& pose) { return pose.GetAnimationFrames(*name); });
}

// Answers 0 whether or not a track was cleared, so a script cannot tell the two cases apart by the
// result. The same holds for setting a frame.
GRAPHICS_BUILTIN(F_SkeletonAnimationClear) {
    const int track = I(args, 0);
    if (CSkeletonInstance* pose = Skeleton_OfInstance(self)) pose->ClearTrack(track);
    result = MakeReal(0);
}

GRAPHICS_BUILTIN(F_SkeletonAnimationGetFrame) {
    const int track = I(args, 0);
    WithPose(result, self, 0, [track](CSkeletonInstance& pose) { return pose.GetAnimationFrame(track); });
}

GRAPHICS_BUILTIN(F_SkeletonAnimationSetFrame) {
    const int track = I(args, 0);
    // The frame is kept as a float, so a position between two frames, such as 2.5, reaches the
    // pose unrounded.
    const float frame = F(args, 1);
    if (CSkeletonInstance* pose = Skeleton_OfInstance(self)) pose->SetAnimationFrame(track, frame);
    result = MakeReal(0);
}

// The mix is directed: `from` and `to` are passed in argument order, so a blend for walk to run
// says nothing here about run to walk, which takes a second call.
GRAPHICS_BUILTIN(F_SkeletonAnimationMix) {
    const SkeletonName from(args, 0), to(args, 1);
    const float duration = F(args, 2);
    WithPose(result, self, -1, [&](CSkeletonInstance& pose) {
        pose.SetMix(*from, *to, duration);
        return 1;
    });
}

// The name is passed as Get() gives it, not dereferenced as in the animation getters, so SetSkin
// itself decides what an absent name means.
GRAPHICS_BUILTIN(F_SkeletonSkinSet) {
    const SkeletonName name(args, 0);
    WithPose(result, self, -1, [&](CSkeletonInstance& pose) {
        pose.SetSkin(name.Get());
        return 1;
    });
}

GRAPHICS_BUILTIN(F_SkeletonSkinGet) {
    NameOfPose(result, self, [](CSkeletonInstance& pose) { return pose.GetSkin(); });
}

// Only the slot name is needed; the answer is the name of what the slot holds on this instance's
// pose, not on the sprite that other instances share.
GRAPHICS_BUILTIN(F_SkeletonAttachmentGet) {
    const SkeletonName slot(args, 0);
    NameOfPose(result, self, [&](CSkeletonInstance& pose) { return pose.GetAttachment(*slot); });
}

// The slot gets the attachment named by a string, or the one made from a sprite index (once, from
// its frame 0 at its origin, named after it); a missing sprite empties the slot.
GRAPHICS_BUILTIN(F_SkeletonAttachmentSet) {
    const SkeletonName slot(args, 0);
    // The kind of the argument picks the path: a string names an attachment the skeleton already
    // knows, anything else is read as a sprite index. The string "5" is therefore a name and never
    // sprite 5.
    const bool byName = args[1].Kind() == VALUE_STRING;
    const SkeletonName name(args, 1);
    // The index is read only for a non-string argument, so a name is never put through number
    // conversion; -1 is just a filler on the name path.
    const int spriteIndex = byName ? -1 : I(args, 1);
    WithPose(result, self, -1, [&](CSkeletonInstance& pose) {
        if (byName) {
            pose.SetAttachment(*slot, name.Get());
            return 1;
        }
        const CSprite* sprite = Sprite_Get(spriteIndex);
        if (!sprite) {
            // A null name is how SetAttachment is told to empty the slot. This counts as success
            // and answers 1, so a stale sprite index clears the slot instead of reporting.
            pose.SetAttachment(*slot, nullptr);
            return 1;
        }
        const std::string spriteName = sprite->name ? sprite->name : "";
        // The lookup by name keeps repeated calls from building the attachment again. It also
        // means that a second call with the same sprite name reuses what is there, with the origin
        // it was first made with.
        if (!pose.FindAttachment(*slot, spriteName))
            pose.AttachSprite(spriteName, *sprite, 0, static_cast<float>(sprite->xOrigin),
                              static_cast<float>(sprite->yOrigin), 1, 1, 0);
        // Must come after AttachSprite, since the slot is filled by name and the name has to be
        // known by then.
        pose.SetAttachment(*slot, &spriteName);
        return 1;
    });
}

// 1 when an attachment was made; -1 for a missing sprite, a negative subimage, or a sprite whose
// frames cannot serve (which the pose reports).
GRAPHICS_BUILTIN(F_SkeletonAttachmentCreate) {
    // Arguments are name, sprite, subimage, x and y origin, x and y scale, angle. The attachment
    // is made under the given name but put in no slot; skeleton_attachment_set does that.
    const SkeletonName name(args, 0);
    const CSprite* sprite = Sprite_Get(I(args, 1));
    const int subimage = I(args, 2);
    const float xOrigin = F(args, 3), yOrigin = F(args, 4);
    const float xScale = F(args, 5), yScale = F(args, 6), angle = F(args, 7);
    WithPose(result, self, -1, [&](CSkeletonInstance& pose) {
        // The order of the tests matters: `sprite` is checked before AttachSprite dereferences it,
        // and a negative subimage never reaches the pose. The upper limit of the subimage is left
        // to AttachSprite.
        const bool made = sprite && subimage >= 0 &&
                          pose.AttachSprite(*name, *sprite, subimage, xOrigin, yOrigin, xScale, yScale, angle);
        return made ? 1 : -1;
    });
}

GRAPHICS_BUILTIN(F_SkeletonCollisionDrawSet) {
    const bool draw = B(args, 0);
    WithPose(result, self, -1, [draw](CSkeletonInstance& pose) {
        // The flag belongs to this pose, so outlines can be switched on for one instance while
        // others with the same sprite stay as they are.
        pose.drawCollision = draw;
        return 1;
    });
}

// The bone builtins: 1 when the bone and the map exist, else 0.
template <auto Copy>
GRAPHICS_BUILTIN(F_SkeletonBone) {
    // One body serves four builtins; `Copy` is the member function to run, chosen in the table.
    // `auto` lets it be const or not, as long as it takes a bone name and a map id. Without a pose
    // the answer is -1, which differs from the 0 of a failed copy.
    const SkeletonName bone(args, 0);
    const int map = I(args, 1);
    WithPose(result, self, -1, [&](CSkeletonInstance& pose) { return (pose.*Copy)(*bone, map) ? 1 : 0; });
}

GRAPHICS_BUILTIN(F_SkeletonGetMinMax) {
    // The zeros are the answer when there is no pose or no box, so a script can read four entries
    // in every case.
    double box[4] = {0, 0, 0, 0};
    float minX, minY, maxX, maxY;
    CSkeletonInstance* pose = Skeleton_OfInstance(self);
    // The four floats have no starting value and are read only after GetMinMax has returned true.
    if (pose && pose->GetMinMax(minX, minY, maxX, maxY)) box[0] = minX, box[1] = minY, box[2] = maxX, box[3] = maxY;
    Array_FromReals(result, box, 4);
}

GRAPHICS_BUILTIN(F_SkeletonGetNumBounds) {
    WithPose(result, self, 0, [](CSkeletonInstance& pose) { return pose.GetBoundsCount(); });
}

// [point count, attachment name, x0, y0, x1, y1, ...]; [0, ""] for no such polygon.
GRAPHICS_BUILTIN(F_SkeletonGetBounds) {
    const int index = I(args, 0);
    CSkeletonInstance* pose = Skeleton_OfInstance(self);
    std::string name;
    std::vector<float> points;
    // GetBounds runs only with a pose, and `name` and `points` are used only if it succeeds.
    if (!pose || !pose->GetBounds(index, name, points)) {
        // A null text marks an entry as a number and a non-null one as a string, so {0, ""} is the
        // empty name and not a second zero.
        const RealOrText none[] = {{0, nullptr}, {0, ""}};
        Array_FromRealsOrStrings(result, none, 2);
        return;
    }
    // `points` holds x and y in turn, so a four-cornered polygon has 8 floats, gives a count of 4
    // and makes an array of 10 entries. The row for the name borrows the characters of `name`,
    // which must stay unchanged until the array is built.
    std::vector<RealOrText> values = {{static_cast<double>(points.size() / 2), nullptr}, {0, name.c_str()}};
    for (const float p : points)
        values.push_back({p, nullptr});
    Array_FromRealsOrStrings(result, values.data(), static_cast<int32_t>(values.size()));
}

// Each row gives script name, function and argument count. Functions that serve several rows, such
// as F_SkeletonAnimationGet, must cope with the counts of all of them.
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
    {"skeleton_attachment_set", F_SkeletonAttachmentSet, 2, true},
    {"skeleton_attachment_get", F_SkeletonAttachmentGet, 2, true},
    {"skeleton_attachment_create", F_SkeletonAttachmentCreate, 8, true},
    {"skeleton_collision_draw_set", F_SkeletonCollisionDrawSet, 1, true},
    {"skeleton_bone_data_get", F_SkeletonBone<&CSkeletonInstance::BoneDataGet>, 2, true},
    {"skeleton_bone_data_set", F_SkeletonBone<&CSkeletonInstance::BoneDataSet>, 2, true},
    {"skeleton_bone_state_get", F_SkeletonBone<&CSkeletonInstance::BoneStateGet>, 2, true},
    {"skeleton_bone_state_set", F_SkeletonBone<&CSkeletonInstance::BoneStateSet>, 2, true},
    {"skeleton_get_minmax", F_SkeletonGetMinMax, 0, true},
    {"skeleton_get_num_bounds", F_SkeletonGetNumBounds, 0, true},
    {"skeleton_get_bounds", F_SkeletonGetBounds, 1, true},
};
// Adding or removing a row breaks the build until this number is changed too, which catches a row
// lost by accident.
static_assert(std::size(kSkeletonInstanceRows) == 23);
} // namespace

// Null for a null self as well as for an instance without a skeleton, so callers need one test for
// both.
CSkeletonInstance* Skeleton_OfInstance(CInstance* self) {
    return self ? self->GetSkeletonInstance() : nullptr;
}

// Registers the builtins of sprites too, so a caller that sets up skeletons needs this one call.
void Graphics_AddSkeletonFunctions() {
    Function_AddRows(kSkeletonInstanceRows);
    Skeleton_AddSpriteFunctions();
}
