// Texture-page entries: rectangles on a texture page, as sprite frames, backgrounds, fonts and
// embedded images hold them, read in place in the game data. Game code names a texture either by its
// id or by such an entry; an entry counts only when the runner knows it (the loaded "TPAG" entries
// and the entries registered at run time), never an address taken on trust.
#pragma once

#include <cstdint>

struct TextureObject;

// Eleven 16-bit fields; `page` is the texture id once the pages are loaded.
struct __attribute__((packed)) TexturePageEntry {
    uint16_t x, y, width, height; // the rectangle on the page
    uint16_t xOffset, yOffset;    // where the cropped image sits inside the frame
    uint16_t cropWidth, cropHeight;
    uint16_t frameWidth, frameHeight;
    int16_t page;
};
static_assert(sizeof(TexturePageEntry) == 22);

void TexturePageEntry_Register(const TexturePageEntry* entry);
void TexturePageEntry_Unregister(const TexturePageEntry* entry);
// The entries of the loaded game data (registered by the texture-page fix-up).
void TexturePageEntry_RegisterLoaded(const TexturePageEntry* entry);
void TexturePageEntry_ForgetLoaded();
bool TexturePageEntry_IsKnown(const void* address);

// What a texture argument names: a live texture id, a known entry (with its page's id), or nothing.
struct TextureRef {
    int id = -1;
    const TexturePageEntry* entry = nullptr;
    TextureObject* object = nullptr;
    bool Valid() const { return id >= 0 || entry != nullptr; }
};
// The one resolver of texture arguments (quads, primitives, shaders, vertex buffers and models):
// the value is an id when one is live, else an entry's address when the runner knows it.
TextureRef GR_Texture_Resolve(int64_t value);
// The size of the page an entry lies on, which maps coordinates into the entry; 1 x 1 without one.
void GR_Texture_EntryPageSize(const TextureRef& ref, float& width, float& height);
