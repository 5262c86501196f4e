// The images the runner carries itself (the particle shapes, the debug overlay's font sheet, the two
// splash pictures), as one table of image files: a count, then per image its size and its offset from
// the table's start, then the images back to back.
#pragma once

#include <cstddef>
#include <cstdint>

struct TextureObject;
struct TextureImageInfo;

// The table linked into the program (tools/builtin_images writes it at build time).
const uint8_t* GR_BuiltinImages_Linked();

// The font sheet: image 15, 256 x 128, white with the glyphs' coverage as alpha; its table gives
// characters 32 to 136 their rectangles as {x, y, w, h} bytes (w is also the pen advance).
inline constexpr int kBuiltinFontImage = 15;
inline constexpr int kBuiltinFontFirst = 32;
inline constexpr int kBuiltinFontGlyphCount = 105;
inline constexpr int kBuiltinFontSheetWidth = 256, kBuiltinFontSheetHeight = 128;
const uint8_t* GR_BuiltinImages_FontGlyphs();

// Remembers the table and sums the sizes of its images.
void GR_BuiltinImages_Set(const uint8_t* table);
int GR_BuiltinImages_Count();
// The sum of the image sizes.
int64_t GR_BuiltinImages_Size();
// Image i's bytes and size; none outside the table.
const uint8_t* GR_BuiltinImages_Image(int index, uint32_t& size);
// The texture object of image i (format code 0, through the page loader); an index outside the
// table hands the loader no data.
TextureObject* GR_BuiltinImages_CreateTexture(int index, TextureImageInfo& info);
// True for an address inside the table's images (page data there is never freed).
bool GR_BuiltinImages_Contains(const void* address);
