// The device side that the texture-object files share: making an object's device texture and
// filling a level from rows of pixels, in either pool.
#pragma once

#include "Files/Graphics_API/Win32/TexturesM.h"

// Makes the object's device texture of `levels` levels: a render target (default pool, with its own
// colour surface when the device multisamples, and a depth-stencil surface) or a plain texture in
// the device's pool; an object without a colour surface takes level 0. Nothing is left behind on
// failure.
HRESULT TextureDevice_Create(TextureObject* object, bool renderTarget, int levels);
// Copies a level's rows (the level's width x bytes per pixel each, `stride` bytes apart in `rows`)
// into the device texture: through a lock in the managed pool, through a system-memory staging
// texture in the default pool.
bool TextureDevice_Fill(TextureObject* object, int level, const uint8_t* rows, size_t stride);
// GR_TextureObject_Create with the size as given (no rounding).
TextureObject* TextureObject_CreateSized(int width, int height, uint32_t flags, int formatCode, bool round);
// Page data for an on-demand object: the game data's and the built-in images' own bytes stay where
// they are; any other data is copied, and the object owns the copy. False when the copy fails.
bool TextureObject_KeepPageData(TextureObject* object, uint8_t* data, uint32_t size);
