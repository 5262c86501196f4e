// Sprites made from image files: the strip of equal frames cut from one image, or a skeleton's file.
#include <strings.h>

#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Graphics_API/Image_Main.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Hooks.h"

namespace {
// Ignores case. The length test keeps the pointer inside the string: "a.JSON" has 6 characters and
// is compared from index 1.
bool EndsWithJson(const char* path) {
    const size_t length = std::strlen(path);
    return length >= 5 && strcasecmp(path + length - 5, ".json") == 0;
}
} // namespace

// The file is read and decoded before the sprite is touched, so a missing or undecodable file
// leaves the old frames in place. The unnamed flag has no effect; LoadFromPixels sets preload to
// true.
bool CSprite::LoadFromFile(const char* path, int frames, bool precise, bool removeBackground, bool smoothEdges,
                           bool, int xOrigin_, int yOrigin_, bool keepAlpha) {
    if (!path) return false;
    const SpriteHooks& hooks = Sprite_Hooks();
    // When the hook returns null, the file goes on to the image decoder below.
    if (EndsWithJson(path) && hooks.loadSkeletonFile) {
        if (CSkeletonSprite* loaded = hooks.loadSkeletonFile(path)) {
            // Destroy runs only once the skeleton exists, and before the fields are set, because
            // it nulls skeleton and resets kind to a bitmap sprite.
            Destroy();
            skeleton = loaded;
            kind = kKindSkeleton;
            frameCount = kSkeletonFrameCount;
            return true;
        }
    }
    size_t length = 0;
    const MemBlock data = ReadWholeFile(MapExistingPath(path), length);
    if (!data) return false;
    int w = 0, h = 0;
    const MemPtr<uint32_t> pixels(Image_DecodeAsset(data.get(), length, w, h));
    if (!pixels) return false;
    return LoadFromPixels(pixels.get(), w, h, frames, precise, removeBackground, smoothEdges, xOrigin_, yOrigin_,
                          keepAlpha);
}

bool CSprite::LoadVectorFile(const char* path, int xOrigin_, int yOrigin_) {
    const auto load = Sprite_Hooks().loadVectorFile;
    return path && load && load(*this, path, xOrigin_, yOrigin_);
}

bool CSprite::LoadFromPixels(const uint32_t* pixels, int w, int h, int frames, bool precise,
                             bool removeBackground, bool smoothEdges, int xOrigin_, int yOrigin_, bool keepAlpha) {
    const MemPtr<BitmapLoader> loader = BitmapLoader_Create(pixels, w, h);
    if (!loader) return false;
    // An image that brings its own frames ignores both the requested frame count and keepAlpha.
    if (loader->HasFrames())
        LoadFramesFromLoader(*loader, removeBackground, smoothEdges);
    else if (!LoadStrip(*loader, removeBackground, smoothEdges, frames, keepAlpha))
        return false;
    // Set after the frames are loaded, since both loading routes call Destroy, which would put the
    // origin back to 0.
    xOrigin = xOrigin_;
    yOrigin = yOrigin_;
    bboxMode = kBoxAutomatic;
    preload = true;
    preciseCollision = precise;
    RebuildFromBitmaps();
    return true;
}

bool CSprite::LoadStrip(const IBitmapLoader& loader, bool removeBackground, bool smoothEdges, int frames,
                        bool keepAlpha) {
    const MemPtr<TBitmap> image = loader.GetBitmap(0);
    Destroy();
    transparent = removeBackground;
    smooth = smoothEdges;
    const int count = frames < 1 ? 1 : frames;
    // More frames than columns would cut frames of no width: the image did not load.
    if (!image || image->GetWidth() < count || image->GetHeight() < 1) {
        ErrorConsole->Output("CSprite::LoadStrip :: Unable to load sprite data\n");
        // Destroy has already run here, so the sprite is left with no frames.
        return false;
    }
    frameCount = count;
    // Whole columns only: an image 100 wide cut into 3 frames gives 33 each, at x 0, 33 and 66,
    // and the last column is dropped.
    width = image->GetWidth() / count;
    height = image->GetHeight();
    // With keepAlpha the image's own alpha counts, so background removal and edge smoothing are
    // both passed as false.
    const MemPtr<CBitmap32> whole = keepAlpha ? CBitmap32::CreateFrom32Bit(*image, false, false)
                                              : CBitmap32::CreateFromAnyBitmap(*image, removeBackground, smoothEdges);
    for (int i = 0; i < count; ++i)
        bitmaps_.push_back(CBitmap32::CreateFromRegion(*whole, i * width, 0, width, height));
    return true;
}

void CSprite::LoadFramesFromLoader(const IBitmapLoader& loader, bool removeBackground, bool smoothEdges) {
    Destroy();
    transparent = removeBackground;
    smooth = smoothEdges;
    for (int i = 0; i < loader.GetCount(); ++i) {
        const MemPtr<TBitmap> image = loader.GetBitmap(i);
        // A frame that can't be had is skipped and the later ones move down, which is why
        // frameCount is taken from the bitmaps and not from the loader.
        if (!image) continue;
        bitmaps_.push_back(CBitmap32::CreateFromAnyBitmap(*image, removeBackground, smoothEdges));
    }
    frameCount = BitmapCount();
    // The first frame gives the size; with no frames the 1 x 1 set by Destroy remains.
    if (frameCount > 0) {
        width = bitmaps_[0]->GetWidth();
        height = bitmaps_[0]->GetHeight();
    }
}
