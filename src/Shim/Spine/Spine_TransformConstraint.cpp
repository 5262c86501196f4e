// Transform constraints: each bone moved towards the target's rotation, position, scales and shear
// (plus the constraint's offsets) by the mixes, in world terms or in the bones' local terms; relative
// ones add the target's values to the bone's own instead.
#include <algorithm>
#include <cmath>

#include "Shim/Spine/Spine_Skeleton.h"

namespace spine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDegRad = kPi / 180.0f;

// Takes off or adds at most one turn. That is enough for the difference of two atan2 angles, which
// lies within two pi either way: 3.0 - (-3.0) = 6.0 becomes about -0.28, the short way round.
float WrapPi(float radians) {
    if (radians > kPi) return radians - 2 * kPi;
    if (radians < -kPi) return radians + 2 * kPi;
    return radians;
}

// Built once per constraint and shared by its bones; it holds references, so it must not outlive
// the TransformConstraint_Apply call that makes it.
struct World {
    const TransformConstraintData& data;
    const std::array<float, kTransformMixes>& mix;
    const Bone& target;
    float offsetRotation, offsetShearY; // radians, turned with the target's reflection
};

// In the world matrix (a, c) is the x axis and (b, d) the y axis. The steps run in order on the
// same matrix, so each one measures the bone as the earlier ones left it.
void AbsoluteWorld(const World& w, Bone& bone) {
    const Bone& t = w.target;
    if (w.mix[kMixRotate] != 0)
        bone.RotateWorld(WrapPi(std::atan2(t.c, t.a) - std::atan2(bone.c, bone.a) + w.offsetRotation) * w.mix[kMixRotate]);
    if (w.mix[kMixX] != 0 || w.mix[kMixY] != 0) {
        float tx, ty;
        // The offset is a point in the target's own space, so it turns and scales with the target.
        t.LocalToWorld(w.data.offsetX, w.data.offsetY, tx, ty);
        bone.worldX += (tx - bone.worldX) * w.mix[kMixX];
        bone.worldY += (ty - bone.worldY) * w.mix[kMixY];
    }
    if (w.mix[kMixScaleX] != 0) {
        float s = std::hypot(bone.a, bone.c);
        // The new length divided by the old gives a factor for the axis: length 2, target 3, no
        // offset and mix 0.5 give 2.5 / 2 = 1.25. An axis of zero length skips the division and
        // stays zero.
        if (s != 0) s = (s + (std::hypot(t.a, t.c) - s + w.data.offsetScaleX) * w.mix[kMixScaleX]) / s;
        bone.a *= s, bone.c *= s;
    }
    if (w.mix[kMixScaleY] != 0) {
        float s = std::hypot(bone.b, bone.d);
        if (s != 0) s = (s + (std::hypot(t.b, t.d) - s + w.data.offsetScaleY) * w.mix[kMixScaleY]) / s;
        bone.b *= s, bone.d *= s;
    }
    if (w.mix[kMixShearY] != 0) {
        // The angle between the y and x axes moves towards the target's.
        const float by = std::atan2(bone.d, bone.b);
        // Compares the angle from x axis to y axis in both: 90 degrees in the target and 60 in the
        // bone give 30, so mix 0.5 turns the bone's y axis by 15.
        const float r = WrapPi(std::atan2(t.d, t.b) - std::atan2(t.c, t.a) - (by - std::atan2(bone.c, bone.a)));
        const float turned = by + (r + w.offsetShearY) * w.mix[kMixShearY], length = std::hypot(bone.b, bone.d);
        bone.b = std::cos(turned) * length, bone.d = std::sin(turned) * length;
    }
    // The matrix was edited directly, so the bone's local applied values no longer describe it;
    // Local calls EnsureApplied before it reads such values.
    bone.applied = Bone::Applied::Stale;
}

void RelativeWorld(const World& w, Bone& bone) {
    const Bone& t = w.target;
    // The bone's own angle is not subtracted here, so the target's whole rotation is added, scaled
    // by the mix.
    if (w.mix[kMixRotate] != 0) bone.RotateWorld(WrapPi(std::atan2(t.c, t.a) + w.offsetRotation) * w.mix[kMixRotate]);
    if (w.mix[kMixX] != 0 || w.mix[kMixY] != 0) {
        float tx, ty;
        t.LocalToWorld(w.data.offsetX, w.data.offsetY, tx, ty);
        bone.worldX += tx * w.mix[kMixX];
        bone.worldY += ty * w.mix[kMixY];
    }
    if (w.mix[kMixScaleX] != 0) {
        // A target scale of 1 changes nothing; 1.5 with mix 0.5 and no offset multiplies the axis
        // by 1.25.
        const float s = (std::hypot(t.a, t.c) - 1 + w.data.offsetScaleX) * w.mix[kMixScaleX] + 1;
        bone.a *= s, bone.c *= s;
    }
    if (w.mix[kMixScaleY] != 0) {
        const float s = (std::hypot(t.b, t.d) - 1 + w.data.offsetScaleY) * w.mix[kMixScaleY] + 1;
        bone.b *= s, bone.d *= s;
    }
    if (w.mix[kMixShearY] != 0) {
        const float r = WrapPi(std::atan2(t.d, t.b) - std::atan2(t.c, t.a));
        // Unsheared axes stand a quarter turn apart, so only the excess counts: 100 degrees in the
        // target with mix 0.5 and no offset adds 5.
        const float turned = std::atan2(bone.d, bone.b) + (r - kPi / 2 + w.offsetShearY) * w.mix[kMixShearY];
        const float length = std::hypot(bone.b, bone.d);
        bone.b = std::cos(turned) * length, bone.d = std::sin(turned) * length;
    }
    bone.applied = Bone::Applied::Stale;
}

// Local: the bone's applied values towards the target's (absolute) or plus them (relative).
void Local(Skeleton& s, const TransformConstraint& c, const Bone& t, Bone& bone) {
    const TransformConstraintData& d = *c.data;
    const std::array<float, kTransformMixes>& m = c.mix;
    // Must come before the reads below, since an earlier world constraint may have left these
    // values stale.
    s.EnsureApplied(bone);
    float rotation = bone.arotation, x = bone.ax, y = bone.ay;
    float scaleX = bone.ascaleX, scaleY = bone.ascaleY, shearY = bone.ashearY;
    if (d.relative) {
        rotation += (t.arotation + d.offsetRotation) * m[kMixRotate];
        x += (t.ax + d.offsetX) * m[kMixX];
        y += (t.ay + d.offsetY) * m[kMixY];
        scaleX *= (t.ascaleX - 1 + d.offsetScaleX) * m[kMixScaleX] + 1;
        scaleY *= (t.ascaleY - 1 + d.offsetScaleY) * m[kMixScaleY] + 1;
        shearY += (t.ashearY + d.offsetShearY) * m[kMixShearY];
    } else {
        // Angles are in degrees here. The remainder lies within -180 to 180, so a difference of
        // 350 turns the bone by -10 at full mix.
        rotation += std::remainder(t.arotation - rotation + d.offsetRotation, 360.0f) * m[kMixRotate];
        x += (t.ax - x + d.offsetX) * m[kMixX];
        y += (t.ay - y + d.offsetY) * m[kMixY];
        scaleX += (t.ascaleX - scaleX + d.offsetScaleX) * m[kMixScaleX];
        scaleY += (t.ascaleY - scaleY + d.offsetScaleY) * m[kMixScaleY];
        shearY += (t.ashearY - shearY + d.offsetShearY) * m[kMixShearY];
    }
    // Shear x goes back in unchanged, as no mix governs it.
    s.UpdateWorld(bone, x, y, rotation, scaleX, scaleY, bone.ashearX, shearY);
}
} // namespace

void TransformConstraint_Apply(Skeleton& skeleton, TransformConstraint& c) {
    const TransformConstraintData& data = *c.data;
    if (std::all_of(c.mix.begin(), c.mix.end(), [](float m) { return m == 0; })) return;
    Bone& target = skeleton.bones[static_cast<size_t>(data.target)];
    if (data.local) {
        // Only the local path reads the target's applied values; the world path needs just its
        // matrix.
        skeleton.EnsureApplied(target);
        for (const int bone : data.bones)
            Local(skeleton, c, target, skeleton.bones[static_cast<size_t>(bone)]);
        return;
    }
    // A determinant that is not positive means a mirrored target, where angles run the other way,
    // so the offsets change sign as they become radians: 90 degrees becomes about -1.57.
    const float reflect = target.a * target.d - target.b * target.c > 0 ? kDegRad : -kDegRad;
    const World w{data, c.mix, target, data.offsetRotation * reflect, data.offsetShearY * reflect};
    for (const int bone : data.bones)
        (data.relative ? RelativeWorld : AbsoluteWorld)(w, skeleton.bones[static_cast<size_t>(bone)]);
}

} // namespace spine
