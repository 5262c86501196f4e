// Path constraints: the bones placed one after another along the target slot's path attachment
// (cubic curves through its points), spaced by the spacing mode, and turned along the path (its
// tangent, or towards the next bone's place, scaling the bone to reach it in chain-scale mode).
// Places before the start or past the end of an open path continue it in a straight line.
#include <algorithm>
#include <cmath>

#include "Shim/Spine/Spine_Skeleton.h"

namespace spine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDegRad = kPi / 180.0f;
constexpr float kEpsilon = 0.00001f;

float WrapPi(float radians) {
    if (radians > kPi) return radians - 2 * kPi;
    if (radians < -kPi) return radians + 2 * kPi;
    return radians;
}

// One curve: x1, y1, its two control points, x2, y2.
void CurvePoint(const float* w, float t, float& x, float& y) {
    const float u = 1 - t, a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    x = w[0] * a + w[2] * b + w[4] * c + w[6] * d;
    y = w[1] * a + w[3] * b + w[5] * c + w[7] * d;
}

// The curve's length as `parts` straight pieces, each piece's end written to `out` when given.
float CurveLength(const float* w, int parts, float* out = nullptr) {
    float length = 0, px = w[0], py = w[1];
    for (int i = 1; i <= parts; ++i) {
        float x, y;
        CurvePoint(w, static_cast<float>(i) / static_cast<float>(parts), x, y);
        length += std::hypot(x - px, y - py);
        px = x, py = y;
        if (out) out[i - 1] = length;
    }
    return length;
}

// A place p before a curve's start (p < 0), along the line from its first point to its first
// control point; or p past a curve's end, along the line from its last control point to its end.
void Before(float p, const float* w, float* out) {
    const float r = std::atan2(w[3] - w[1], w[2] - w[0]);
    out[0] = w[0] + p * std::cos(r), out[1] = w[1] + p * std::sin(r), out[2] = r;
}
void After(float p, const float* w, float* out) {
    const float r = std::atan2(w[7] - w[5], w[6] - w[4]);
    out[0] = w[6] + p * std::cos(r), out[1] = w[7] + p * std::sin(r), out[2] = r;
}

// The place at the curve's parameter t, with the tangent's angle when asked.
void OnCurve(float t, const float* w, float* out, bool tangent) {
    if (t < kEpsilon || std::isnan(t)) {
        out[0] = w[0], out[1] = w[1], out[2] = std::atan2(w[3] - w[1], w[2] - w[0]);
        return;
    }
    CurvePoint(w, t, out[0], out[1]);
    if (!tangent) return;
    if (t < 0.001f) {
        out[2] = std::atan2(w[3] - w[1], w[2] - w[0]);
        return;
    }
    // The point of the quadratic through the first three points, towards which the curve heads.
    const float u = 1 - t, uu = u * u, ut = u * t * 2, tt = t * t;
    out[2] = std::atan2(out[1] - (w[1] * uu + w[3] * ut + w[5] * tt), out[0] - (w[0] * uu + w[2] * ut + w[4] * tt));
}

// The first index whose cumulative length reaches p (the last when none does), and the fraction of
// its own length there.
float Within(const float* lengths, int count, float p, int& index) {
    index = 0;
    while (index + 1 < count && p > lengths[index])
        ++index;
    const float before = index ? lengths[index - 1] : 0, span = lengths[index] - before;
    return span > 0 ? (p - before) / span : 0;
}

class Placer {
public:
    Placer(PathConstraint& c, const Attachment& path, int spaces, bool tangents)
        : c_(c), path_(path), spaces_(spaces), tangents_(tangents) {}

    // The positions (x, y, angle) after each space, from the constraint's position on.
    void Place() {
        c_.positions.assign(static_cast<size_t>(spaces_) * 3 + 2, 0);
        const bool fraction = c_.data->spacingMode == SpacingMode::Percent || c_.data->spacingMode == SpacingMode::Proportional;
        const float length = path_.constantSpeed ? Arcs() : Given();
        float position = c_.position * (c_.data->positionMode == PositionMode::Percent ? length : 1);
        for (int i = 0; i < spaces_; ++i) {
            const float space = c_.spaces[static_cast<size_t>(i)] * (fraction && i > 0 ? length : 1);
            position += space;
            PlaceOne(position, length, c_.positions.data() + 3 * i, tangents_ || (i > 0 && space == 0));
        }
    }

private:
    // The stored curve lengths over the path's own vertices.
    float Given() {
        world_ = c_.world.data() + 2;
        curves_ = path_.lengths.data();
        count_ = static_cast<int>(path_.lengths.size());
        return path_.lengths.back();
    }
    // The curves one after another from the first point (the closing curve appended), measured.
    float Arcs() {
        std::vector<float>& all = c_.world;
        const size_t n = all.size();
        if (path_.closed) {
            all.insert(all.end(), {all[0], all[1], all[2], all[3]});
        }
        world_ = all.data() + 2;
        count_ = static_cast<int>(n / 6) - (path_.closed ? 0 : 1);
        c_.curves.resize(static_cast<size_t>(count_));
        float total = 0;
        for (int i = 0; i < count_; ++i)
            c_.curves[static_cast<size_t>(i)] = total += CurveLength(world_ + 6 * i, 4);
        curves_ = c_.curves.data();
        return total;
    }
    const float* CurveAt(int index) {
        if (!path_.constantSpeed && path_.closed && index == count_ - 1) {
            // The closing curve: the last point and its handle, then the first handle and point.
            const float* w = c_.world.data();
            const size_t n = c_.world.size();
            std::copy(w + n - 4, w + n, closing_);
            std::copy(w, w + 4, closing_ + 4);
            return closing_;
        }
        return world_ + 6 * index;
    }
    void PlaceOne(float p, float length, float* out, bool tangent) {
        if (path_.closed) {
            p = length > 0 ? std::fmod(p, length) : 0;
            if (p < 0) p += length;
        } else if (p < 0) {
            Before(p, CurveAt(0), out);
            return;
        } else if (p > length) {
            After(p - length, CurveAt(count_ - 1), out);
            return;
        }
        int curve;
        const float along = Within(curves_, count_, p, curve);
        const float* w = CurveAt(curve);
        if (!path_.constantSpeed) {
            OnCurve(along, w, out, tangent);
            return;
        }
        // Constant speed: the parameter where the curve's own length reaches the place.
        float segments[10];
        const float curveLength = CurveLength(w, 10, segments);
        int segment;
        const float within = Within(segments, 10, along * curveLength, segment);
        OnCurve((static_cast<float>(segment) + within) * 0.1f, w, out, tangent);
    }

    PathConstraint& c_;
    const Attachment& path_;
    const int spaces_;
    const bool tangents_;
    const float* world_ = nullptr;  // curve i's eight values from world_ + 6 i
    const float* curves_ = nullptr; // the cumulative curve lengths
    int count_ = 0;
    float closing_[8] = {};
};

// The spaces before each bone's place: the first at the path's position, then one per bone.
void Spaces(const Skeleton& s, PathConstraint& c, size_t count, bool scale) {
    const PathConstraintData& data = *c.data;
    c.spaces.assign(count, 0);
    c.lengths.assign(scale ? data.bones.size() : 0, 0);
    float sum = 0;
    for (size_t i = 0; i + 1 < count; ++i) {
        const Bone& bone = s.bones[static_cast<size_t>(data.bones[i])];
        const float setup = bone.data->length, world = std::hypot(setup * bone.a, setup * bone.c);
        const bool none = setup < kEpsilon;
        if (scale) c.lengths[i] = none ? 0 : world;
        float& space = c.spaces[i + 1];
        switch (data.spacingMode) {
        case SpacingMode::Percent: space = c.spacing; break;
        case SpacingMode::Proportional: space = none ? 0 : world, sum += space; break;
        case SpacingMode::Length: space = none ? c.spacing : (setup + c.spacing) * world / setup; break;
        case SpacingMode::Fixed: space = none ? c.spacing : c.spacing * world / setup; break;
        }
    }
    if (data.spacingMode == SpacingMode::Proportional && sum > 0)
        for (size_t i = 1; i < count; ++i)
            c.spaces[i] *= c.spacing / sum;
}
} // namespace

void PathConstraint_Apply(Skeleton& skeleton, PathConstraint& c) {
    const PathConstraintData& data = *c.data;
    const Slot& slot = skeleton.slots[static_cast<size_t>(data.target)];
    const Attachment* path = slot.attachment;
    if (!path || path->kind != AttachmentKind::Path) return;
    const float mixRotate = c.mix[0], mixX = c.mix[1], mixY = c.mix[2];
    if (mixRotate == 0 && mixX == 0 && mixY == 0) return;
    const bool tangents = data.rotateMode == RotateMode::Tangent, scale = data.rotateMode == RotateMode::ChainScale;
    const size_t boneCount = data.bones.size(), spaceCount = tangents ? boneCount : boneCount + 1;
    Spaces(skeleton, c, spaceCount, scale);
    c.world.resize(static_cast<size_t>(path->vertices.count) * 2);
    skeleton.VerticesWorld(slot, *path, c.world.data());
    Placer(c, *path, static_cast<int>(spaceCount), tangents).Place();

    const float* positions = c.positions.data();
    float boneX = positions[0], boneY = positions[1], offsetRotation = data.offsetRotation;
    // Chains without an offset keep each next bone at the tip of the one before, however far it turned.
    bool tip = data.rotateMode == RotateMode::Chain;
    if (offsetRotation != 0) {
        tip = false;
        const Bone& p = skeleton.bones[static_cast<size_t>(slot.data->bone)];
        offsetRotation *= p.a * p.d - p.b * p.c > 0 ? kDegRad : -kDegRad;
    }
    for (size_t i = 0, p = 3; i < boneCount; ++i, p += 3) {
        Bone& bone = skeleton.bones[static_cast<size_t>(data.bones[i])];
        bone.worldX += (boneX - bone.worldX) * mixX;
        bone.worldY += (boneY - bone.worldY) * mixY;
        const float x = positions[p], y = positions[p + 1], dx = x - boneX, dy = y - boneY;
        if (scale && c.lengths[i] != 0) {
            const float k = (std::hypot(dx, dy) / c.lengths[i] - 1) * mixRotate + 1;
            bone.a *= k, bone.c *= k;
        }
        boneX = x, boneY = y;
        if (mixRotate > 0) {
            float r = tangents ? positions[p - 1] : c.spaces[i + 1] == 0 ? positions[p + 2] : std::atan2(dy, dx);
            r -= std::atan2(bone.c, bone.a);
            if (tip) {
                const float cos = std::cos(r), sin = std::sin(r), length = bone.data->length;
                boneX += (length * (cos * bone.a - sin * bone.c) - dx) * mixRotate;
                boneY += (length * (sin * bone.a + cos * bone.c) - dy) * mixRotate;
            } else {
                r += offsetRotation;
            }
            bone.RotateWorld(WrapPi(r) * mixRotate);
        }
        bone.applied = Bone::Applied::Stale;
    }
}

} // namespace spine
