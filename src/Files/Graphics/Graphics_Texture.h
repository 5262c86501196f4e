// The texture table: texture ids index records that hold a texture object, the image's size as its
// creator gave it and the texel size (1 / the texture's size) that turns pixels into texture
// coordinates. Free records are reused and ids never move. An invalid id reads as no object with a
// size fraction of 1 and is ignored by free, preload and priority.
#pragma once

#include <cstddef>
#include <cstdint>

struct TextureObject;
class CBitmap32;
struct PixelBlock;

struct TextureRecord {
    TextureObject* object = nullptr;
    int16_t width = 0, height = 0;
    float texelWidth = 1.0f, texelHeight = 1.0f;
    uint8_t valid = 0;
};

// The first free record (not yet flagged valid); the table grows by one when there is none.
int GR_Texture_AllocSlot();
// Kind 1 asks for format code 12, kind 2 for 13 (formats the device refuses: the record stays valid
// without an object), any other kind for A8R8G8B8.
int GR_Texture_CreateRenderTarget(int width, int height, bool isTarget, bool special, int kind);
int GR_Texture_CreateFromObject(TextureObject* object, int width, int height);
// width x height x 4 bytes are 32-bit pixels; anything else is an image file in memory.
int GR_Texture_CreateFromPixels(int width, int height, const void* data, size_t size);
// One texture page of the game data ("RAW " pixels, a PNG or another image file), `size` bytes its own.
int GR_Texture_CreateFromPage(uint8_t* data, uint32_t size);
int GR_Texture_CreateFromBitmap(const CBitmap32* bitmap);
// White pixels whose alpha is the block's bytes, rows of `width` bytes.
int GR_Texture_CreateFromAlpha(int width, int height, const PixelBlock& block);

void GR_Texture_Free(int id);
bool GR_Texture_Exists(int id);
TextureObject* GR_Texture_Get(int id);
// The number of valid records.
int GR_Texture_Count();
TextureRecord* GR_Texture_Record(int id);
// The fraction of the device texture that the image covers (width x texel width); 1 for an invalid id.
float GR_Texture_GetWidth(int id);
float GR_Texture_GetHeight(int id);
void GR_Texture_Preload(int id);
void GR_Texture_SetPriority(int id, int priority);

// Forgets every record without touching the objects (device start).
void GR_Texture_FreeAll();
// Frees every object and record, and empties the surface table.
void GR_Texture_FreeObjects();
void GR_Texture_Shutdown();
// On-demand mode: every object gives up its device texture, to be rebuilt at its next use.
void GR_Texture_FlushAll();

// The texture scale (a power of two, at least 1): PNG images decoded with the scale and on-demand pages
// are halved once per factor of two.
void GR_Texture_SetGlobalScale(int scale);
int GR_Texture_GetGlobalScale();
// The surface builtins' depth-disable setting, carried in a render target's flags.
void GR_Texture_SetSurfaceDepthDisable(bool disable);
