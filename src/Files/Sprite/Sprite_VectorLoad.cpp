// A vector sprite's data into the sprite: from its "SPRT" record or from a ".tns" file, then the
// size, precise flag, box, frame count and radius the data gives, and its run-length masks.
#include <algorithm>
#include <climits>
#include <cmath>

#include "Files/Base/Console.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Sprite/Sprite_Hooks.h"
#include "Files/Sprite/Sprite_Vector.h"

namespace {
// A bound in pixels truncated towards zero, kept to a side the runner can hold.
int32_t Truncate(float value) {
    // NaN is the one value unequal to itself. std::clamp would pass it through, and converting it
    // to an integer is undefined.
    if (!(value == value)) return 0;
    return static_cast<int32_t>(std::clamp(value, -static_cast<float>(kImageMaxSide), static_cast<float>(kImageMaxSide)));
}

// The largest corner distance from the origin, in single precision, truncated.
int32_t TruncatedRadius(const CSprite& s) {
    float radius = 0;
    for (const int32_t cx : {s.bboxLeft, s.bboxRight})
        for (const int32_t cy : {s.bboxTop, s.bboxBottom}) {
            // A box from (0, 0) to (30, 40) with its origin at (0, 0) gives 50, from the far
            // corner.
            const float dx = static_cast<float>(cx - s.xOrigin), dy = static_cast<float>(cy - s.yOrigin);
            radius = std::max(radius, std::sqrt(dx * dx + dy * dy));
        }
    return static_cast<int32_t>(radius);
}
} // namespace

// The block is read in full before SetVectorData runs, so a VectorBlockError leaves the sprite as
// it was. The runs point into the block, which must stay alive until this returns.
void CSprite::LoadVectorData(const uint8_t* block, size_t size, int xOrigin_, int yOrigin_, bool fromFile) {
    VectorMaskRuns runs;
    SetVectorData(VectorBlock_Read(block, size, runs), runs, xOrigin_, yOrigin_, fromFile);
}

// Takes ownership of the data. The order matters: SetMasksFromRuns reads the size, precise flag
// and frame count, and the radius needs the final box and origin.
void CSprite::SetVectorData(MemPtr<CVectorSprite> data, const VectorMaskRuns& runs, int xOrigin_, int yOrigin_,
                            bool fromFile) {
    if (vector) Sprite_Hooks().freeVector(vector);
    vector = data.release();
    kind = kKindVector;
    const CVectorSprite& v = *vector;
    const auto maskCount = static_cast<int32_t>(runs.runs.size());
    // Masks bring their own size. Without them the size is the right and bottom bounds, not the
    // extent: left -20 and right 100 give a width of 100.
    if (maskCount > 0) {
        width = runs.width;
        height = runs.height;
        if (fromFile) preciseCollision = true;
    } else {
        width = std::max(Truncate(v.right), 0);
        height = std::max(Truncate(v.bottom), 0);
        if (fromFile) preciseCollision = false;
    }
    frameCount = static_cast<int32_t>(v.frames.size());
    SetMasksFromRuns(runs.runs.data(), runs.lengths.data(), maskCount);
    const BitmapBox timelineBox{Truncate(v.left), Truncate(v.top), Truncate(v.right), Truncate(v.bottom)};
    // A file has no record to supply these fields, so they are set here. A sprite from a record
    // keeps its own origin, and its own box too unless it is precise.
    if (fromFile) {
        bboxMode = kBoxAutomatic;
        preload = true;
        SetBBoxFields(timelineBox);
        xOrigin = xOrigin_;
        yOrigin = yOrigin_;
    } else if (preciseCollision) {
        SetBBoxFields(timelineBox);
    }
    transparent = true;
    boundingRadius = TruncatedRadius(*this);
}

// Expands runs to one byte per pixel. The top bit is the pixel's value and the low seven bits are
// the length less one: 0x83 is four pixels of 1, 0x7F is 128 pixels of 0.
void CSprite::SetMasksFromRuns(const uint8_t* const* runs, const uint32_t* lengths, int32_t count) {
    FreeMasks();
    if (!preciseCollision || count <= 0) return;
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    uint8_t* mask = MaskStorage(count);
    for (int32_t m = 0; m < count; ++m, mask += size) {
        size_t at = 0;
        // Stops at a full mask or at the end of the runs, whichever comes first. Pixels that a
        // short list doesn't reach stay as MaskStorage returned them.
        for (uint32_t i = 0; i < lengths[m] && at < size; ++i) {
            const uint8_t run = runs[m][i];
            // The last run is cut to the room left, so it can't spill into the next mask.
            const size_t n = std::min<size_t>((run & 0x7F) + 1, size - at);
            std::fill_n(mask + at, n, static_cast<uint8_t>(run >> 7));
            at += n;
        }
    }
    oneMaskPerFrame = count == frameCount;
    masksReady_ = true;
}

// Null for an index outside the table; the drawing code tests for it through EntryPage.
const TexturePageEntry* CSprite::TableEntry(int index) const {
    return index >= 0 && static_cast<size_t>(index) < frameTable_.size() ? frameTable_[static_cast<size_t>(index)]
                                                                          : nullptr;
}

const VectorItem* CSprite::FindVectorItem(int32_t id) const {
    return vector ? Vector_FindItem(*vector, id) : nullptr;
}

namespace {
void LoadFromRecord(CSprite& sprite, const DataRecord& record, uint64_t at) {
    // An offset past the record's length would wrap the subtraction, so one byte is asked for
    // instead.
    const uint8_t* block = record.Bytes(at, at <= record.Length() ? record.Length() - at : 1);
    try {
        sprite.LoadVectorData(block, record.Length() - at, sprite.xOrigin, sprite.yOrigin, false);
    } catch (const VectorBlockError& e) {
        // The error's offset counts from the start of the block, so the record's start and the
        // block's place in it are added.
        record.Fail(record.Start() + at + e.Offset(), e.what());
    }
}

bool LoadFromFile(CSprite& sprite, const char* path, int xOrigin, int yOrigin) {
    size_t length = 0;
    // Must outlive SetVectorData below, since the mask runs point into these bytes until they are
    // expanded.
    const MemBlock data = ReadWholeFile(MapExistingPath(path), length);
    if (!data) return false;
    VectorMaskRuns runs;
    MemPtr<CVectorSprite> read;
    try {
        read = VectorBlock_Read(data.get(), length, runs);
    } catch (const VectorBlockError& e) {
        ErrorConsole->Output("Vector sprite %s is damaged at byte %zu: %s\n", path, e.Offset(), e.what());
        return false;
    }
    // The sprite is replaced only by a file that read whole.
    sprite.Destroy();
    sprite.SetVectorData(std::move(read), runs, xOrigin, yOrigin, true);
    return true;
}

// A negative frame asks for the whole timeline's box. A frame past the end, or a sprite without
// vector data, returns false and leaves the box untouched.
bool TimelineBounds(const CSprite& sprite, int frame, BitmapBox& box) {
    if (!sprite.vector) return false;
    const CVectorSprite& v = *sprite.vector;
    if (frame < 0) {
        box = {Truncate(v.left), Truncate(v.top), Truncate(v.right), Truncate(v.bottom)};
        return true;
    }
    if (static_cast<size_t>(frame) >= v.frames.size()) return false;
    const VectorFrame& f = v.frames[static_cast<size_t>(frame)];
    box = {Truncate(f.left), Truncate(f.top), Truncate(f.right), Truncate(f.bottom)};
    return true;
}
} // namespace

void Vector_InstallHooks(SpriteHooks& hooks) {
    hooks.loadVectorData = LoadFromRecord;
    hooks.loadVectorFile = LoadFromFile;
    // Clips are forgotten first, while the pointer still names live data.
    hooks.freeVector = [](CVectorSprite* data) {
        Vector_ForgetClips(data);
        MemDelete(data);
    };
    hooks.drawVector = Vector_DrawFrame;
    hooks.vectorBounds = TimelineBounds;
}
