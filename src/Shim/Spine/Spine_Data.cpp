/*
 * Evaluates the easing curves between keys, finds skeleton items by name, and works out the
 * corners and texture coordinates of region attachments. For a bezier, a time fraction is first
 * turned into the curve's parameter by Solve, and the y polynomial is then evaluated there.
 */
#include <cmath>

#include "Shim/Spine/Spine_Data.h"

namespace spine {
namespace {
constexpr float kDegRad = 3.14159265358979f / 180.0f;

// One coordinate of a cubic from 0 to 1: the first end's term is zero and dropped, the last end's
// is t cubed.
float Bezier(float p1, float p2, float t) {
    const float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}
} // namespace

int SkeletonData::FindBone(const std::string& name) const {
    return IndexByName(bones, name);
}
int SkeletonData::FindSlot(const std::string& name) const {
    return IndexByName(slots, name);
}
int SkeletonData::FindSkin(const std::string& name) const {
    return IndexByName(skins, name);
}
const Animation* SkeletonData::FindAnimation(const std::string& name) const {
    const int i = IndexByName(animations, name);
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

// Slot and name must both match, since one name can serve several slots. The skin's entry keeps
// ownership of the result.
const Attachment* Skin::Find(int slot, const std::string& name) const {
    for (const SkinEntry& e : entries)
        if (e.slot == slot && e.attachment->name == name) return e.attachment.get();
    return nullptr;
}

float Curve::Solve(float t) const {
    // The curve's x is monotonic: find its parameter by 24 halvings. Two halvings a step: the middle
    // and both quarter points (the next middle either way) are independent, so they are worked out
    // together, and the ends are chosen by selects, not unpredictable branches.
    float lo = 0, hi = 1;
    for (int i = 0; i < 12; ++i) {
        const float mid = (lo + hi) / 2, left = (lo + mid) / 2, right = (mid + hi) / 2;
        const float atMid = Bezier(cx1, cx2, mid), atLeft = Bezier(cx1, cx2, left), atRight = Bezier(cx1, cx2, right);
        const bool below = atMid < t;
        const float next = below ? right : left, nextLo = below ? mid : lo, nextHi = below ? hi : mid;
        const bool belowNext = (below ? atRight : atLeft) < t;
        // From 0..1, a target between the values at 0.5 and 0.75 leaves lo = 0.5 and hi = 0.75, a
        // quarter of the range.
        lo = belowNext ? next : nextLo;
        hi = belowNext ? nextHi : next;
    }
    return (lo + hi) / 2;
}

float Curve::Apply(float t) const {
    // A stepped key holds its value until the next key is reached.
    if (kind == 1) return t >= 1 ? 1 : 0;
    if (kind == 0) return t;
    return Bezier(cy1, cy2, Solve(t));
}

float Curve::Value(float t, float from, float to) const {
    // Kinds 0 to 2 ease a fraction: from 10 to 20 with Apply giving 0.25 is 12.5. Kind 3 has real
    // values in cy1 and cy2, so the cubic runs directly from `from` to `to`.
    if (kind != 3) return from + (to - from) * Apply(t);
    const float s = Solve(t), u = 1 - s;
    return u * u * u * from + 3 * u * u * s * cy1 + 3 * u * s * s * cy2 + s * s * s * to;
}

size_t VertexData::DeformLength() const {
    if (!weighted) return static_cast<size_t>(count) * 2;
    size_t length = 0;
    // Steps from run to run: a vertex with two bones takes 1 + 2 * 4 = 9 values and adds 4 to the
    // length.
    for (size_t at = 0; at < values.size(); at += 1 + static_cast<size_t>(values[at]) * 4)
        length += static_cast<size_t>(values[at]) * 2;
    return length;
}

// The results are stored copies, so this has to run again after the placement, the region or its
// texture coordinates change.
void Attachment::UpdateOffsets() {
    const AtlasRegion* r = region;
    // Units per image pixel; a missing region or an original size of 0 falls back to the plain
    // scale and avoids the division.
    const float regionScaleX = r && r->originalWidth ? width / r->originalWidth * scaleX : scaleX;
    const float regionScaleY = r && r->originalHeight ? height / r->originalHeight * scaleY : scaleY;
    const float ow = r && r->originalWidth ? static_cast<float>(r->originalWidth) : width;
    const float oh = r && r->originalHeight ? static_cast<float>(r->originalHeight) : height;
    // Sets the trimmed image inside its original frame. With width 100, original width 50, offset
    // 5, region width 40 and scale 1, left is -50 + 10 = -40 and right is -40 + 80 = 40.
    const float left = -width / 2 * scaleX + (r ? r->offsetX * regionScaleX : 0);
    const float bottom = -height / 2 * scaleY + (r ? r->offsetY * regionScaleY : 0);
    const float right = left + (r ? r->width * regionScaleX : ow * regionScaleX);
    const float top = bottom + (r ? r->height * regionScaleY : oh * regionScaleY);
    const float c = std::cos(rotation * kDegRad), s = std::sin(rotation * kDegRad);
    // Corners 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right, in the bone's (y-up) frame.
    const float cx[4] = {left, left, right, right}, cy[4] = {bottom, top, top, bottom};
    for (int i = 0; i < 4; ++i) {
        // Turns the corner about the attachment's own origin first, then moves it by x and y.
        offsets[static_cast<size_t>(2 * i)] = cx[i] * c - cy[i] * s + x;
        offsets[static_cast<size_t>(2 * i + 1)] = cx[i] * s + cy[i] * c + y;
    }
    if (!r) return;
    if (r->rotate) {
        // The image lies turned on the page, so each corner takes the coordinates that the corner
        // before it has in the upright case. The larger v is the lower edge.
        uvs = {r->u2, r->v2, r->u, r->v2, r->u, r->v, r->u2, r->v};
    } else {
        uvs = {r->u, r->v2, r->u, r->v, r->u2, r->v, r->u2, r->v2};
    }
}

} // namespace spine
