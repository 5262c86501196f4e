// The "SPRT" record, the bounding radius and destruction.
#include <algorithm>
#include <climits>
#include <cmath>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Hooks.h"

namespace {
// Record fields (offsets from the record's start).
constexpr uint64_t kWidth = 4, kHeight = 8, kBoxLeft = 12, kBoxRight = 16, kBoxBottom = 20, kBoxTop = 24;
constexpr uint64_t kTransparent = 28, kSmooth = 32, kPreload = 36, kBoxMode = 40, kPrecise = 44;
constexpr uint64_t kOriginX = 48, kOriginY = 52, kFrameCount = 56, kPlainFrames = 60;
constexpr uint64_t kKind = 64, kPlaybackSpeed = 68, kPlaybackType = 72;
// The same offset as kPlaybackSpeed: outside layer mode the kind's data starts right after the
// kind, while in layer mode the two playback fields come first and push it to 76.
constexpr uint64_t kExtendedData = 68, kExtendedLayerData = 76;
// This value in the frame count's place marks a record that names its kind.
constexpr int32_t kExtendedRecord = -1;

// A side of a frame: 0 (an empty record) up to the largest image side.
int32_t Side(const DataRecord& record, uint64_t at) {
    // Bounding both sides here keeps the later products of width, height and mask count within 64
    // bits.
    const int32_t side = record.I32(at);
    if (side < 0 || side > kImageMaxSide) record.Fail(record.Start() + at, "sprite size out of range");
    return side;
}

// One corner's distance from the origin, rounded up: the squares as integers, added in single
// precision. An origin far outside the frame can give a distance past the int range: it is held at
// the largest int.
int32_t CornerDistance(int64_t dx, int64_t dy) {
    const float sum = static_cast<float>(dx * dx) + static_cast<float>(dy * dy);
    const float distance = std::ceil(std::sqrt(sum));
    // The limit is 2^31, which a float holds exactly, as it does not hold INT32_MAX. Casting a
    // distance that large to int32_t would be undefined.
    return distance >= 2147483648.0f ? INT32_MAX : static_cast<int32_t>(distance);
}
} // namespace

// The radius reaches the corner farthest from the origin. A 32 x 32 sprite with its origin at 16,
// 16 gets sqrt(512) = 22.6, rounded up to 23. The corners lie at width and height, the outer edges
// of the last pixels.
void CSprite::ComputeBoundingRadius() {
    int32_t radius = 0;
    for (const int64_t cx : {int64_t{0}, int64_t{width}})
        for (const int64_t cy : {int64_t{0}, int64_t{height}})
            radius = std::max(radius, CornerDistance(cx - xOrigin, cy - yOrigin));
    boundingRadius = radius;
}

// Returns the offset just behind the table, where the caller reads on.
uint64_t CSprite::ReadFrameTable(const DataRecord& record, uint64_t at, uint32_t count) {
    record.Bytes(at, uint64_t{count} * 4); // the whole table is there before any of it is kept
    SpriteVector<TexturePageEntry*> table(count, nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = record.U32(at + uint64_t{i} * 4);
        // A zero offset keeps its place in the table as a null entry, so the later frames keep
        // their indices.
        if (offset == 0) continue;
        table[i] = reinterpret_cast<TexturePageEntry*>(record.At(offset).Bytes(0, sizeof(TexturePageEntry)));
    }
    frameTable_ = std::move(table);
    // The entries lie in the data file's own memory; this flag keeps FreeFrameTable from
    // unregistering them.
    ownsFrameEntries_ = false;
    return at + uint64_t{count} * 4;
}

void CSprite::ReadStoredMasks(const DataRecord& record, uint64_t at) {
    const int32_t count = record.I32(at);
    if (count <= 0) return;
    // Each row is padded to whole bytes: a width of 10 takes 2 bytes, so three masks of 10 x 4
    // take 24.
    const uint64_t row = (static_cast<uint64_t>(width) + 7) / 8;
    // At most 2^31 masks of at most 32767 rows of 4096 bytes: well inside 64 bits.
    const uint64_t bytes = static_cast<uint64_t>(count) * static_cast<uint64_t>(height) * row;
    // Keeps a pointer into the record instead of a copy, so the data must outlive the sprite's use
    // of it. UnpackMasks expands the bits later.
    storedMasks_ = record.Bytes(at + 4, bytes);
    storedMaskCount_ = count;
    oneMaskPerFrame = count == frameCount;
}

bool CSprite::LoadFromChunk(const DataRecord& record) {
    // The fields below rely on this reset: kind stays a bitmap sprite unless an extended record
    // names another, and playback keeps its defaults outside layer mode.
    Destroy();
    const bool layerMode = Runner_Game().header.layerMode;
    width = Side(record, kWidth);
    height = Side(record, kHeight);
    bboxLeft = record.I32(kBoxLeft);
    bboxRight = record.I32(kBoxRight);
    bboxBottom = record.I32(kBoxBottom);
    bboxTop = record.I32(kBoxTop);
    transparent = record.I32(kTransparent) != 0;
    smooth = record.I32(kSmooth) != 0;
    preload = record.I32(kPreload) != 0;
    bboxMode = record.I32(kBoxMode);
    preciseCollision = record.I32(kPrecise) != 0;
    xOrigin = record.I32(kOriginX);
    yOrigin = record.I32(kOriginY);

    const int32_t count = record.I32(kFrameCount);
    uint64_t at = kPlainFrames;
    if (count == kExtendedRecord) {
        kind = record.I32(kKind);
        at = kExtendedData;
        if (layerMode) {
            playbackSpeed = record.F32(kPlaybackSpeed);
            playbackSpeedType = record.I32(kPlaybackType);
            at = kExtendedLayerData;
        }
    } else if (count < 0) {
        record.Fail(record.Start() + kFrameCount, "sprite frame count out of range");
    }

    if (kind == kKindBitmap) {
        // Only an extended record in layer mode carries its frame count here; a plain record's
        // next word is its mask count, even with no frames.
        uint32_t frames = static_cast<uint32_t>(count);
        if (count == kExtendedRecord) {
            frames = layerMode ? record.U32(at) : 0;
            if (layerMode) at += 4;
            // Checked before the cast to int32_t below, where a larger count would turn negative.
            // The 4 is taken off because the offset has already moved past the count.
            if (frames > INT32_MAX) record.Fail(record.Start() + at - 4, "sprite frame count out of range");
        }
        at = ReadFrameTable(record, at, frames);
        // Must be set before the masks are read, which compare their count with it.
        frameCount = static_cast<int32_t>(frames);
        ReadStoredMasks(record, at);
        ComputeBoundingRadius();
    } else if (kind == kKindVector) {
        const int32_t version = record.I32(at);
        at += 4;
        if (version >= 8) {
            // From version 8 on, a frame count and its table stand between the version and the
            // vector data; the offset moves past them before the hook reads on.
            at = ReadFrameTable(record, at + 4, record.U32(at));
        }
        vectorFromData = true;
        if (const auto load = Sprite_Hooks().loadVectorData) load(*this, record, at);
    } else if (kind == kKindSkeleton) {
        const auto load = Sprite_Hooks().loadSkeletonData;
        skeleton = load ? load(record, at) : nullptr;
        // Without a hook or a valid skeleton the frame count stays 0, and the load still succeeds.
        if (skeleton) frameCount = kSkeletonFrameCount;
    } else {
        record.Fail(record.Start() + kKind, "unknown sprite kind");
    }
    return true;
}

void CSprite::FreeFrameTable() {
    // Entries are unregistered by address, so this has to happen before ownedEntries_ is cleared.
    // Entries of the data file are only forgotten.
    if (ownsFrameEntries_)
        for (const TexturePageEntry& entry : ownedEntries_)
            TexturePageEntry_Unregister(&entry);
    ownedEntries_.clear();
    frameTable_.clear();
    ownsFrameEntries_ = false;
}

void CSprite::FreeBitmaps() {
    bitmaps_.clear();
    FreeTextures();
    textures_.clear();
}

// Resets settings only. Frames, masks and frameCount are left to Destroy, and the slot's name and
// index are kept, so a sprite can be reloaded in its slot.
void CSprite::ResetFields() {
    bboxLeft = bboxTop = bboxRight = bboxBottom = 0;
    width = height = 1;
    transparent = true;
    smooth = false;
    preload = true;
    bboxMode = kBoxAutomatic;
    preciseCollision = true;
    oneMaskPerFrame = true;
    xOrigin = yOrigin = 0;
    boundingRadius = 0;
    playbackSpeed = 30;
    playbackSpeedType = kPlaybackPerSecond;
    kind = kKindBitmap;
    vectorFromData = false;
}

// Brings the sprite back to an empty bitmap sprite. Every loader starts from here, and calling it
// twice does no harm, since the pointers are nulled after their hooks have run.
void CSprite::Destroy() {
    const SpriteHooks& hooks = Sprite_Hooks();
    if (vector && hooks.freeVector) hooks.freeVector(vector);
    if (skeleton && hooks.freeSkeleton) hooks.freeSkeleton(skeleton);
    vector = nullptr;
    skeleton = nullptr;
    FreeFrameTable();
    FreeBitmaps();
    frameCount = 0;
    ResetFields();
    FreeMasks();
    // The packed masks belong to the data file, so the pointer is dropped and nothing is freed.
    storedMasks_ = nullptr;
    storedMaskCount_ = 0;
}
