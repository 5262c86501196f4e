// Texture-page entries ("TPAG") and texture pages ("TXTR"). Each entry is eleven u16 fields: the
// frame's rectangle on its page (x, y, width, height), where the cropped image sits inside the
// frame (x offset, y offset, crop width, crop height), the frame's size, and the page index, which
// the texture fix-up replaces by the page's texture id.
#pragma once

#include "Files/Runner/Runner_Form.h"

inline constexpr uint32_t kTexturePageEntrySize = 22;
inline constexpr uint32_t kTexturePageField = 20;

// Forgets the page indices kept for a second pass over the same bytes, unless they belong to `keep`
// (the embedded data, which stays).
void TexturePages_ForgetFixUp(const uint8_t* keep);
// The full walk only remembers the entries.
void TexturePages_Remember(const GameChunk& chunk);
// Makes a texture of every page (each image bounded by its own bytes) and fixes the remembered
// entries: an entry's page index becomes the low 16 bits of that page's texture id; an index
// that names no page is reported with "what!!!!\n" and left as it is.
void TXTR_Load(const GameChunk& chunk);
