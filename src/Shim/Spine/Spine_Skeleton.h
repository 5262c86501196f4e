// A posed skeleton over its data: bones with local and world transforms, slots with colour and
// attachment, the draw order and the skin. World transforms are 2 x 2 matrices (a b; c d) and a
// position; with y-down on, the data's y-up frame is mirrored so that positive y points down the
// screen. Flips mirror the whole skeleton about its position.
#pragma once

#include <vector>

#include "Shim/Spine/Spine_Data.h"

namespace spine {

struct Bone {
    const BoneData* data;
    float x, y, rotation, scaleX, scaleY, shearX, shearY;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    void SetToSetupPose();
    // The world position of a point in the bone's frame.
    void LocalToWorld(float lx, float ly, float& wx, float& wy) const;
    float WorldRotationX() const;
};

struct Slot {
    const SlotData* data;
    Colour colour;
    const Attachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& Data() const { return data_; }
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<int> drawOrder;
    const Skin* skin = nullptr;
    float x = 0, y = 0;
    bool flipX = false, flipY = false;
    Colour colour;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();
    // The skin by name (none: no skin); false for an unknown name. Slots without an attachment take
    // the new skin's setup attachment.
    bool SetSkin(const std::string* name);
    // The attachment of that name for the slot in the skin, else the default skin.
    const Attachment* FindAttachment(int slot, const std::string& name) const;
    // World vertices of a region (four corners, x and y) or a mesh or box (its vertex count).
    void RegionWorld(const Slot& slot, float* out) const;
    void VerticesWorld(const Slot& slot, const VertexData& vertices, float* out) const;

    static void SetYDown(bool down);
    static bool YDown();

private:
    const SkeletonData& data_;
};

} // namespace spine
