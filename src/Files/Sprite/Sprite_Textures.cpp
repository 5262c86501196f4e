// The run-time frames' textures and entries, frame lookup, and bitmaps read back from the pages.
#include <algorithm>

#include "Files/Graphics/Graphics_PageBitmap.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Hooks.h"

// Builds a sprite's textures and page entries from its own bitmaps, finds them by frame number,
// and can go the other way by reading bitmaps back from page entries. Bitmaps, textures and
// entries are matched by frame index, and InitTextures has to run before CreateTexturePageEntries,
// which copies the texture ids into the entries. Neither builds anything for a sprite that is on
// pages. The entry and texture lookups wrap, so with 4 frames -1 means frame 3 and 5 means frame
// 1.
int CSprite::WrapFrame(int frame) const {
    if (frameCount <= 0) return 0;
    const int wrapped = frame % frameCount;
    return wrapped < 0 ? wrapped + frameCount : wrapped;
}

// Without frames the wrapped index is 0, so the size test is what keeps an empty table from being
// read.
TexturePageEntry* CSprite::FrameEntry(int frame) const {
    const size_t i = static_cast<size_t>(WrapFrame(frame));
    return i < frameTable_.size() ? frameTable_[i] : nullptr;
}

int CSprite::FrameTexture(int frame) const {
    const size_t i = static_cast<size_t>(WrapFrame(frame));
    return i < textures_.size() ? textures_[i] : -1;
}

void CSprite::FreeTextures() {
    for (int& id : textures_) {
        if (id >= 0) GR_Texture_Free(id);
        // The ids stay in place as -1, so a second call frees nothing twice.
        id = -1;
    }
    framesLife_ = std::make_shared<const char>();
}

void CSprite::InitTextures() {
    FreeTextures();
    if (OnPages()) return;
    textures_.assign(static_cast<size_t>(frameCount), -1);
    // The two counts may differ: with 4 frames and 2 bitmaps, textures 2 and 3 stay -1.
    const size_t made = std::min(textures_.size(), bitmaps_.size());
    for (size_t i = 0; i < made; ++i) {
        textures_[i] = GR_Texture_CreateFromBitmap(bitmaps_[i].get());
        if (preload) GR_Texture_Preload(textures_[i]);
    }
}

void CSprite::CreateTexturePageEntries() {
    if (OnPages()) return;
    // Has to come before ownedEntries_ is replaced, because the old table may point into it.
    FreeFrameTable();
    SpriteVector<TexturePageEntry> entries(bitmaps_.size());
    for (size_t i = 0; i < bitmaps_.size(); ++i) {
        entries[i] = TexturePageEntry_ForBitmap(*bitmaps_[i], i < textures_.size() ? textures_[i] : -1);
    }
    ownedEntries_ = std::move(entries);
    frameTable_.resize(ownedEntries_.size());
    for (size_t i = 0; i < ownedEntries_.size(); ++i) {
        // These addresses are also registered, so ownedEntries_ must not grow or shrink while they
        // are in use.
        frameTable_[i] = &ownedEntries_[i];
        TexturePageEntry_Register(frameTable_[i]);
    }
    ownsFrameEntries_ = true;
}

// The result is an entry's address for a sprite on pages and a texture id otherwise, with -1 for
// neither.
int64_t CSprite::GetTexture(int frame) const {
    if (kind != kKindBitmap || frameCount <= 0) return -1;
    if (OnPages()) {
        const TexturePageEntry* entry = FrameEntry(frame);
        return entry ? reinterpret_cast<intptr_t>(entry) : -1;
    }
    return FrameTexture(frame);
}

// Frames are not wrapped here: one out of range gives an empty box.
BitmapBox CSprite::GetFrameBBox(int frame) const {
    if (frame < 0 || frame >= frameCount) return {0, 0, 0, 0};
    if (kind == kKindVector) {
        BitmapBox box{0, 0, 0, 0};
        const auto bounds = Sprite_Hooks().vectorBounds;
        return bounds && bounds(*this, frame, box) ? box : BitmapBox{0, 0, 0, 0};
    }
    if (static_cast<size_t>(frame) < bitmaps_.size()) return bitmaps_[static_cast<size_t>(frame)]->GetBBox();
    const TexturePageEntry* entry = FrameEntry(frame);
    if (!entry) return {0, 0, 0, 0};
    return {entry->xOffset, entry->yOffset, entry->xOffset + entry->width, entry->yOffset + entry->height};
}

void CSprite::RebuildFromBitmaps() {
    InitTextures();
    CreateTexturePageEntries();
    ComputeBoundingBox();
    BuildPreciseMasks();
}


bool CSprite::MakeBitmapsFromPages() {
    if (kind != kKindBitmap) return false;
    bitmaps_.clear();
    for (int i = 0; i < frameCount; ++i) {
        const TexturePageEntry* entry = FrameEntry(i);
        MemPtr<CBitmap32> bitmap = entry ? Bitmap_FromPageEntry(*entry) : nullptr;
        if (!bitmap) return false;
        bitmaps_.push_back(std::move(bitmap));
    }
    return true;
}

bool CSprite::MakeOwnFrames(const CSprite& source) {
    if (!bitmaps_.empty() || kind != kKindBitmap) return true;
    // Reads the pixels through the frame table, so it must come before the table is freed.
    if (!MakeBitmapsFromPages()) return false;
    FreeFrameTable(); // the data file's entries are only forgotten
    InitTextures();
    CreateTexturePageEntries();
    for (size_t i = 0; i < ownedEntries_.size(); ++i) {
        // The lookup wraps in the source: if it has 2 frames, own frame 3 takes its size from
        // entry 1.
        if (const TexturePageEntry* from = source.FrameEntry(static_cast<int>(i)))
            TexturePageEntry_KeepDrawnSize(ownedEntries_[i], TexturePageEntry_Reduction(*from));
    }
    return true;
}

MemPtr<TBitmap> CSprite::Save(int frame) const {
    if (kind != kKindBitmap || frame < 0 || frame >= frameCount || static_cast<size_t>(frame) >= bitmaps_.size())
        return nullptr;
    return bitmaps_[static_cast<size_t>(frame)]->ToTBitmap();
}
