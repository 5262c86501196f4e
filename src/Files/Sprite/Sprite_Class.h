// The sprite asset: equally sized frames with an origin, a bounding box, collision masks and a
// playback speed. Frames of the game data are texture-page entries read in place; frames made at
// run time (image files, grabs, edits, duplicates) are bitmaps, each with a texture and an entry of
// the sprite's own, so that both draw through the entry paths. Vector (kind 1) and skeleton (kind 2)
// sprites hand their data to the hooks of Sprite_Hooks.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

class IBitmap;
class IBitmapLoader;
class TBitmap;
struct CVectorSprite;
struct CSkeletonSprite;
struct VectorItem;
struct VectorMaskRuns;

template <typename T>
using SpriteVector = std::vector<T, MemAllocator<T>>;

class CSprite {
public:
    static constexpr int32_t kKindBitmap = 0;
    static constexpr int32_t kKindVector = 1;
    static constexpr int32_t kKindSkeleton = 2;
    // Playback speed types (layer mode): frames per second, or frames per game frame.
    static constexpr int32_t kPlaybackPerSecond = 0;
    static constexpr int32_t kPlaybackPerFrame = 1;
    static constexpr int32_t kSkeletonFrameCount = 2147483647;
    // Bounding-box modes.
    static constexpr int32_t kBoxAutomatic = 0;
    static constexpr int32_t kBoxFullImage = 1;
    static constexpr int32_t kBoxManual = 2;
    // Mask kinds of CollisionMask.
    static constexpr int32_t kMaskPrecise = 0;
    static constexpr int32_t kMaskRectangle = 1;
    static constexpr int32_t kMaskEllipse = 2;
    static constexpr int32_t kMaskDiamond = 3;

    CSprite() = default;
    virtual ~CSprite() { Destroy(); }
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // The asset table's two operations.
    void Load(const DataRecord& record) { LoadFromChunk(record); }
    void Assign(const CSprite& other);

    // Loading. A damaged record throws DataFileError before anything of it is kept.
    bool LoadFromChunk(const DataRecord& record);
    bool LoadFromFile(const char* path, int frames, bool precise, bool removeBackground, bool smooth, bool preload,
                      int xOrigin, int yOrigin, bool keepAlpha);
    bool LoadVectorFile(const char* path, int xOrigin, int yOrigin);
    // A vector data block (throws VectorBlockError when damaged), and the data once read: the size,
    // precise flag, box, masks, frame count and radius it gives a sprite from a file or a record.
    void LoadVectorData(const uint8_t* block, size_t size, int xOrigin, int yOrigin, bool fromFile);
    void SetVectorData(MemPtr<CVectorSprite> data, const VectorMaskRuns& runs, int xOrigin, int yOrigin,
                       bool fromFile);
    const VectorItem* FindVectorItem(int32_t id) const;
    // The collision masks from run-length data: (byte & 0x7F) + 1 pixels of value byte >> 7 each.
    void SetMasksFromRuns(const uint8_t* const* runs, const uint32_t* lengths, int32_t count);
    bool LoadFromPixels(const uint32_t* pixels, int width, int height, int frames, bool precise,
                        bool removeBackground, bool smooth, int xOrigin, int yOrigin, bool keepAlpha);
    // False, with the sprite left empty, when the loader has no image of at least one column per frame.
    bool LoadStrip(const IBitmapLoader& loader, bool removeBackground, bool smooth, int frames, bool keepAlpha);
    void LoadFramesFromLoader(const IBitmapLoader& loader, bool removeBackground, bool smooth);
    void Destroy();

    // Run-time creation and editing; the frames end as owned bitmaps with textures and entries.
    void CreateFromBitmap(IBitmap& image, bool precise, bool removeBackground, bool smooth, bool preload,
                          int xOrigin, int yOrigin, bool keepAlpha);
    void AddBitmapFrame(IBitmap& image, bool removeBackground, bool smooth, bool keepAlpha);
    void Merge(const CSprite& other);
    void SetAlphaFromSprite(const CSprite& other);
    bool MakeBitmapsFromPages();
    // A copy (Assign) of a sprite on pages gets bitmaps, textures and entries of its own, drawn at the
    // source entries' sizes; false when the pages cannot be read.
    bool MakeOwnFrames(const CSprite& source);
    // A 32-bit copy of the frame's bitmap; none out of range or without bitmaps.
    MemPtr<TBitmap> Save(int frame) const;

    // Textures and entries of the run-time frames.
    void InitTextures();
    void FreeTextures();
    void CreateTexturePageEntries();
    // The frame's entry address (texture-page frames) or texture id (run-time frames); -1 for vector
    // and skeleton sprites and without frames.
    int64_t GetTexture(int frame) const;
    BitmapBox GetFrameBBox(int frame) const;

    // Bounding box and masks.
    void ComputeBoundingBox();
    void SetBBoxMode(int32_t mode);
    void SetBBox(const BitmapBox& box);
    void SetPrecise(bool precise);
    void BuildPreciseMasks();
    void CollisionMask(bool separate, int32_t mode, const BitmapBox& rect, int32_t kind, uint32_t threshold);
    // Unpacks the stored masks once (the masks are a cache of the record: const).
    void UnpackMasks() const;
    void FreeMasks();
    // The mask a frame uses, or none while no masks are ready.
    const uint8_t* MaskOf(int frame) const;
    int32_t MaskCount() const { return maskCount_; }

    // Drawing (frame numbers wrap; every draw of a sprite without frames does nothing).
    void DrawGeneral(int frame, float left, float top, float width, float height, float x, float y, float xScale,
                     float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                     float alpha) const;
    void DrawPart(int frame, float left, float top, float width, float height, float x, float y, float xScale,
                  float yScale, uint32_t colour, float alpha) const;
    void DrawPos(int frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                 uint32_t colour, float alpha) const;
    void DrawStretched(int frame, float x, float y, float width, float height, uint32_t colour, float alpha) const;
    void DrawTiled(int frame, float x, float y, float xScale, float yScale, bool tileX, bool tileY, float areaLeft,
                   float areaTop, float areaWidth, float areaHeight, uint32_t colour, float alpha) const;
    void DrawVectorTiled(int frame, float x, float y, float xScale, float yScale, bool tileX, bool tileY,
                         float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                         float alpha) const;

    // The shape items of a vector sprite addressed by id (draw_shape: -1 begins a sequence, -2 ends
    // it), a point tested against one, and the text draw, which draws nothing.
    void DrawShape(int32_t id, int32_t depth, int32_t clipDepth, float x, float y, float xScale, float yScale,
                   float angle, uint32_t colour, uint32_t addColour, float alpha) const;
    bool CollisionShape(int32_t id, float x, float y, float angle, float xScale, float yScale, float px,
                        float py) const;
    void DrawShapeString(const char* text) const;

    // The frame number taken modulo the frame count, made non-negative (0 without frames).
    int WrapFrame(int frame) const;
    // The frame's entry (texture-page and owned frames alike), or none.
    TexturePageEntry* FrameEntry(int frame) const;
    // The frame's texture id, or -1.
    int FrameTexture(int frame) const;
    bool HasFrameTable() const { return !frameTable_.empty(); }
    // The frame table's entry at an index (no wrapping), or none.
    const TexturePageEntry* TableEntry(int index) const;
    // Frames on texture pages of the data file (a frame table the sprite does not own).
    bool OnPages() const { return HasFrameTable() && !ownsFrameEntries_; }
    int BitmapCount() const { return static_cast<int>(bitmaps_.size()); }
    const CBitmap32* Bitmap(int i) const { return bitmaps_[static_cast<size_t>(i)].get(); }
    // Lives while the frames' textures do, and expires when the sprite goes or frees them (new frames,
    // an emptied sprite): what borrows a frame's texture id learns from it that the id is no longer
    // the frame's.
    std::weak_ptr<const char> FramesLife() const { return framesLife_; }

    // Fields, as the rest of the runner reads and writes them.
    int32_t bboxMode = kBoxAutomatic;
    int32_t bboxLeft = 0, bboxTop = 0, bboxRight = 0, bboxBottom = 0; // inclusive
    int32_t frameCount = 0;
    int32_t width = 1, height = 1;
    int32_t xOrigin = 0, yOrigin = 0;
    int32_t boundingRadius = 0;
    // The collision tests may use the per-frame masks.
    bool preciseCollision = true;
    bool transparent = true;
    bool smooth = false;
    bool preload = true;
    bool oneMaskPerFrame = true;
    float playbackSpeed = 30;
    int32_t playbackSpeedType = kPlaybackPerSecond;
    int32_t kind = kKindBitmap;
    bool vectorFromData = false;
    CVectorSprite* vector = nullptr;     // the vector sprites' own data
    CSkeletonSprite* skeleton = nullptr; // the skeleton sprites' own data
    const char* name = nullptr;          // owned by the sprite table
    int32_t index = 0;

private:
    void ResetFields();
    void SetBBoxFields(const BitmapBox& box);
    void ComputeBoundingRadius();
    // Reads the frame table (count words of entry offsets at `at`); returns the position after it.
    uint64_t ReadFrameTable(const DataRecord& record, uint64_t at, uint32_t count);
    // Reads the stored mask count and keeps where the masks lie.
    void ReadStoredMasks(const DataRecord& record, uint64_t at);
    void FreeFrameTable();
    void FreeBitmaps();
    // Textures, entries, bounding box and precise masks, after the bitmaps changed.
    void RebuildFromBitmaps();
    void BuildMask(const uint8_t* previous, uint8_t* mask, const CBitmap32& bitmap, int32_t kind,
                   uint32_t threshold) const;
    void TrimEntries();
    uint8_t* MaskStorage(int32_t count);

    std::shared_ptr<const char> framesLife_ = std::make_shared<const char>();
    SpriteVector<MemPtr<CBitmap32>> bitmaps_;
    SpriteVector<int> textures_;
    SpriteVector<TexturePageEntry*> frameTable_;
    SpriteVector<TexturePageEntry> ownedEntries_;
    bool ownsFrameEntries_ = false;
    // The packed masks inside the data file, and the unpacked ones (width x height bytes each).
    const uint8_t* storedMasks_ = nullptr;
    int32_t storedMaskCount_ = 0;
    mutable SpriteVector<uint8_t> masks_;
    mutable int32_t maskCount_ = 0;
    mutable bool masksReady_ = false;
};

// The two drawers that instances and the room draw use.
void SpriteDraw(const CSprite& sprite, int frame, float x, float y, float xScale, float yScale, float angle,
                uint32_t colour, float alpha);
void SpriteDrawSimple(const CSprite& sprite, int frame, float x, float y);
