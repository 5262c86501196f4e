// The "BGND" record, the texture and entry of a run-time image, copies and bitmaps read back from
// the page.
#include "Files/Background/Background_Class.h"
#include "Files/Graphics/Graphics_PageBitmap.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr uint64_t kTransparent = 4, kSmooth = 8, kPreload = 12, kEntry = 16, kTileVersion = 20;
constexpr uint64_t kTileWidth = 24, kTileHeight = 28, kBorderX = 32, kBorderY = 36, kColumns = 40;
constexpr uint64_t kFramesPerTile = 44, kTileCount = 48, kFrameLength = 56, kTileFrames = 64;

// A negative count must stop here: the cast to uint64_t in LoadFromChunk would turn it into a huge
// cell number.
int32_t Count(const DataRecord& record, uint64_t at) {
    const int32_t count = record.I32(at);
    if (count < 0) record.Fail(record.Start() + at, "background tile count out of range");
    return count;
}
} // namespace

void CBackground::FreeEntry() {
    // Only an entry made here was registered. One that lies in the data file is merely forgotten,
    // since this object does not own it.
    if (ownsEntry_) TexturePageEntry_Unregister(&ownedEntry_);
    ownsEntry_ = false;
    entry_ = nullptr;
}

void CBackground::Clear() {
    bitmap_.reset();
    width = height = 0;
    transparent = smooth = preload = false;
    FreeEntry();
    FreeTexture();
    tileWidth = tileHeight = tileBorderX = tileBorderY = 0;
    tileColumns = 0;
    framesPerTile = tileCount = 0;
    frameLength = 0;
    tileFrames = nullptr;
}

bool CBackground::LoadFromChunk(const DataRecord& record) {
    Clear();
    const uint32_t entryOffset = record.U32(kEntry);
    TexturePageEntry* entry = nullptr;
    if (entryOffset != 0)
        entry = reinterpret_cast<TexturePageEntry*>(record.At(entryOffset).Bytes(0, sizeof(TexturePageEntry)));
    if (Runner_Game().header.layerMode && record.I32(kTileVersion) >= 2) {
        tileWidth = record.I32(kTileWidth);
        tileHeight = record.I32(kTileHeight);
        tileBorderX = record.I32(kBorderX);
        tileBorderY = record.I32(kBorderY);
        tileColumns = record.U32(kColumns);
        framesPerTile = Count(record, kFramesPerTile);
        tileCount = Count(record, kTileCount);
        frameLength = static_cast<int64_t>(record.U64(kFrameLength));
        // Both counts are below 2^31: the table's size fits 64 bits.
        const uint64_t cells = static_cast<uint64_t>(tileCount) * static_cast<uint64_t>(framesPerTile);
        // With 100 tiles of 4 frames there are 400 cells, 1600 bytes; frame 2 of tile 3 is cell 3
        // x 4 + 2 = 14. The table stays in the data file, so that memory must outlive the
        // background.
        tileFrames = reinterpret_cast<const uint32_t*>(record.Bytes(kTileFrames, cells * 4));
    }
    // Set after the tile counts have passed their checks. Without an entry the size stays 0 from
    // Clear.
    entry_ = entry;
    if (entry) {
        width = static_cast<int16_t>(entry->frameWidth);
        height = static_cast<int16_t>(entry->frameHeight);
    }
    transparent = record.I32(kTransparent) != 0;
    smooth = record.I32(kSmooth) != 0;
    preload = record.I32(kPreload) != 0;
    return true;
}

// Callers get either an address or a small id in the same integer. The address of an owned entry
// points inside this object, so it is good only until the entry is freed or the background is
// destroyed.
int64_t CBackground::GetTexture() const {
    return entry_ ? reinterpret_cast<intptr_t>(entry_) : texture_;
}

void CBackground::FreeTexture() {
    if (texture_ >= 0) GR_Texture_Free(texture_);
    texture_ = -1;
}

// Leaves an owned entry with the previous texture id, so CreateTexturePageEntry has to follow.
void CBackground::InitTexture() {
    FreeTexture();
    texture_ = GR_Texture_CreateFromBitmap(bitmap_.get());
    if (preload) GR_Texture_Preload(texture_);
}

TexturePageEntry* CBackground::CreateTexturePageEntry() {
    // A page entry from the data file is kept as it is; an owned one is rebuilt for the current
    // texture.
    if (entry_ && !ownsEntry_) return entry_;
    FreeEntry();
    if (!bitmap_) return nullptr;
    ownedEntry_ = TexturePageEntry_ForBitmap(*bitmap_, texture_);
    entry_ = &ownedEntry_;
    ownsEntry_ = true;
    TexturePageEntry_Register(entry_);
    return entry_;
}

void CBackground::TakeBitmap(MemPtr<CBitmap32> bitmap) {
    bitmap_ = std::move(bitmap);
    InitTexture();
    CreateTexturePageEntry();
}

void CBackground::Assign(const CBackground& other) {
    // Clear would otherwise wipe the source before it is copied.
    if (&other == this) return;
    Clear();
    width = other.width;
    height = other.height;
    transparent = other.transparent;
    smooth = other.smooth;
    preload = other.preload;
    // A page entry can be shared by pointer. An owned one lies inside the other background, so
    // this one builds its own below.
    if (other.entry_ && !other.ownsEntry_) entry_ = other.entry_;
    if (other.bitmap_) bitmap_ = CBitmap32::CreateCopy(*other.bitmap_);
    InitTexture();
    if (!other.entry_ || other.ownsEntry_) CreateTexturePageEntry();
}

bool CBackground::MakeBitmapFromPage() {
    if (bitmap_ || !entry_) return false;
    MemPtr<CBitmap32> bitmap = Bitmap_FromPageEntry(*entry_);
    if (!bitmap) return false;
    // Read before FreeEntry drops the page's entry, and applied to the new entry at the end.
    // FreeEntry must come before TakeBitmap, or CreateTexturePageEntry would return the borrowed
    // entry and build none.
    const int e = TexturePageEntry_Reduction(*entry_);
    FreeEntry(); // the page's entry is only forgotten
    TakeBitmap(std::move(bitmap));
    if (entry_) TexturePageEntry_KeepDrawnSize(*entry_, e);
    return true;
}
