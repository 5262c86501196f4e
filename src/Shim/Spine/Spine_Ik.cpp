// IK constraints: one bone turned to point at the target, or a parent and child bent so that the
// child's tip reaches it, softened near full reach and stretched past it when asked. Bones with
// unequal scales bend along the ellipse their scaled lengths make.
#include <algorithm>
#include <cmath>

#include "Shim/Spine/Spine_Skeleton.h"

namespace spine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRadDeg = 180.0f / kPi;

float Wrap180(float degrees) {
    if (degrees > 180) return degrees - 360;
    if (degrees < -180) return degrees + 360;
    return degrees;
}

void ApplyOne(Skeleton& s, Bone& bone, float targetX, float targetY, bool compress, bool stretch, bool uniform,
              float alpha) {
    s.EnsureApplied(bone);
    const Frame p = s.ParentFrame(bone);
    float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
    float rotationIK = -bone.ashearX - bone.arotation, tx, ty;
    const Inherit inherit = bone.data->inherit;
    if (inherit == Inherit::OnlyTranslation) {
        tx = targetX - bone.worldX, ty = targetY - bone.worldY;
    } else {
        if (inherit == Inherit::NoRotationOrReflection) {
            // The parent's frame without its rotation.
            const float k = std::fabs(pa * pd - pb * pc) / (pa * pa + pc * pc);
            const float sa = pa / s.ScaleX(), sc = pc / s.ScaleY();
            pb = -sc * k * s.ScaleX(), pd = sa * k * s.ScaleY();
            rotationIK += std::atan2(sc, sa) * kRadDeg;
        }
        // The target in the parent's frame, from the bone.
        const float x = targetX - p.worldX, y = targetY - p.worldY, d = pa * pd - pb * pc;
        tx = (x * pd - y * pb) / d - bone.ax, ty = (y * pa - x * pc) / d - bone.ay;
    }
    rotationIK += std::atan2(ty, tx) * kRadDeg;
    if (bone.ascaleX < 0) rotationIK += 180;
    rotationIK = Wrap180(rotationIK);
    float sx = bone.ascaleX, sy = bone.ascaleY;
    if (compress || stretch) {
        if (inherit == Inherit::NoScale || inherit == Inherit::NoScaleOrReflection)
            tx = targetX - bone.worldX, ty = targetY - bone.worldY;
        const float length = bone.data->length * sx, distance = std::sqrt(tx * tx + ty * ty);
        if (((compress && distance < length) || (stretch && distance > length)) && length > 0.0001f) {
            const float k = (distance / length - 1) * alpha + 1;
            sx *= k;
            if (uniform) sy *= k;
        }
    }
    s.UpdateWorld(bone, bone.ax, bone.ay, bone.arotation + rotationIK * alpha, sx, sy, bone.ashearX, bone.ashearY);
}

// Where two bones bend when the parent's scales differ: the angles (radians) of the parent towards
// the target (its direction ta, distance squared dd) and of the child, whose length l2 the parent's
// scales psx and psy make an ellipse about the parent's end (parent length l1); the nearest or
// farthest reach when the target is out of range.
void BendOnEllipse(float l1, float l2, float psx, float psy, float ta, float dd, int bend, float& a1, float& a2) {
    const float a = psx * l2, b = psy * l2, aa = a * a, bb = b * b;
    float c = bb * l1 * l1 + aa * dd - aa * bb;
    const float c1 = -2 * bb * l1, c2 = bb - aa;
    const float d = c1 * c1 - 4 * c2 * c;
    if (d >= 0) {
        float q = std::sqrt(d);
        if (c1 < 0) q = -q;
        q = -(c1 + q) / 2;
        const float r0 = q / c2, r1 = c / q;
        const float r = std::fabs(r0) < std::fabs(r1) ? r0 : r1;
        if (r * r <= dd) {
            const float y = std::sqrt(dd - r * r) * static_cast<float>(bend);
            a1 = ta - std::atan2(y, r);
            a2 = std::atan2(y / psy, (r - l1) / psx);
            return;
        }
    }
    // Out of reach: the nearest or the farthest point of the ellipse.
    float minAngle = kPi, minX = l1 - a, minDist = minX * minX, minY = 0;
    float maxAngle = 0, maxX = l1 + a, maxDist = maxX * maxX, maxY = 0;
    c = -a * l1 / (aa - bb);
    if (c >= -1 && c <= 1) {
        c = std::acos(c);
        const float x = a * std::cos(c) + l1, y = b * std::sin(c);
        const float dist = x * x + y * y;
        if (dist < minDist) minAngle = c, minDist = dist, minX = x, minY = y;
        if (dist > maxDist) maxAngle = c, maxDist = dist, maxX = x, maxY = y;
    }
    const float fb = static_cast<float>(bend);
    if (dd <= (minDist + maxDist) / 2) {
        a1 = ta - std::atan2(minY * fb, minX);
        a2 = minAngle * fb;
    } else {
        a1 = ta - std::atan2(maxY * fb, maxX);
        a2 = maxAngle * fb;
    }
}

void ApplyTwo(Skeleton& s, Bone& parent, Bone& child, float targetX, float targetY, int bend, bool stretch,
              bool uniform, float softness, float alpha) {
    if (alpha == 0) {
        s.UpdateWorld(child);
        return;
    }
    s.EnsureApplied(parent);
    s.EnsureApplied(child);
    const float px = parent.ax, py = parent.ay;
    float psx = parent.ascaleX, psy = parent.ascaleY, sx = psx, sy = psy, csx = child.ascaleX;
    // Negative scales are worked as positive ones, turned by 180 degrees.
    float os1 = 0, os2 = 0, s2 = 1;
    if (psx < 0) psx = -psx, os1 = 180, s2 = -1;
    if (psy < 0) psy = -psy, s2 = -s2;
    if (csx < 0) csx = -csx, os2 = 180;
    const float cx = child.ax;
    const bool uniformScale = std::fabs(psx - psy) <= 0.0001f;
    const float cy = uniformScale ? child.ay : 0;
    const float cwx = parent.a * cx + parent.b * cy + parent.worldX, cwy = parent.c * cx + parent.d * cy + parent.worldY;
    // The child's start and the target in the frame the parent is placed in, from the parent.
    const Frame pp = s.ParentFrame(parent);
    const float id = 1 / (pp.a * pp.d - pp.b * pp.c);
    float x = cwx - pp.worldX, y = cwy - pp.worldY;
    const float dx = (x * pp.d - y * pp.b) * id - px, dy = (y * pp.a - x * pp.c) * id - py;
    const float l1 = std::sqrt(dx * dx + dy * dy);
    float l2 = child.data->length * csx, a1, a2;
    if (l1 < 0.0001f) {
        ApplyOne(s, parent, targetX, targetY, false, stretch, false, alpha);
        s.UpdateWorld(child, cx, cy, 0, child.ascaleX, child.ascaleY, child.ashearX, child.ashearY);
        return;
    }
    x = targetX - pp.worldX, y = targetY - pp.worldY;
    float tx = (x * pp.d - y * pp.b) * id - px, ty = (y * pp.a - x * pp.c) * id - py;
    float dd = tx * tx + ty * ty;
    if (softness != 0) {
        // Near full reach the target is drawn in, so the chain straightens smoothly.
        softness *= psx * (csx + 1) / 2;
        const float td = std::sqrt(dd), sd = td - l1 - l2 * psx + softness;
        if (sd > 0) {
            float p = std::min(1.0f, sd / (softness * 2)) - 1;
            p = (sd - softness * (1 - p * p)) / td;
            tx -= p * tx, ty -= p * ty;
            dd = tx * tx + ty * ty;
        }
    }
    if (uniformScale) {
        l2 *= psx;
        float cos = (dd - l1 * l1 - l2 * l2) / (2 * l1 * l2);
        if (cos < -1) {
            cos = -1;
        } else if (cos > 1) {
            cos = 1;
            if (stretch) {
                const float k = (std::sqrt(dd) / (l1 + l2) - 1) * alpha + 1;
                sx *= k;
                if (uniform) sy *= k;
            }
        }
        a2 = std::acos(cos) * static_cast<float>(bend);
        const float a = l1 + l2 * cos, b = l2 * std::sin(a2);
        a1 = std::atan2(ty * a - tx * b, tx * a + ty * b);
    } else {
        BendOnEllipse(l1, l2, psx, psy, std::atan2(ty, tx), dd, bend, a1, a2);
    }
    const float os = std::atan2(cy, cx) * s2;
    float rotation = parent.arotation;
    a1 = Wrap180((a1 - os) * kRadDeg + os1 - rotation);
    s.UpdateWorld(parent, px, py, rotation + a1 * alpha, sx, sy, 0, 0);
    rotation = child.arotation;
    a2 = Wrap180(((a2 + os) * kRadDeg - child.ashearX) * s2 + os2 - rotation);
    s.UpdateWorld(child, cx, cy, rotation + a2 * alpha, child.ascaleX, child.ascaleY, child.ashearX, child.ashearY);
}
} // namespace

void IkConstraint_Apply(Skeleton& skeleton, IkConstraint& c) {
    const IkConstraintData& data = *c.data;
    const Bone& target = skeleton.bones[static_cast<size_t>(data.target)];
    Bone& first = skeleton.bones[static_cast<size_t>(data.bones.front())];
    if (data.bones.size() == 1) {
        if (c.mix != 0) ApplyOne(skeleton, first, target.worldX, target.worldY, c.compress, c.stretch, data.uniform, c.mix);
        return;
    }
    ApplyTwo(skeleton, first, skeleton.bones[static_cast<size_t>(data.bones.back())], target.worldX, target.worldY,
             c.bendDirection, c.stretch, data.uniform, c.softness, c.mix);
}

} // namespace spine
