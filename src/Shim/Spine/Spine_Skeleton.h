// A posed skeleton over its data: bones with local, applied and world transforms, slots with colour,
// attachment and deformed vertices, the constraints, the draw order and the skin. World transforms
// are 2 x 2 matrices (a b; c d) and a position; with y-down on, the data's y-up frame is mirrored so
// that positive y points down the screen. Flips mirror the whole skeleton about its position.
//
// The world transform is worked out in the update order the format defines: the constraints by
// their order, each after the bones it reads and before the bones below the ones it moves, then the
// bones not yet placed, parents first. Skin bones and skin constraints take part only while the
// current skin lists them.
#pragma once

#include <cstdint>
#include <vector>

#include "Shim/Spine/Spine_Constraints.h"
#include "Shim/Spine/Spine_Data.h"

namespace spine {

// A world transform: the frame that a child's local transform is taken in.
struct Frame {
    float a, b, c, d, worldX, worldY;
};

struct Bone {
    const BoneData* data;
    // The local pose that animations set.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    // The applied pose: the local values the world transform was made from (Local: the local pose
    // itself, not copied), or, once a constraint moved the world transform (Stale), worked out from
    // it when next needed (Skeleton::EnsureApplied).
    float ax = 0, ay = 0, arotation = 0, ascaleX = 1, ascaleY = 1, ashearX = 0, ashearY = 0;
    enum class Applied : uint8_t { Local, Own, Stale } applied = Applied::Local;
    bool active = true;  // in the update (skin bones only while the skin lists them)
    bool sorted = false; // placed in the update order being built
    void SetToSetupPose() {
        x = data->x, y = data->y, rotation = data->rotation;
        scaleX = data->scaleX, scaleY = data->scaleY, shearX = data->shearX, shearY = data->shearY;
    }
    // The world position of a point in the bone's frame.
    void LocalToWorld(float lx, float ly, float& wx, float& wy) const;
    float WorldRotationX() const;
    // Turns the world transform by an angle in radians.
    void RotateWorld(float radians);
};

struct Slot {
    const SlotData* data;
    Colour colour;
    const Attachment* attachment = nullptr; // set through SetAttachment
    // The attachment's deformed vertices (unweighted: positions; weighted: offsets of each bone's
    // position), empty for none. A new attachment drops them.
    std::vector<float> deform = {};
    void SetAttachment(const Attachment* next) {
        if (next != attachment) deform.clear();
        attachment = next;
    }
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& Data() const { return data_; }
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<int> drawOrder;
    std::vector<IkConstraint> ik;
    std::vector<TransformConstraint> transforms;
    std::vector<PathConstraint> paths;
    const Skin* skin = nullptr;
    float x = 0, y = 0;
    bool flipX = false, flipY = false;
    Colour colour;

    void SetToSetupPose();
    // The bones' and the constraints' setup values.
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();
    // The skin by name (none: no skin); false for an unknown name. Slots without an attachment take
    // the new skin's setup attachment; the update order follows the skin's bones and constraints.
    bool SetSkin(const std::string* name);
    // The attachment of that name for the slot in the skin, else the default skin.
    const Attachment* FindAttachment(int slot, const std::string& name) const;
    // World vertices of a region (four corners, x and y) or a mesh, box or path (its vertex count),
    // deformed when the slot's deform is the attachment's.
    void RegionWorld(const Slot& slot, float* out) const;
    void VerticesWorld(const Slot& slot, const Attachment& attachment, float* out) const;

    // What the constraints use. A bone's world transform from local values (which become its
    // applied ones) or from its local pose; its applied values made current (from its local pose, or
    // from its world transform after a constraint moved it); the frame it is placed in (its
    // parent's, or the skeleton's own for the root: its position, and its flips and y-down as
    // scales, which ScaleX and ScaleY give).
    void UpdateWorld(Bone& bone, float lx, float ly, float rotation, float sx, float sy, float shx, float shy) const;
    void UpdateWorld(Bone& bone) const;
    void EnsureApplied(Bone& bone) const;
    Frame ParentFrame(const Bone& bone) const {
        if (bone.data->parent < 0) return {ScaleX(), 0, 0, ScaleY(), x, y};
        const Bone& p = bones[static_cast<size_t>(bone.data->parent)];
        return {p.a, p.b, p.c, p.d, p.worldX, p.worldY};
    }
    float ScaleX() const;
    float ScaleY() const;

    static void SetYDown(bool down);
    static bool YDown();

private:
    struct Update {
        enum Kind : uint8_t { kBone, kIk, kTransform, kPath } kind;
        int index;
    };
    void UpdateCache();
    // The world transform from local values.
    void Place(Bone& bone, float lx, float ly, float rotation, float sx, float sy, float shx, float shy) const;
    void PlaceInheriting(Bone& bone, Frame parent, float rotation, float sx, float sy, float shx, float shy) const;
    void UpdateApplied(Bone& bone) const;
    void SortBone(int bone);
    void SortReset(int bone);
    void SortIk(int index);
    void SortTransform(int index);
    void SortPath(int index);
    void SortPathAttachment(const Attachment& attachment, int slotBone);
    // Whether a constraint is in the update: its target active and, for a skin constraint, listed.
    bool Takes(const ConstraintData& data, int targetBone, const std::vector<int> Skin::*list, int index) const;
    // A bone that a constraint reads before it is placed takes its local pose as its applied one.
    void ResetUnplaced(int bone);
    // The constrained bones' children go into the update after the constraint.
    void AfterConstraint(const std::vector<int>& constrained);

    const SkeletonData& data_;
    std::vector<std::vector<int>> children_;
    std::vector<Update> cache_;
    // Bones whose applied values a constraint reads before they are placed: set from the local pose
    // at the start of each update.
    std::vector<int> resetCache_;
};

} // namespace spine
