// Skeleton data read from the skeleton JSON export format (3.8 as the reference). The subset read:
//   "skeleton": hash, spine (version), width, height
//   "bones" (parent first): name, parent, length, x, y, rotation, scaleX, scaleY, shearX, shearY,
//       transform ("normal", "onlyTranslation"; the other modes are read as normal)
//   "slots" (draw order): name, bone, color, attachment, blend
//   "skins": the 3.8 array of {name, attachments} or the older object keyed by skin name, with
//       region, mesh (uvs, triangles, vertices, weighted when there are more vertex values than
//       uvs, hull) and boundingbox attachments per slot
//   "events": int, float, string defaults
//   "animations": bone rotate, translate, scale and shear keys; slot attachment and color keys;
//       drawOrder and event keys; curves linear, "stepped" and bezier ("curve" with c2..c4, or the
//       four-number array)
// Anything else (IK, transform and path constraints, deform keys, other attachment kinds) is
// skipped and named in the reader's list of skipped features. Every reference is checked: parents
// must be earlier bones, slots name bones, skins name slots, regions exist in the atlas, mesh
// indices lie within their vertices, uv and box counts match, key times are finite and ascending.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Shim/Spine/Spine_Atlas.h"

namespace spine {

enum class Inherit { Normal, OnlyTranslation };

struct BoneData {
    std::string name = {};
    int parent = -1;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    Inherit inherit = Inherit::Normal;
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

enum class AttachmentKind { Region, Mesh, BoundingBox };

// Vertices in the setup pose: unweighted pairs (x, y) relative to the slot's bone, or weighted
// runs of {bone count, then per bone: bone index, x, y, weight}.
struct VertexData {
    bool weighted = false;
    int count = 0; // vertices
    std::vector<float> values = {};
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
    // Mesh and bounding box.
    VertexData vertices = {};
    std::vector<float> meshUvs = {}; // texture coordinates on the page
    std::vector<uint16_t> triangles = {};
    int hull = 0;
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
    const Attachment* Find(int slot, const std::string& name) const;
};

struct EventData {
    std::string name = {};
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue = {};
};

// Curves: 0 linear, 1 stepped, 2 bezier with the control points.
struct Curve {
    int kind = 0;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // The eased amount at a linear amount in 0..1.
    float Apply(float t) const;
};

struct Key {
    float time = 0;
    std::array<float, 4> values{}; // angle; x, y; or r, g, b, a
    Curve curve = {};
};

struct Timeline {
    enum Kind { Rotate, Translate, Scale, Shear, Attachment, Colour } kind = Rotate;
    int target = 0; // bone or slot
    std::vector<Key> keys = {};
    std::vector<std::string> names = {}; // attachment keys' names, "" for none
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
    float width = 0, height = 0;
    std::vector<BoneData> bones = {};
    std::vector<SlotData> slots = {};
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

// The skeleton over the atlas, or null with the reason in `error`.
std::unique_ptr<SkeletonData> SkeletonJson_Read(const char* text, size_t length, const Atlas& atlas,
                                                std::string& error);

} // namespace spine
