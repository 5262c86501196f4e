#include "Shim/Spine/Spine_Skeleton.h"

#include <cmath>

namespace spine {
namespace {
constexpr float kDegRad = 3.14159265358979f / 180.0f;
bool g_yDown = false;
} // namespace

void Skeleton::SetYDown(bool down) {
    g_yDown = down;
}
bool Skeleton::YDown() {
    return g_yDown;
}

void Bone::SetToSetupPose() {
    x = data->x, y = data->y, rotation = data->rotation;
    scaleX = data->scaleX, scaleY = data->scaleY, shearX = data->shearX, shearY = data->shearY;
}

void Bone::LocalToWorld(float lx, float ly, float& wx, float& wy) const {
    wx = a * lx + b * ly + worldX;
    wy = c * lx + d * ly + worldY;
}

float Bone::WorldRotationX() const {
    return std::atan2(c, a) / kDegRad;
}

Skeleton::Skeleton(const SkeletonData& data) : data_(data) {
    bones.reserve(data.bones.size());
    for (const BoneData& b : data.bones)
        bones.push_back(Bone{&b, 0, 0, 0, 1, 1, 0, 0});
    for (const SlotData& s : data.slots)
        slots.push_back(Slot{&s, s.colour, nullptr});
    if (data.defaultSkin >= 0) skin = &data.skins[static_cast<size_t>(data.defaultSkin)];
    SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones)
        b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        drawOrder[i] = static_cast<int>(i);
        s.colour = s.data->colour;
        s.attachment = s.data->attachment.empty() ? nullptr : FindAttachment(static_cast<int>(i), s.data->attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    const float fx = flipX ? -1.0f : 1.0f, fy = (flipY ? -1.0f : 1.0f) * (g_yDown ? -1.0f : 1.0f);
    for (Bone& bone : bones) {
        const float rx = (bone.rotation + bone.shearX) * kDegRad, ry = (bone.rotation + 90 + bone.shearY) * kDegRad;
        const float la = std::cos(rx) * bone.scaleX, lb = std::cos(ry) * bone.scaleY;
        const float lc = std::sin(rx) * bone.scaleX, ld = std::sin(ry) * bone.scaleY;
        if (bone.data->parent < 0) {
            bone.a = la * fx, bone.b = lb * fx, bone.c = lc * fy, bone.d = ld * fy;
            bone.worldX = bone.x * fx + x;
            bone.worldY = bone.y * fy + y;
            continue;
        }
        const Bone& p = bones[static_cast<size_t>(bone.data->parent)];
        p.LocalToWorld(bone.x, bone.y, bone.worldX, bone.worldY);
        if (bone.data->inherit == Inherit::OnlyTranslation) {
            bone.a = la * fx, bone.b = lb * fx, bone.c = lc * fy, bone.d = ld * fy;
        } else {
            bone.a = p.a * la + p.b * lc;
            bone.b = p.a * lb + p.b * ld;
            bone.c = p.c * la + p.d * lc;
            bone.d = p.c * lb + p.d * ld;
        }
    }
}

const Attachment* Skeleton::FindAttachment(int slot, const std::string& name) const {
    if (skin)
        if (const Attachment* a = skin->Find(slot, name)) return a;
    if (data_.defaultSkin >= 0) return data_.skins[static_cast<size_t>(data_.defaultSkin)].Find(slot, name);
    return nullptr;
}

bool Skeleton::SetSkin(const std::string* name) {
    const Skin* next = nullptr;
    if (name) {
        const int i = data_.FindSkin(*name);
        if (i < 0) return false;
        next = &data_.skins[static_cast<size_t>(i)];
    }
    skin = next;
    if (skin)
        for (size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].attachment && !slots[i].data->attachment.empty())
                slots[i].attachment = FindAttachment(static_cast<int>(i), slots[i].data->attachment);
    return true;
}

void Skeleton::RegionWorld(const Slot& slot, float* out) const {
    const Bone& bone = bones[static_cast<size_t>(slot.data->bone)];
    const std::array<float, 8>& o = slot.attachment->offsets;
    for (int i = 0; i < 4; ++i)
        bone.LocalToWorld(o[static_cast<size_t>(2 * i)], o[static_cast<size_t>(2 * i + 1)], out[2 * i], out[2 * i + 1]);
}

void Skeleton::VerticesWorld(const Slot& slot, const VertexData& vertices, float* out) const {
    const std::vector<float>& v = vertices.values;
    if (!vertices.weighted) {
        const Bone& bone = bones[static_cast<size_t>(slot.data->bone)];
        for (int i = 0; i < vertices.count; ++i)
            bone.LocalToWorld(v[static_cast<size_t>(2 * i)], v[static_cast<size_t>(2 * i + 1)], out[2 * i], out[2 * i + 1]);
        return;
    }
    size_t at = 0;
    for (int i = 0; i < vertices.count; ++i) {
        const int count = static_cast<int>(v[at++]);
        float wx = 0, wy = 0;
        for (int k = 0; k < count; ++k, at += 4) {
            const Bone& bone = bones[static_cast<size_t>(v[at])];
            float bx, by;
            bone.LocalToWorld(v[at + 1], v[at + 2], bx, by);
            wx += bx * v[at + 3];
            wy += by * v[at + 3];
        }
        out[2 * i] = wx;
        out[2 * i + 1] = wy;
    }
}

} // namespace spine
