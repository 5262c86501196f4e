// Drawing skeleton sprites: the posed attachments through the vertex batcher, the bounds as
// outlines, and the draws by names, time, source instance and the instance's own sprite draw.
#include <algorithm>
#include <cmath>
#include <optional>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Motion/Motion_Math.h"

namespace {
// The named animation and skin (unknown names keep what the pose has), else the first animation
// and the default skin.
void Choose(CSkeletonInstance& pose, const std::string* animation, const std::string* skin) {
    // Both calls change the slots or restart the track, so attachments set by hand have to follow
    // them: a skin change puts the slots back to their setup pose.
    pose.SetAnimation(animation);
    pose.SetSkin(skin);
}

// The instance's own pose when it is one of this sprite, else none.
CSkeletonInstance* OwnPose(CInstance* instance, const CSkeletonSprite& sprite) {
    // Poses are matched by the address of their sprite: one made over another sprite has different
    // bones, slots and atlas.
    CSkeletonInstance* pose = instance ? instance->GetSkeletonInstance() : nullptr;
    return pose && &pose->Sprite() == &sprite ? pose : nullptr;
}
} // namespace

// Reads the bone transforms as the last CSkeletonInstance::Update left them, so that has to run,
// and return true, before this.
void CSkeletonSprite::DrawPose(const CSkeletonInstance& pose, uint32_t colour, float alpha) const {
    // The layout must match the stride of 24 passed to GR_Batch_AllocVerts: 12 bytes of position,
    // 4 of colour and 8 of texture coordinates.
    struct Vertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    const spine::Skeleton& skeleton = pose.Skeleton();
    const float z = GR_Transform_State().drawDepth;
    // The incoming colour has red in its low byte, while the packed vertex colour has it at bit
    // 16. With white slot and skeleton colours and full alpha, 0x0000FF becomes 0xFFFF0000.
    const float tint[3] = {static_cast<float>(colour & 0xFF) / 255, static_cast<float>((colour >> 8) & 0xFF) / 255,
                           static_cast<float>((colour >> 16) & 0xFF) / 255};
    std::vector<float> world;
    for (const int index : skeleton.drawOrder) {
        const spine::Slot& slot = skeleton.slots[static_cast<size_t>(index)];
        const spine::Attachment* a = slot.attachment;
        const bool drawn = a && (a->kind == spine::AttachmentKind::Region || a->kind == spine::AttachmentKind::Mesh);
        if (!drawn || !a->region || !skeleton.bones[static_cast<size_t>(slot.data->bone)].active) continue;
        // A page without a texture, or an attachment whose sprite went, draws nothing.
        const int page = pose.PageTexture(*a->region);
        if (page < 0) continue;
        const spine::Colour& c = slot.colour;
        const spine::Colour& s = skeleton.colour;
        // Clamping keeps a product above 1 from spilling into the neighbouring channel once
        // shifted. The fraction is cut off, so 0.5 gives 127.
        const auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255); };
        const uint32_t argb = channel(c.a * s.a * alpha) << 24 | channel(c.r * s.r * tint[0]) << 16 |
                              channel(c.g * s.g * tint[1]) << 8 | channel(c.b * s.b * tint[2]);
        TextureObject* texture = GR_Texture_Get(page);
        if (a->kind == spine::AttachmentKind::Region) {
            float corners[8];
            skeleton.RegionWorld(slot, corners);
            // Six vertices make two triangles, corners 1, 2, 3 and 3, 0, 1, which share the edge
            // from 1 to 3. Without room in the batch the rest of the pose is given up, not just
            // this attachment.
            auto* out = static_cast<Vertex*>(GR_Batch_AllocVerts(4, texture, 24, 6));
            if (!out) return;
            for (const int k : {1, 2, 3, 3, 0, 1})
                *out++ = {corners[2 * k], corners[2 * k + 1], z, argb, a->uvs[static_cast<size_t>(2 * k)],
                          a->uvs[static_cast<size_t>(2 * k + 1)]};
        } else {
            // The buffer serves every mesh of the pose in turn, resized to two floats for each
            // vertex.
            world.resize(static_cast<size_t>(a->vertices.count) * 2);
            skeleton.VerticesWorld(slot, *a, world.data());
            // Vertices are written out once per triangle index, not shared: a quad mesh of 4
            // vertices and 2 triangles takes 6. Index i picks the pair at 2i and 2i + 1 in both
            // the positions and the texture coordinates.
            const int count = static_cast<int>(a->triangles.size());
            auto* out = static_cast<Vertex*>(GR_Batch_AllocVerts(4, texture, 24, count));
            if (!out) return;
            for (const uint16_t i : a->triangles)
                *out++ = {world[2u * i], world[2u * i + 1], z, argb, a->meshUvs[2u * i], a->meshUvs[2u * i + 1]};
        }
    }
}

void CSkeletonSprite::DrawBounds(const CSkeletonInstance& pose) const {
    const spine::SkeletonBounds& b = pose.Bounds();
    Draw_Line(b.minX, b.minY, b.maxX, b.minY);
    Draw_Line(b.maxX, b.minY, b.maxX, b.maxY);
    Draw_Line(b.maxX, b.maxY, b.minX, b.maxY);
    Draw_Line(b.minX, b.maxY, b.minX, b.minY);
    for (int i = 0; i < b.Count(); ++i) {
        const std::vector<float>& p = b.Polygon(i).points;
        // Starting j at the last point draws the closing edge first: with 4 points, j is 6 and the
        // first line runs from the fourth point to the first. An empty polygon draws nothing, as
        // the loop condition fails at once.
        for (size_t k = 0, j = p.size() - 2; k + 1 < p.size(); j = k, k += 2)
            Draw_Line(p[j], p[j + 1], p[k], p[k + 1]);
    }
}

void CSkeletonSprite::Draw(const std::string* animation, const std::string* skin, const SkeletonPose& at,
                           uint32_t colour, float alpha, CInstance* instance) const {
    if (!IsValid()) return;
    // Filled just when the instance has no pose of this sprite; the reference below then points
    // into it, so it has to live until the draw is done.
    std::optional<CSkeletonInstance> temporary;
    CSkeletonInstance* own = OwnPose(instance, *this);
    CSkeletonInstance& pose = own ? *own : temporary.emplace(*this);
    // Setting an animation restarts it and setting a skin resets the slots, so an own pose that
    // already has the wanted names is left to run on. A null name is not compared: it selects the
    // first animation or the default skin anew.
    if (!animation || *animation != pose.GetAnimation(0)) pose.SetAnimation(animation);
    if (!skin || *skin != pose.GetSkin()) pose.SetSkin(skin);
    if (pose.Update(at)) DrawPose(pose, colour, alpha);
}

void CSkeletonSprite::DrawTime(const std::string* animation, const std::string* skin, float seconds,
                               const SkeletonPose& at, uint32_t colour, float alpha) const {
    if (!IsValid()) return;
    CSkeletonInstance pose(*this);
    Choose(pose, animation, skin);
    // Asked of the pose rather than taken from the argument, which may be null or unknown; the
    // duration then belongs to the animation really playing.
    const std::string name = pose.GetAnimation(0);
    const float duration = name.empty() ? 0 : pose.GetAnimationDuration(name);
    // An animation without length stays at its first frame.
    SkeletonPose timed = at;
    // Seconds become the nearest frame number: 0.5 s of a 2 s animation with 60 frames gives 15.
    // The new pose stands at frame 0, so Update advances it by that much.
    timed.frame = duration > 0 ? TruncToInt32(seconds / duration * static_cast<float>(pose.GetFrameCount(0)) + 0.5f) : 0;
    if (pose.Update(timed)) DrawPose(pose, colour, alpha);
}

void CSkeletonSprite::DrawInstance(const CSkeletonInstance& source, const std::string* animation,
                                   const std::string* skin, const SkeletonPose& at, uint32_t colour,
                                   float alpha) const {
    // A source of another sprite is refused, since the slots are matched by index further down.
    if (!IsValid() || &source.Sprite() != this) return;
    CSkeletonInstance pose(*this);
    // Drawing a copy leaves the source's time, skin and slots untouched.
    pose.CopyFrom(source);
    Choose(pose, animation, skin);
    // The source's slots are read first: the pose's event handlers may free the source.
    std::vector<std::optional<std::string>> attached;
    attached.reserve(source.Skeleton().slots.size());
    for (const spine::Slot& slot : source.Skeleton().slots)
        attached.push_back(slot.attachment ? std::optional(slot.attachment->name) : std::nullopt);
    if (!pose.Update(at)) return;
    // The source's emptied slots and its attachments made from sprites; skin attachments of the
    // source leave the copy's slot as the pose made it.
    const spine::SkeletonData& skeletonData = *data;
    // Has to follow Update, whose apply may key the slots' attachments and undo these. No second
    // Update is needed, because DrawPose works out the corners from the slots as they are now.
    for (size_t i = 0; i < skeletonData.slots.size(); ++i)
        pose.SetAttachment(skeletonData.slots[i].name, attached[i] ? &*attached[i] : nullptr, true);
    DrawPose(pose, colour, alpha);
}

void CSkeletonSprite::DrawCollision(const std::string* animation, const SkeletonPose& at) const {
    if (!IsValid()) return;
    CSkeletonInstance pose(*this);
    pose.SetAnimation(animation);
    if (pose.Update(at)) DrawBounds(pose);
}

void CSkeletonSprite::DrawForInstance(const SkeletonPose& at, uint32_t colour, float alpha) const {
    if (!IsValid()) return;
    CInstance* current = CurrentDrawInstance();
    CSkeletonInstance* pose = OwnPose(current, *this);
    if (!pose) {
        Draw(nullptr, nullptr, at, colour, alpha, nullptr);
        return;
    }
    // Passing the instance makes Update run its animation update event as well, even when the
    // placement is unchanged. After a false result the pose may be freed, so drawCollision is not
    // read either.
    if (!pose->Update(at, current)) return;
    DrawPose(*pose, colour, alpha);
    if (pose->drawCollision) DrawBounds(*pose);
}
