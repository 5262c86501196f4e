/*
 * Finds images by index in a linked table of packed image files and hands their bytes to the
 * texture loader. GR_BuiltinImages_Set must run before the lookups, since until then the count is
 * 0 and each index yields null. The linked tables themselves can be fetched without it, and the
 * bytes returned point into the table, so they are not the caller's to free.
 */
#include "Files/Graphics/Graphics_BuiltinImages.h"

#include <cstring>

#include "Files/Graphics_API/Win32/TexturesM.h"

// The table that the build links in.
extern "C" const uint8_t tarn_builtin_images[];
extern "C" const uint8_t tarn_builtin_font_glyphs[];

namespace {

struct BuiltinTable {
    const uint8_t* table = nullptr;
    int count = 0;
    int64_t size = 0;
};

BuiltinTable& Builtins() {
    static BuiltinTable builtins;
    return builtins;
}

// Copies the four bytes because a byte table carries no alignment guarantee for an int32_t.
int32_t Field(const uint8_t* table, size_t at) {
    int32_t v;
    std::memcpy(&v, table + at, 4);
    return v;
}

} // namespace

const uint8_t* GR_BuiltinImages_Linked() {
    return tarn_builtin_images;
}

const uint8_t* GR_BuiltinImages_FontGlyphs() {
    return tarn_builtin_font_glyphs;
}

void GR_BuiltinImages_Set(const uint8_t* table) {
    BuiltinTable& b = Builtins();
    // A null table resets the count and size to 0, which makes later lookups fail cleanly.
    b = {table, table ? Field(table, 0) : 0, 0};
    for (int i = 0; i < b.count; ++i)
        b.size += Field(table, 4 + 8 * static_cast<size_t>(i));
}

int GR_BuiltinImages_Count() {
    return Builtins().count;
}

int64_t GR_BuiltinImages_Size() {
    return Builtins().size;
}

const uint8_t* GR_BuiltinImages_Image(int index, uint32_t& size) {
    const BuiltinTable& b = Builtins();
    size = 0;
    if (index < 0 || index >= b.count) return nullptr;
    // Each entry takes 8 bytes after the 4-byte count: image 2 has its size at 20 and its offset
    // at 24.
    size = static_cast<uint32_t>(Field(b.table, 4 + 8 * static_cast<size_t>(index)));
    return b.table + Field(b.table, 8 + 8 * static_cast<size_t>(index));
}

TextureObject* GR_BuiltinImages_CreateTexture(int index, TextureImageInfo& info) {
    uint32_t size = 0;
    const uint8_t* image = GR_BuiltinImages_Image(index, size);
    // Built-in images are never "RAW " pages, so the loader does not write into them.
    return GR_TextureObject_CreateFromPage(const_cast<uint8_t*>(image), size, info, kTextureFormatDefault);
}

bool GR_BuiltinImages_Contains(const void* address) {
    const BuiltinTable& b = Builtins();
    const auto a = reinterpret_cast<uintptr_t>(address), start = reinterpret_cast<uintptr_t>(b.table);
    return b.table && a >= start && a - start < static_cast<uint64_t>(b.size);
}
