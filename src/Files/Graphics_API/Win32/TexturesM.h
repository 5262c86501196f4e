// Texture objects: one device texture each, with the size its creator asked for. Only what the device
// start and the batcher need lives here so far; pages, on-demand creation and render-target surfaces
// come with the texture table.
#pragma once

#include "Shim/D3D9/D3D9.h"

#include <cstdint>

struct TextureObject {
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* surface = nullptr; // level 0
    int width = 0, height = 0;            // the device texture's size
    int levels = 1;
    int formatCode = 6;
};

// A texture of `pixels` (rows of 0xAARRGGBB, top row first), rounded up to powers of two within the
// device's limit; the pixels fill its top-left corner. None without a device or on failure.
TextureObject* GR_TextureObject_CreateFromRGBA(const uint32_t* pixels, int width, int height);
void GR_TextureObject_Free(TextureObject* object);
int GR_TextureObject_GetMaxSize();
// Binds an object's device texture, or nothing, on a stage 0 to 8; counts texture swaps.
void GR_D3D_SetTexture(int stage, const TextureObject* object);
// Stage 0: modulate texture and diffuse colour (true) or select the texture (false).
void GR_D3D_SetTextureStageBlend(bool modulate);
