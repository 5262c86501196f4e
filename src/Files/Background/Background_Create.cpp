// Backgrounds made at run time: from images (grabs and files), a colour or a gradient.
#include "Files/Background/Background_Class.h"
#include "Files/Base/Console.h"
#include "Files/Graphics_API/Image_Main.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Platform/TBitmap.h"

// Clear resets the flags and the size, so they are set after it. They must also be set before
// TakeBitmap, because InitTexture reads preload to decide whether to preload the new texture.
void CBackground::CreateFromBitmap(IBitmap& image, bool transparentImage, bool smoothEdges, bool preloadTexture,
                                   bool keepAlpha) {
    Clear();
    transparent = transparentImage;
    smooth = smoothEdges;
    preload = preloadTexture;
    width = image.GetWidth();
    height = image.GetHeight();
    if (TakeTooLarge(width, height)) return;
    TakeBitmap(CBitmap32::CreateFromImage(image, transparentImage, smoothEdges, keepAlpha));
}

// With a limit of 4096, a request for 5000 x 300 becomes a 4096 x 300 image of one flat colour and
// the answer is true, which tells the caller that the background is already complete. A size equal
// to the limit still fits. The callers run Clear first, and the clamped width and height replace
// what they had stored.
bool CBackground::TakeTooLarge(int w, int h) {
    const int limit = GR_TextureObject_GetMaxSize();
    if (w <= limit && h <= limit) return false;
    ErrorConsole->Output("Error creating background: image width or height exceeds maximum texture size of %d\n",
                         limit);
    width = std::min(w, limit);
    height = std::min(h, limit);
    MemPtr<CBitmap32> blank = CBitmap32::CreateBlank(width, height, 0);
    if (blank->IsValid()) std::fill_n(blank->Pixels(), static_cast<size_t>(width) * height, 0xFFFF0000u);
    TakeBitmap(std::move(blank));
    return true;
}

void CBackground::CreateColour(int w, int h, uint32_t colour, bool preloadTexture) {
    Clear();
    preload = preloadTexture;
    if (TakeTooLarge(w, h)) return;
    MemPtr<CBitmap32> bitmap = CBitmap32::CreateBlank(w, h, colour);
    // The size is read back from the bitmap, so width and height match the pixels that were really
    // made. It must be read before the move below empties the pointer.
    width = bitmap->GetWidth();
    height = bitmap->GetHeight();
    TakeBitmap(std::move(bitmap));
}

void CBackground::CreateGradient(int w, int h, uint32_t first, uint32_t second, int kind, bool preloadTexture) {
    Clear();
    preload = preloadTexture;
    if (TakeTooLarge(w, h)) return;
    MemPtr<CBitmap32> bitmap = CBitmap32::CreateGradient(w, h, first, second, kind);
    width = bitmap->GetWidth();
    height = bitmap->GetHeight();
    TakeBitmap(std::move(bitmap));
}

// Works on bitmaps alone: a background that still draws straight from the data file's page has
// none, and gets one through MakeBitmapFromPage, as Background_Duplicate does.
void CBackground::SetAlphaFromBackground(const CBackground& other) {
    if (!bitmap_ || !other.bitmap_) {
        ErrorConsole->Output("Both bitmaps need to be duplicated first\n");
        return;
    }
    bitmap_->SetAlphaFromBitmap(*other.bitmap_);
    // The changed pixels reach the screen through a new texture. Its id can differ from the old
    // one, so the owned entry, which was built with that id, is rebuilt after it and not before.
    InitTexture();
    CreateTexturePageEntry();
}

bool CBackground::LoadFromFile(const char* path, bool transparentImage, bool smoothEdges, bool preloadTexture,
                               bool keepAlpha) {
    size_t length = 0;
    const MemBlock data = path ? ReadWholeFile(MapExistingPath(path), length) : nullptr;
    FreeTexture();
    // A null path or an unreadable file leaves data null, and the decoder is not called.
    return data &&
           LoadFromMemory(path, data.get(), length, transparentImage, smoothEdges, preloadTexture, keepAlpha);
}

bool CBackground::LoadFromMemory(const char* path, const uint8_t* data, size_t size, bool transparentImage,
                                 bool smoothEdges, bool preloadTexture, bool keepAlpha) {
    int w = 0, h = 0;
    const MemPtr<uint32_t> pixels(Image_DecodeAsset(data, size, w, h));
    if (!pixels) {
        ErrorConsole->Output("Failed to decode background data in %s\n", path ? path : "");
        return false;
    }
    return LoadFromImageData(pixels.get(), w, h, transparentImage, smoothEdges, preloadTexture, keepAlpha);
}

// The loader and the image live until CreateFromBitmap has returned. When either cannot be made,
// the answer is false before Clear runs, so the bitmap, size and entry held so far stay. An image
// past the size limit still answers true, with the flat replacement as its content.
bool CBackground::LoadFromImageData(const uint32_t* pixels, int w, int h, bool transparentImage, bool smoothEdges,
                                    bool preloadTexture, bool keepAlpha) {
    const MemPtr<BitmapLoader> loader = BitmapLoader_Create(pixels, w, h);
    const MemPtr<TBitmap> image = loader ? loader->GetBitmap(0) : nullptr;
    if (!image) return false;
    CreateFromBitmap(*image, transparentImage, smoothEdges, preloadTexture, keepAlpha);
    return true;
}
