/*
 * Makes page entries for whole bitmaps and copies an entry's image back out of its texture page.
 * Pages may be stored reduced: Bitmap_FromPageEntry divides the frame and offsets by the factor,
 * and TexturePageEntry_KeepDrawnSize multiplies the sizes up again for an entry made from such a
 * bitmap.
 */
#include "Files/Graphics/Graphics_PageBitmap.h"

#include <algorithm>
#include <cstring>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"

TexturePageEntry TexturePageEntry_ForBitmap(const CBitmap32& bitmap, int textureId) {
    const auto w = static_cast<uint16_t>(bitmap.GetWidth());
    const auto h = static_cast<uint16_t>(bitmap.GetHeight());
    return TexturePageEntry{0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(textureId & 0xFFFF)};
}

int TexturePageEntry_Reduction(const TexturePageEntry& entry) {
    // Whole-number division: crop 512 over width 256 gives 2, crop 300 gives 1. The result is at
    // least 1, so callers can divide by it.
    return entry.width > 0 ? std::max(1, entry.cropWidth / entry.width) : 1;
}

MemPtr<CBitmap32> Bitmap_FromPageEntry(const TexturePageEntry& entry) {
    const MemPtr<uint32_t> pixels(
        GR_TextureObject_ReadPixels(GR_Texture_Get(entry.page), entry.x, entry.y, entry.width, entry.height));
    if (!pixels) return nullptr;
    const int e = TexturePageEntry_Reduction(entry);
    MemPtr<CBitmap32> bitmap = CBitmap32::CreateBlank(entry.frameWidth / e, entry.frameHeight / e, 0);
    if (!bitmap->IsValid()) return nullptr;
    const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
    std::fill_n(bitmap->Pixels(), static_cast<size_t>(w) * h, 0u);
    const int left = entry.xOffset / e, top = entry.yOffset / e;
    // Clips the copy to the bitmap: width 40, offset 24 and entry width 32 leave 16 columns.
    // Source rows still advance by the full entry width.
    const int columns = std::min<int>(entry.width, w - left);
    if (columns <= 0) return bitmap;
    for (int row = 0; row < entry.height && top + row < h; ++row)
        std::memcpy(bitmap->Pixels() + static_cast<size_t>(top + row) * w + left,
                    pixels.get() + static_cast<size_t>(row) * entry.width, static_cast<size_t>(columns) * 4);
    return bitmap;
}

void TexturePageEntry_KeepDrawnSize(TexturePageEntry& entry, int reduction) {
    // Both sizes come from the crop; the old frame size is overwritten.
    entry.frameWidth = entry.cropWidth = static_cast<uint16_t>(entry.cropWidth * reduction);
    entry.frameHeight = entry.cropHeight = static_cast<uint16_t>(entry.cropHeight * reduction);
}
