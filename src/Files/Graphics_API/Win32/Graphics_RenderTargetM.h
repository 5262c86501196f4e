// Render targets: the texture objects bound to the device's target slots (none: the back buffer), a
// stack of 8 saved levels holding counted references to what they replaced, and the resolve that
// copies what was drawn into a target's texture before it is sampled. Pixel blocks moved between the
// device and memory are rows of 32-bit pixels, top row first, bytes blue, green, red, alpha; they come
// from the memory manager and belong to the caller.
#pragma once

#include <cstdint>

#include "Shim/D3D9/D3D9.h"

struct TextureObject;

inline constexpr int kRenderTargetSlots = 4;
inline constexpr int kRenderTargetLevels = 8;

struct RenderTargetLevel {
    IDirect3DSurface9* surfaces[kRenderTargetSlots] = {};
    TextureObject* objects[kRenderTargetSlots] = {};
    IDirect3DSurface9* depth = nullptr;
};

struct RenderTargetState {
    TextureObject* slots[kRenderTargetSlots] = {};
    RenderTargetLevel levels[kRenderTargetLevels];
    int count = 0;
};
RenderTargetState& GR_RenderTarget_State();

// Saves every slot's target and the depth-stencil surface; false when 8 levels are saved.
bool GR_RenderTarget_Push();
// Restores the newest level; false without a device or with an empty stack.
bool GR_RenderTarget_Pop();
void GR_RenderTarget_PopAll();
// The object's colour surface on the slot (slot 0 also takes its depth-stencil surface).
bool GR_RenderTarget_Set(int slot, TextureObject* object);
// True when the object is saved on any level.
bool GR_RenderTarget_IsSaved(const TextureObject* object);
// The object is bound nowhere any more: the slots and the saved levels forget it.
void GR_RenderTarget_Forget(const TextureObject* object);

// Copies the colour surface into level 0 of the texture (nothing when they are the same surface) and
// clears the dirty bit.
void GR_TextureObject_ResolveTarget(TextureObject* object);
// A width x height block: the part inside the object read, the rest cleared; none on failure.
uint32_t* GR_TextureObject_ReadPixels(TextureObject* object, int x, int y, int width, int height);
uint32_t* GR_TextureObject_GetPixels(TextureObject* object, int x, int y, int width, int height);
// Writes a width x height block at (x, y), clipped to the object.
void GR_TextureObject_WritePixels(const uint32_t* block, TextureObject* object, int x, int y, int width,
                                  int height);
// A rectangle from one object to another, clipped to both.
HRESULT GR_TextureObject_CopyRegion(TextureObject* destination, int dx, int dy, TextureObject* source, int sx,
                                    int sy, int width, int height);
