// Skeleton data read from the skeleton JSON export format, versions 3.x (3.8 as the reference) and
// 4.x. What is read:
//   "skeleton": hash, spine (version), width, height
//   "bones" (parent first): name, parent, length, x, y, rotation, scaleX, scaleY, shearX, shearY,
//       transform or inherit ("normal", "onlyTranslation", "noRotationOrReflection", "noScale",
//       "noScaleOrReflection"), skin (only skins that list the bone have it)
//   "slots" (draw order): name, bone, color, attachment, blend
//   "ik", "transform", "path": the constraints, with their order, skin flag, bones, target, modes,
//       offsets and mixes (3.x rotateMix, translateMix, scaleMix, shearMix; 4.x mixRotate, mixX,
//       mixY, mixScaleX, mixScaleY, mixShearY)
//   "skins": the 3.8 array of {name, attachments, bones, ik, transform, path} or the older object
//       keyed by skin name, with region, mesh (uvs, triangles, vertices, weighted when there are
//       more vertex values than uvs, hull), boundingbox and path (closed, constantSpeed, lengths)
//       attachments per slot
//   "events": int, float, string defaults
//   "animations": bone rotate, translate, scale and shear keys (4.x also one axis at a time:
//       translatex, translatey, scalex, scaley, shearx, sheary); slot attachment and colour keys
//       (color, 4.x rgba, rgb and alpha, and the light colour of two-colour keys); ik, transform and
//       path constraint keys; deform keys (3.x and 4.0 "deform", 4.1 "attachments"); drawOrder and
//       event keys. Curves: linear, "stepped" and bezier: in 3.x one curve per key for all its
//       values ("curve" with c2..c4, or the four-number array), in 4.x four numbers per value,
//       the control points' times and values themselves.
// Anything else (clipping, point and linked-mesh attachments, physics constraints, sequence keys,
// the dark colour of two-colour keys, inherit keys) is skipped and named in the reader's list of
// skipped features. Every reference is checked: parents must be earlier bones, slots name bones,
// skins name slots, bones and constraints, regions exist in the atlas, mesh indices lie within their
// vertices, uv, box and path counts match, constraints name their bones and targets, deform keys
// fit their attachment, key times are finite and ascending.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Shim/Spine/Spine_Atlas.h"

namespace spine {

// How a bone takes its parent's transform.
enum class Inherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
    std::string name = {};
    int parent = -1;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    Inherit inherit = Inherit::Normal;
    bool skinRequired = false;
};

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
};

struct SlotData {
    std::string name = {};
    int bone = 0;
    Colour colour = {};
    std::string attachment = {}; // the setup attachment, "" for none
    std::string blend = "normal";
};

enum class AttachmentKind { Region, Mesh, BoundingBox, Path };

// Vertices in the setup pose: unweighted pairs (x, y) relative to the slot's bone, or weighted
// runs of {bone count, then per bone: bone index, x, y, weight}.
struct VertexData {
    bool weighted = false;
    int count = 0; // vertices
    std::vector<float> values = {};
    // The number of values a deform key moves: two per vertex, or two per bone of each weighted one.
    size_t DeformLength() const;
};

struct Attachment {
    AttachmentKind kind = AttachmentKind::Region;
    std::string name = {};
    std::string path = {}; // the atlas region's name
    const AtlasRegion* region = nullptr;
    Colour colour = {};
    // Region.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    // Region corners relative to the bone, and their texture coordinates, corners 0..3.
    std::array<float, 8> offsets{};
    std::array<float, 8> uvs{};
    // Mesh, bounding box and path.
    VertexData vertices = {};
    std::vector<float> meshUvs = {}; // texture coordinates on the page
    std::vector<uint16_t> triangles = {};
    int hull = 0;
    // Path: three vertices a point (the handle before it, the point, the handle after it), and the
    // length of the path at the end of each curve.
    bool closed = false, constantSpeed = true;
    std::vector<float> lengths = {};
    // Recomputes the region's corner offsets from its placement.
    void UpdateOffsets();
};

struct SkinEntry {
    int slot;
    std::shared_ptr<Attachment> attachment = {};
};

struct Skin {
    std::string name = {};
    std::vector<SkinEntry> entries = {};
    // The bones and constraints (indices) that only skins listing them have.
    std::vector<int> bones = {}, ik = {}, transform = {}, path = {};
    const Attachment* Find(int slot, const std::string& name) const;
};

// What every constraint has: its place in the update order (ascending), whether only skins listing
// it have it, and the bones it moves.
struct ConstraintData {
    std::string name = {};
    int order = 0;
    bool skinRequired = false;
    std::vector<int> bones = {};
};

// Turns one bone, or a parent and its child, so that the chain's end reaches the target bone.
struct IkConstraintData : ConstraintData {
    int target = 0;
    float mix = 1, softness = 0;
    int bendDirection = 1; // 1: bent positively (counter-clockwise with y up), -1 the other way
    bool compress = false, stretch = false, uniform = false;
};

// The mixes of a transform constraint, by index.
enum TransformMix { kMixRotate, kMixX, kMixY, kMixScaleX, kMixScaleY, kMixShearY, kTransformMixes };

// Moves bones towards the target bone's transform (plus offsets), in world or local terms, absolute
// or relative to their own.
struct TransformConstraintData : ConstraintData {
    int target = 0;
    float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
    std::array<float, kTransformMixes> mix{1, 1, 1, 1, 1, 1};
    bool local = false, relative = false;
};

enum class PositionMode { Fixed, Percent };
// Length: each bone's length plus the spacing; Fixed: the spacing; Percent: the spacing as a
// fraction of the path; Proportional: the spacing (a fraction of the path) shared among the bones
// by their lengths.
enum class SpacingMode { Length, Fixed, Percent, Proportional };
enum class RotateMode { Tangent, Chain, ChainScale };

// Places bones along the path attachment of the target slot. Mixes: rotate, x, y.
struct PathConstraintData : ConstraintData {
    int target = 0; // the slot
    PositionMode positionMode = PositionMode::Percent;
    SpacingMode spacingMode = SpacingMode::Length;
    RotateMode rotateMode = RotateMode::Tangent;
    float offsetRotation = 0, position = 0, spacing = 0;
    std::array<float, 3> mix{1, 1, 1};
};

struct EventData {
    std::string name = {};
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue = {};
};

// Curves: 0 linear, 1 stepped, 2 bezier of the eased amount (3.x: the control points as fractions
// of the key's time and change), 3 bezier of the value itself (4.x: the control points' x as
// fractions of the key's time, their y the values).
struct Curve {
    int kind = 0;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // The eased amount at a linear amount in 0..1 (kinds 0 to 2).
    float Apply(float t) const;
    // The value between a key's value and the next one's at a linear amount in 0..1.
    float Value(float t, float from, float to) const;

private:
    // The curve's parameter where its x is t.
    float Solve(float t) const;
};

constexpr int kKeyValues = 6;

struct Key {
    float time = 0;
    // Rotate: angle; translate, scale, shear: x, y; colour: r, g, b, a; ik: mix, softness, bend
    // direction, compress, stretch; transform: the six mixes; path: position, spacing, or the
    // rotate, x and y mixes.
    std::array<float, kKeyValues> values{};
    Curve curve = {};
};

struct Timeline {
    enum Kind { Rotate, Translate, Scale, Shear, Attachment, Colour, Ik, Transform, PathPosition, PathSpacing, PathMix, Deform };
    Kind kind = Rotate;
    int target = 0; // bone, slot (attachment, colour, deform) or constraint
    // The values a key sets and that are eased between keys: values[first] to values[first + count - 1].
    uint8_t first = 0, count = 1;
    // 3.x rotations turn the short way between keys; 4.x keys hold the angles they turn through.
    bool shortestTurn = false;
    std::vector<Key> keys = {};
    std::vector<std::string> names = {}; // attachment keys' names, "" for none
    // 4.x: a curve per key and value, key k's for values[i] at k x kKeyValues + i; empty when the
    // keys' own curves serve all their values.
    std::vector<Curve> curves = {};
    // Deform keys: the attachment they move and each key's vertices (unweighted: positions,
    // weighted: offsets of each bone's position).
    const spine::Attachment* attachment = nullptr;
    std::vector<std::vector<float>> vertices = {};
};

struct DrawOrderKey {
    float time = 0;
    std::vector<int> order = {}; // slot indices in draw order; empty for the setup order
};

struct EventKey {
    float time = 0;
    int event = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue = {};
};

struct Animation {
    std::string name = {};
    float duration = 0;
    std::vector<Timeline> timelines = {};
    std::vector<DrawOrderKey> drawOrder = {};
    std::vector<EventKey> events = {};
};

struct SkeletonData {
    std::string hash, version;
    int major = 3; // the version's first number
    float width = 0, height = 0;
    std::vector<BoneData> bones = {};
    std::vector<SlotData> slots = {};
    std::vector<IkConstraintData> ik = {};
    std::vector<TransformConstraintData> transform = {};
    std::vector<PathConstraintData> path = {};
    std::vector<Skin> skins = {}; // the default skin first when there is one
    int defaultSkin = -1;
    std::vector<EventData> events = {};
    std::vector<Animation> animations = {};
    // Features of the file that were not read, for the error console.
    std::vector<std::string> skipped = {};

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    int FindSkin(const std::string& name) const;
    const Animation* FindAnimation(const std::string& name) const;
};

// The index of the first item of that name, -1 for none.
template <typename T>
int IndexByName(const std::vector<T>& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// The skeleton over the atlas, or null with the reason in `error`.
std::unique_ptr<SkeletonData> SkeletonJson_Read(const char* text, size_t length, const Atlas& atlas,
                                                std::string& error);

} // namespace spine
