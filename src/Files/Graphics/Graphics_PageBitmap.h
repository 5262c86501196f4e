// Between run-time bitmaps and texture-page entries: the entry that shows a whole bitmap from a
// texture of its own, and the bitmap read back from the page that an entry cuts its image from.
#pragma once

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_TexturePage.h"

// x, y 0, the bitmap's size as rectangle, crop and frame, no offsets, the texture id's low 16 bits.
TexturePageEntry TexturePageEntry_ForBitmap(const CBitmap32& bitmap, int textureId);
// How many times the page was reduced: the crop width over the width on the page (1 at full scale).
int TexturePageEntry_Reduction(const TexturePageEntry& entry);
// The entry's whole frame, reduced as its page: the page's pixels of the entry at its offset in a
// cleared bitmap; none when the page cannot be read.
MemPtr<CBitmap32> Bitmap_FromPageEntry(const TexturePageEntry& entry);
// An entry of a bitmap read back from a reduced page draws at the size of the original: its crop
// and frame sizes grow by the reduction.
void TexturePageEntry_KeepDrawnSize(TexturePageEntry& entry, int reduction);
