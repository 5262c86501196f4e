// Bone transforms: the skeleton's update in its order, the world transform from local values for
// each way of taking the parent's, and the local (applied) values back from a world transform that
// a constraint changed.
#include <cmath>

#include "Shim/Spine/Spine_Skeleton.h"

namespace spine {
namespace {
constexpr float kDegRad = 3.14159265358979f / 180.0f;
constexpr float kRadDeg = 180.0f / 3.14159265358979f;
// One flag for all skeletons, which reaches the transforms through ScaleY.
bool g_yDown = false;

// The local matrix of a rotation (x axis rx, y axis ry, radians) and scales.
void LocalMatrix(float rx, float ry, float sx, float sy, float& la, float& lb, float& lc, float& ld) {
    float sinX, cosX, sinY, cosY;
    ::sincosf(rx, &sinX, &cosX);
    ::sincosf(ry, &sinY, &cosY);
    // (la, lc) is the local x axis and (lb, ld) the y axis. With rx = 0 and ry a quarter turn they
    // come to (sx, 0) and (0, sy).
    la = cosX * sx, lb = cosY * sy, lc = sinX * sx, ld = sinY * sy;
}
} // namespace

void Skeleton::SetYDown(bool down) {
    g_yDown = down;
}
bool Skeleton::YDown() {
    return g_yDown;
}
float Skeleton::ScaleX() const {
    return flipX ? -1.0f : 1.0f;
}
float Skeleton::ScaleY() const {
    // The two signs multiply, so a flipped skeleton in y-down mode gets +1 again.
    return (flipY ? -1.0f : 1.0f) * (g_yDown ? -1.0f : 1.0f);
}

void Bone::LocalToWorld(float lx, float ly, float& wx, float& wy) const {
    wx = a * lx + b * ly + worldX;
    wy = c * lx + d * ly + worldY;
}

// The angle of the world x axis (a, c) in degrees, from -180 to 180.
float Bone::WorldRotationX() const {
    return std::atan2(c, a) * kRadDeg;
}

// Turns the axes about the bone's own origin: worldX and worldY stay, and so does the `applied`
// state, which is left to the caller.
void Bone::RotateWorld(float radians) {
    const float cos = std::cos(radians), sin = std::sin(radians);
    // The old values are copied first because each new one mixes two of them.
    const float oa = a, ob = b, oc = c, od = d;
    a = cos * oa - sin * oc;
    b = cos * ob - sin * od;
    c = sin * oa + cos * oc;
    d = sin * ob + cos * od;
}

void Skeleton::UpdateWorldTransform() {
    // Marks these bones before anything runs, so that EnsureApplied copies their current local
    // values instead of keeping the applied ones of the previous update.
    for (const int i : resetCache_)
        bones[static_cast<size_t>(i)].applied = Bone::Applied::Local;
    for (const Update& u : cache_) {
        const size_t i = static_cast<size_t>(u.index);
        switch (u.kind) {
        case Update::kBone: UpdateWorld(bones[i]); break;
        case Update::kIk: IkConstraint_Apply(*this, ik[i]); break;
        case Update::kTransform: TransformConstraint_Apply(*this, transforms[i]); break;
        case Update::kPath: PathConstraint_Apply(*this, paths[i]); break;
        }
    }
}

// Places the bone from its pose. The applied values aren't copied here; the Local mark lets
// EnsureApplied do that only when something asks for them.
void Skeleton::UpdateWorld(Bone& bone) const {
    bone.applied = Bone::Applied::Local;
    Place(bone, bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY, bone.shearX, bone.shearY);
}

// Places the bone from the given values and records them as the applied ones. The pose's own x, y,
// rotation and so on stay untouched.
void Skeleton::UpdateWorld(Bone& bone, float lx, float ly, float rotation, float sx, float sy, float shx,
                           float shy) const {
    bone.ax = lx, bone.ay = ly, bone.arotation = rotation, bone.ascaleX = sx, bone.ascaleY = sy;
    bone.ashearX = shx, bone.ashearY = shy;
    bone.applied = Bone::Applied::Own;
    Place(bone, lx, ly, rotation, sx, sy, shx, shy);
}

// Makes ax to ashearY usable: Stale means the world matrix was changed and they are worked back
// from it, Local means they equal the pose and are copied, and Own means they already hold.
void Skeleton::EnsureApplied(Bone& bone) const {
    if (bone.applied == Bone::Applied::Stale) {
        UpdateApplied(bone);
    } else if (bone.applied == Bone::Applied::Local) {
        bone.ax = bone.x, bone.ay = bone.y, bone.arotation = bone.rotation, bone.ascaleX = bone.scaleX;
        bone.ascaleY = bone.scaleY, bone.ashearX = bone.shearX, bone.ashearY = bone.shearY;
        bone.applied = Bone::Applied::Own;
    }
}

void Skeleton::Place(Bone& bone, float lx, float ly, float rotation, float sx, float sy, float shx, float shy) const {
    const Frame p = ParentFrame(bone);
    // The position goes through the whole parent frame in each inherit mode; only the axes differ
    // between modes.
    bone.worldX = p.a * lx + p.b * ly + p.worldX;
    bone.worldY = p.c * lx + p.d * ly + p.worldY;
    if (bone.data->inherit != Inherit::Normal) {
        PlaceInheriting(bone, p, rotation, sx, sy, shx, shy);
        return;
    }
    float la, lb, lc, ld;
    // The extra 90 degrees set the y axis square to the x axis when there is no shear.
    LocalMatrix((rotation + shx) * kDegRad, (rotation + 90 + shy) * kDegRad, sx, sy, la, lb, lc, ld);
    bone.a = p.a * la + p.b * lc;
    bone.b = p.a * lb + p.b * ld;
    bone.c = p.c * la + p.d * lc;
    bone.d = p.c * lb + p.d * ld;
}

// The modes that take only part of the parent's transform, the skeleton's flips and y-down kept.
void Skeleton::PlaceInheriting(Bone& bone, Frame p, float rotation, float sx, float sy, float shx, float shy) const {
    // The frame comes by value because one branch below rewrites it.
    switch (bone.data->inherit) {
    case Inherit::Normal:
        return;
    case Inherit::OnlyTranslation:
        LocalMatrix((rotation + shx) * kDegRad, (rotation + 90 + shy) * kDegRad, sx, sy, bone.a, bone.b, bone.c, bone.d);
        break;
    case Inherit::NoRotationOrReflection: {
        // The parent's scale without its rotation or reflection.
        float s = p.a * p.a + p.c * p.c, prx;
        // Here s is the squared length of the parent's x axis; the threshold keeps the division
        // below away from zero.
        if (s > 0.0001f) {
            // The determinant over that square recovers the y scale. For a parent scaled by 2 and
            // 3, s = 6 / 4 = 1.5, and p.d becomes 2 * 1.5 = 3.
            s = std::fabs(p.a * p.d - p.b * p.c) / s;
            // ScaleX and ScaleY are 1 or -1, so dividing just takes the skeleton's flip out. This
            // must come before p.b and p.d are built from p.a and p.c.
            p.a /= ScaleX(), p.c /= ScaleY();
            p.b = p.c * s, p.d = p.a * s;
            prx = std::atan2(p.c, p.a) * kRadDeg;
        } else {
            // The parent's x axis has collapsed and has no usable angle, so the y axis supplies
            // it.
            p.a = 0, p.c = 0;
            prx = 90 - std::atan2(p.d, p.b) * kRadDeg;
        }
        float la, lb, lc, ld;
        // Subtracting prx cancels the parent's rotation, which the multiplication below brings
        // back in.
        LocalMatrix((rotation + shx - prx) * kDegRad, (rotation + shy - prx + 90) * kDegRad, sx, sy, la, lb, lc, ld);
        // The minus belongs to p.b being stored as +p.c * s, where a rotation matrix has the
        // negative.
        bone.a = p.a * la - p.b * lc;
        bone.b = p.a * lb - p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
        break;
    }
    case Inherit::NoScale:
    case Inherit::NoScaleOrReflection: {
        // The parent's rotation (and, without "OrReflection", its reflection) at unit scale.
        const float cos = std::cos(rotation * kDegRad), sin = std::sin(rotation * kDegRad);
        // The bone's x axis as the parent turns it, with the skeleton's flips taken out.
        float za = (p.a * cos + p.b * sin) / ScaleX(), zc = (p.c * cos + p.d * sin) / ScaleY();
        float s = std::sqrt(za * za + zc * zc);
        // An axis of almost no length is left nearly as it is instead of being divided by zero.
        if (s > 0.00001f) s = 1 / s;
        za *= s, zc *= s;
        s = std::sqrt(za * za + zc * zc);
        // A negative determinant that the skeleton's own flips don't explain means the parent
        // chain mirrors. NoScale keeps that by reversing the y axis; with one flip and a negative
        // determinant the two sides agree and nothing is reversed.
        if (bone.data->inherit == Inherit::NoScale && (p.a * p.d - p.b * p.c < 0) != ((ScaleX() < 0) != (ScaleY() < 0))) s = -s;
        const float r = 3.14159265358979f / 2 + std::atan2(zc, za);
        const float zb = std::cos(r) * s, zd = std::sin(r) * s;
        float la, lb, lc, ld;
        // The rotation is already in za and zc, so only shear and scale are left for the local
        // matrix.
        LocalMatrix(shx * kDegRad, (90 + shy) * kDegRad, sx, sy, la, lb, lc, ld);
        bone.a = za * la + zb * lc;
        bone.b = za * lb + zb * ld;
        bone.c = zc * la + zd * lc;
        bone.d = zc * lb + zd * ld;
        break;
    }
    }
    // Puts the skeleton's flips on the finished axes. The branches that start from the parent's
    // axes divided them out first, so they count once.
    bone.a *= ScaleX(), bone.b *= ScaleX();
    bone.c *= ScaleY(), bone.d *= ScaleY();
}

void Skeleton::UpdateApplied(Bone& bone) const {
    bone.applied = Bone::Applied::Own;
    const Frame p = ParentFrame(bone);
    const float pid = 1 / (p.a * p.d - p.b * p.c);
    const float dx = bone.worldX - p.worldX, dy = bone.worldY - p.worldY;
    // Multiplies the offset from the parent by the inverse of the parent's matrix, undoing the
    // position step of Place.
    bone.ax = (dx * p.d - dy * p.b) * pid;
    bone.ay = (dy * p.a - dx * p.c) * pid;
    // The bone's matrix in its parent's frame.
    const float ia = pid * p.d, id = pid * p.a, ib = pid * p.b, ic = pid * p.c;
    const float ra = ia * bone.a - ib * bone.c, rb = ia * bone.b - ib * bone.d;
    const float rc = id * bone.c - ic * bone.a, rd = id * bone.d - ic * bone.b;
    // Rotation and x shear turn the x axis alike and can't be told apart in a matrix, so all of
    // that turn is given to the rotation. The applied values may therefore differ from the pose's.
    bone.ashearX = 0;
    bone.ascaleX = std::sqrt(ra * ra + rc * rc);
    if (bone.ascaleX > 0.0001f) {
        const float det = ra * rd - rb * rc;
        bone.ascaleY = det / bone.ascaleX;
        bone.ashearY = std::atan2(ra * rb + rc * rd, det) * kRadDeg;
        bone.arotation = std::atan2(rc, ra) * kRadDeg;
    } else {
        bone.ascaleX = 0;
        bone.ascaleY = std::sqrt(rb * rb + rd * rd);
        bone.ashearY = 0;
        bone.arotation = 90 - std::atan2(rd, rb) * kRadDeg;
    }
}

} // namespace spine
