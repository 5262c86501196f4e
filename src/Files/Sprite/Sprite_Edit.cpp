// Run-time creation and editing: frames from images, merges, alpha from another sprite, copies.
#include "Files/Code/Code_Error.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Sprite/Sprite_Class.h"

// Puts a single frame made from the image in place of whatever the sprite held. Destroy has to
// come first: it also resets origin, flags and box mode to their defaults, so arguments stored
// before it would be lost.
void CSprite::CreateFromBitmap(IBitmap& image, bool precise, bool removeBackground, bool smoothEdges,
                               bool preloadTextures, int xOrigin_, int yOrigin_, bool keepAlpha) {
    Destroy();
    frameCount = 1;
    width = image.GetWidth();
    height = image.GetHeight();
    transparent = removeBackground;
    smooth = smoothEdges;
    preload = preloadTextures;
    preciseCollision = precise;
    xOrigin = xOrigin_;
    yOrigin = yOrigin_;
    bboxMode = kBoxAutomatic;
    bitmaps_.push_back(CBitmap32::CreateFromImage(image, removeBackground, smoothEdges, keepAlpha));
    RebuildFromBitmaps();
}

void CSprite::AddBitmapFrame(IBitmap& image, bool removeBackground, bool smoothEdges, bool keepAlpha) {
    // Vector and skeleton sprites are left as they are, without an error.
    if (kind != kKindBitmap) return;
    // Frames still on the data file's pages become bitmaps first; the file's entries are only
    // forgotten.
    if (OnPages()) {
        // A failed conversion returns before the frame table is freed, so the table stays in
        // place.
        if (!MakeBitmapsFromPages()) return;
        FreeFrameTable();
    }
    // The first frame sets the sprite's size; every later one is resized to it.
    if (frameCount <= 0) {
        width = image.GetWidth();
        height = image.GetHeight();
    }
    MemPtr<CBitmap32> bitmap = CBitmap32::CreateFromImage(image, removeBackground, smoothEdges, keepAlpha);
    bitmap->Resize(width, height);
    // Only ever shortens the list, so no null bitmap is added. Bitmaps past frameCount are dropped
    // to put the new frame right behind the counted ones: with frameCount 2 and three bitmaps, the
    // third goes and the new one becomes index 2.
    bitmaps_.resize(static_cast<size_t>(std::max(0, std::min(frameCount, BitmapCount()))));
    bitmaps_.push_back(std::move(bitmap));
    frameCount = BitmapCount();
    RebuildFromBitmaps();
}

void CSprite::Merge(const CSprite& other) {
    if (frameCount <= 0) {
        width = other.width;
        height = other.height;
    }
    if (bitmaps_.empty()) {
        RaiseError("sprite_merge() requires the destination sprite to have been duplicated");
        return;
    }
    if (other.bitmaps_.empty()) {
        RaiseError("sprite_merge() requires the source sprite to have been duplicated");
        return;
    }
    // Fixed before the loop, because each push_back would raise the size when a sprite is merged
    // with itself: three frames become six and the loop ends.
    const size_t count = other.bitmaps_.size(); // the other may be this sprite
    for (size_t i = 0; i < count; ++i) {
        MemPtr<CBitmap32> copy = CBitmap32::CreateCopy(*other.bitmaps_[i]);
        copy->Resize(width, height);
        bitmaps_.push_back(std::move(copy));
    }
    frameCount = BitmapCount();
    RebuildFromBitmaps();
}

// Changes the bitmaps in place. A source without frames is ignored silently, while frames still on
// pages on either side raise an error.
void CSprite::SetAlphaFromSprite(const CSprite& other) {
    if (other.frameCount <= 0) return;
    if (OnPages()) {
        RaiseError("sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated");
        return;
    }
    if (other.OnPages()) {
        RaiseError("sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated");
        return;
    }
    if (other.bitmaps_.empty()) return;
    // The source frames repeat when there are fewer of them: five frames against two sources use
    // 0, 1, 0, 1, 0.
    for (size_t i = 0; i < bitmaps_.size(); ++i)
        bitmaps_[i]->SetAlphaFromBitmap(*other.bitmaps_[i % other.bitmaps_.size()]);
    InitTextures();
    CreateTexturePageEntries();
}

void CSprite::Assign(const CSprite& other) {
    // Assigning a sprite to itself must stop here, since Destroy would free the very frames to be
    // copied.
    if (other.kind != kKindBitmap || &other == this) return;
    Destroy();
    width = other.width;
    height = other.height;
    bboxLeft = other.bboxLeft;
    bboxTop = other.bboxTop;
    bboxRight = other.bboxRight;
    bboxBottom = other.bboxBottom;
    transparent = other.transparent;
    smooth = other.smooth;
    preload = other.preload;
    bboxMode = other.bboxMode;
    preciseCollision = other.preciseCollision;
    xOrigin = other.xOrigin;
    yOrigin = other.yOrigin;
    frameCount = other.frameCount;
    boundingRadius = other.boundingRadius;
    playbackSpeed = other.playbackSpeed;
    playbackSpeedType = other.playbackSpeedType;
    // The packed masks belong to the data file, as a shared frame table does.
    storedMasks_ = other.storedMasks_;
    storedMaskCount_ = other.storedMaskCount_;
    oneMaskPerFrame = other.oneMaskPerFrame;
    // The entries stay shared: Destroy has left ownsFrameEntries_ false, so freeing this table
    // later unregisters none of them.
    if (other.OnPages()) frameTable_ = other.frameTable_;
    for (const MemPtr<CBitmap32>& bitmap : other.bitmaps_)
        bitmaps_.push_back(CBitmap32::CreateCopy(*bitmap));
    InitTextures();
    if (!other.OnPages()) CreateTexturePageEntries();
    // Comes last because it reads the size, flags, frame count and bitmaps set above. For frames
    // on pages it builds nothing, and the packed masks serve instead.
    BuildPreciseMasks();
}
