// Feeds arbitrary bytes to the skeleton readers: the input up to its first zero byte is an atlas
// text, the rest a skeleton JSON text over that atlas. What reads is posed in its setup pose, at a
// few times of every animation and in every skin (its constraints run in each skin's update
// order), with its attachments' world vertices taken and its bounding polygons tested against a
// point and a segment. Nothing may
// crash, hang, leak or touch memory outside the input.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Shim/Spine/Spine_Animation.h"
#include "Shim/Spine/Spine_Bounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const auto* text = reinterpret_cast<const char*>(bytes);
    const auto* zero = static_cast<const char*>(std::memchr(text, 0, size));
    const size_t atlasLength = zero ? static_cast<size_t>(zero - text) : size;
    spine::Atlas atlas;
    std::string error;
    if (!spine::Atlas_Read(text, atlasLength, atlas, error)) return 0;
    if (!zero) return 0;
    const auto data = spine::SkeletonJson_Read(zero + 1, size - atlasLength - 1, atlas, error);
    if (!data) return 0;
    spine::Skeleton skeleton(*data);
    spine::AnimationStateData mixes(*data);
    mixes.defaultMix = 0.1f;
    spine::AnimationState state(mixes);
    for (const spine::Animation& a : data->animations) {
        state.SetAnimation(0, &a, true);
        for (int i = 0; i < 3; ++i) {
            state.Update(0.3f);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
        }
    }
    skeleton.flipX = true;
    spine::Skeleton::SetYDown(true);
    skeleton.UpdateWorldTransform();
    for (const spine::Skin& skin : data->skins) {
        skeleton.SetSkin(&skin.name);
        skeleton.UpdateWorldTransform();
    }
    std::vector<float> world;
    for (const spine::Slot& slot : skeleton.slots) {
        const spine::Attachment* a = slot.attachment;
        if (!a) continue;
        world.resize(a->kind == spine::AttachmentKind::Region ? 8 : static_cast<size_t>(a->vertices.count) * 2);
        if (a->kind == spine::AttachmentKind::Region)
            skeleton.RegionWorld(slot, world.data());
        else
            skeleton.VerticesWorld(slot, *a, world.data());
    }
    spine::SkeletonBounds bounds;
    bounds.Update(skeleton, true);
    bounds.ContainsPoint(1, 2);
    bounds.IntersectsSegment(-5, -5, 5, 5);
    bounds.BoxIntersectsSegment(-5, 5, 5, -5);
    return 0;
}
