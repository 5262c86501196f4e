/*
 * Binds texture objects as render targets, saves and restores those bindings as a stack, and moves
 * pixels between texture objects and memory. The slots record which object the device draws into
 * and must change together with the device's own targets. Queued draws are flushed before a target
 * changes or pixels are touched, as they belong to the state before it. Binding or writing to a
 * target marks the object dirty, and resolving clears the mark and, where the object draws into a
 * separate surface, copies that surface into its texture.
 */
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"

#include <algorithm>
#include <cstring>

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Platform/MemoryManager.h"

namespace {

IDirect3DDevice9* Device() {
    return GR_D3D_State().device;
}

// A limit of 0 still gives one slot, and a limit above the arrays' size is cut to it, so loops
// over the slots stay in range.
int SlotCount() {
    return std::clamp(GR_D3D_State().renderTargetLimit, 1, kRenderTargetSlots);
}

bool HasDisplayMode() {
    D3DDISPLAYMODE mode{};
    return Device() && SUCCEEDED(Device()->GetDisplayMode(0, &mode));
}

// The level owns its surface and depth references but not the texture objects, whose pointers are
// simply cleared.
void ReleaseLevel(RenderTargetLevel& level) {
    for (IDirect3DSurface9*& s : level.surfaces)
        D3D9_SafeRelease(s);
    D3D9_SafeRelease(level.depth);
    level = RenderTargetLevel{};
}

// The two pitches are separate because a locked surface may pad its rows while a memory block does
// not.
void CopyRows(uint8_t* to, size_t toPitch, const uint8_t* from, size_t fromPitch, int rows, size_t bytes) {
    for (int y = 0; y < rows; ++y)
        std::memcpy(to + static_cast<size_t>(y) * toPitch, from + static_cast<size_t>(y) * fromPitch, bytes);
}

// The part of a width x height rectangle at (x, y) that lies inside the object, with x and y at least 0.
struct Clip {
    int x, y, width, height;
    bool Empty() const { return width <= 0 || height <= 0; }
};
// A negative x moves to 0 without shortening the width: x = -10 and width = 50 on an object 100
// wide give columns 0 to 49. A start beyond the right or bottom edge gives a size of 0 or less,
// which Empty catches.
Clip ClipTo(const TextureObject& object, int x, int y, int width, int height) {
    x = std::max(x, 0);
    y = std::max(y, 0);
    return {x, y, static_cast<int>(std::min<int64_t>(width, int64_t{object.width} - x)),
            static_cast<int>(std::min<int64_t>(height, int64_t{object.height} - y))};
}

// The TRUE argument makes the surface lockable. The caller owns the reference returned.
IDirect3DSurface9* LockableTarget(int width, int height) {
    IDirect3DSurface9* target = nullptr;
    if (FAILED(Device()->CreateRenderTarget(static_cast<UINT>(width), static_cast<UINT>(height),
                                            D3DFMT_A8R8G8B8, 0, 0, TRUE, &target, nullptr)))
        return nullptr;
    return target;
}

} // namespace

RenderTargetState& GR_RenderTarget_State() {
    static RenderTargetState state;
    return state;
}

// A full stack returns false and changes nothing. Without a device an empty level is still
// counted.
bool GR_RenderTarget_Push() {
    RenderTargetState& rt = GR_RenderTarget_State();
    if (rt.count >= kRenderTargetLevels) return false;
    RenderTargetLevel& level = rt.levels[rt.count];
    level = RenderTargetLevel{};
    if (IDirect3DDevice9* device = Device()) {
        for (int slot = 0; slot < SlotCount(); ++slot) {
            // The device adds a reference to each surface it returns, and the level holds it until
            // ReleaseLevel. A slot with no target is saved as null, which unbinds a higher slot
            // again on the way back.
            if (FAILED(device->GetRenderTarget(static_cast<DWORD>(slot), &level.surfaces[slot])))
                level.surfaces[slot] = nullptr;
            level.objects[slot] = rt.slots[slot];
        }
        if (FAILED(device->GetDepthStencilSurface(&level.depth))) level.depth = nullptr;
    }
    ++rt.count;
    return true;
}

bool GR_RenderTarget_Pop() {
    GraphicsFlush();
    RenderTargetState& rt = GR_RenderTarget_State();
    IDirect3DDevice9* device = Device();
    if (!device || rt.count == 0) return false;
    // The level leaves the stack before anything is restored, so a failed restore still uses it
    // up. The earlier return for a missing device leaves the count as it was.
    RenderTargetLevel& level = rt.levels[--rt.count];
    bool ok = true;
    for (int slot = 0; slot < SlotCount() && ok; ++slot) {
        ok = SUCCEEDED(device->SetRenderTarget(static_cast<DWORD>(slot), level.surfaces[slot]));
        if (!ok) break;
        TextureObject* object = level.objects[slot];
        rt.slots[slot] = object;
        if (object) {
            // Drawing into the object goes on from here, so its texture may fall behind its
            // surface once more.
            GR_TextureObject_EnsureCreated(object);
            object->flags |= kTextureDirty;
        }
    }
    ok = ok && SUCCEEDED(device->SetDepthStencilSurface(level.depth));
    ReleaseLevel(level); // the saved references go whether or not the device took them back
    return ok;
}

void GR_RenderTarget_PopAll() {
    RenderTargetState& rt = GR_RenderTarget_State();
    // With a device each Pop removes a level even if it fails, so the loop ends. Without one Pop
    // removes nothing, and the inner loop has to empty the stack.
    while (rt.count > 0)
        if (!GR_RenderTarget_Pop() && !Device()) { // nothing can be restored: the references still go
            while (rt.count > 0)
                ReleaseLevel(rt.levels[--rt.count]);
        }
}

bool GR_RenderTarget_Set(int slot, TextureObject* object) {
    GraphicsFlush();
    IDirect3DDevice9* device = Device();
    if (!device || !object || slot < 0 || slot >= SlotCount()) return false;
    GR_TextureObject_EnsureCreated(object);
    // The slot record below changes only once the device has accepted the surface, so a failure
    // here leaves both as they were.
    if (!object->colourSurface ||
        FAILED(device->SetRenderTarget(static_cast<DWORD>(slot), object->colourSurface)))
        return false;
    // The device has one depth surface for all its targets, and it follows slot 0. An object
    // without one leaves depth unbound.
    if (slot == 0) device->SetDepthStencilSurface(object->depthSurface);
    GR_RenderTarget_State().slots[slot] = object;
    object->flags |= kTextureDirty;
    return true;
}

// Only levels below the count are live. A saved object is one that a later Pop will bind again.
bool GR_RenderTarget_IsSaved(const TextureObject* object) {
    const RenderTargetState& rt = GR_RenderTarget_State();
    for (int i = 0; i < rt.count; ++i)
        for (const TextureObject* saved : rt.levels[i].objects)
            if (saved && saved == object) return true;
    return false;
}

// Saved object pointers hold no reference, so an object about to go away must be cleared here or
// Pop would use it after its end. The saved surfaces stay, and Pop can still restore them with no
// object recorded.
void GR_RenderTarget_Forget(const TextureObject* object) {
    RenderTargetState& rt = GR_RenderTarget_State();
    for (TextureObject*& slot : rt.slots)
        if (slot == object) slot = nullptr;
    for (int i = 0; i < rt.count; ++i)
        for (TextureObject*& saved : rt.levels[i].objects)
            if (saved == object) saved = nullptr;
}

void GR_TextureObject_ResolveTarget(TextureObject* object) {
    if (!object || !object->texture) return;
    object->flags &= ~kTextureDirty;
    if (!(object->flags & kTextureOwnTarget) || !Device()) return; // it draws into its own level 0
    IDirect3DSurface9* level0 = nullptr;
    if (FAILED(object->texture->GetSurfaceLevel(0, &level0))) return;
    const RECT all{0, 0, object->width, object->height};
    Device()->StretchRect(object->colourSurface, &all, level0, &all, D3DTEXF_LINEAR);
    // GetSurfaceLevel added a reference, which would otherwise keep the texture alive.
    level0->Release();
}

uint32_t* GR_TextureObject_ReadPixels(TextureObject* object, int x, int y, int width, int height) {
    GraphicsFlush();
    if (!object || width <= 0 || height <= 0 || !HasDisplayMode()) return nullptr;
    GR_TextureObject_EnsureCreated(object);
    const Clip c = ClipTo(*object, x, y, width, height);
    if (c.Empty() || !object->texture) return nullptr;
    // The block has the size asked for, not the clipped one. On an object 64 wide, x = 60 and
    // width = 10 copy 4 pixels (16 bytes) per row, with rows 40 bytes apart. MemPtr frees the
    // block on the early returns.
    MemPtr<uint32_t> block(static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(width) * height * 4, true)));
    if (!block) return nullptr;
    const RECT part{c.x, c.y, c.x + c.width, c.y + c.height};
    const size_t rowBytes = static_cast<size_t>(c.width) * 4, blockPitch = static_cast<size_t>(width) * 4;
    D3DLOCKED_RECT locked{};
    if (object->flags & kTextureManagedPool) {
        if (FAILED(object->texture->LockRect(0, &locked, &part, D3DLOCK_READONLY))) return nullptr;
        CopyRows(reinterpret_cast<uint8_t*>(block.get()), blockPitch,
                 static_cast<const uint8_t*>(locked.pBits), static_cast<size_t>(locked.Pitch), c.height,
                 rowBytes);
        object->texture->UnlockRect(0);
        return block.release();
    }
    // Render targets and default-pool textures cannot be locked: through a lockable copy.
    IDirect3DSurface9* copy = LockableTarget(width, height);
    const RECT to{0, 0, c.width, c.height};
    // Each step needs the one before it, and the first failure stops the chain.
    bool ok = copy &&
              SUCCEEDED(Device()->StretchRect(object->colourSurface, &part, copy, &to, D3DTEXF_LINEAR)) &&
              SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY));
    if (ok) {
        // Only the copied part: the rest of the block stays cleared.
        CopyRows(reinterpret_cast<uint8_t*>(block.get()), blockPitch,
                 static_cast<const uint8_t*>(locked.pBits), static_cast<size_t>(locked.Pitch), c.height,
                 rowBytes);
        copy->UnlockRect();
    }
    D3D9_SafeRelease(copy);
    return ok ? block.release() : nullptr;
}

uint32_t* GR_TextureObject_GetPixels(TextureObject* object, int x, int y, int width, int height) {
    return GR_TextureObject_ReadPixels(object, x, y, width, height);
}

void GR_TextureObject_WritePixels(const uint32_t* block, TextureObject* object, int x, int y, int width,
                                  int height) {
    GraphicsFlush();
    if (!block || !object || width < 1 || height < 1 || !HasDisplayMode()) return;
    GR_TextureObject_EnsureCreated(object);
    const Clip c = ClipTo(*object, x, y, width, height);
    if (c.Empty() || !object->texture) return;
    const RECT part{c.x, c.y, c.x + c.width, c.y + c.height};
    if (object->flags & kTextureManagedPool) {
        // The pitch is that of the full block, so its rows still line up when the rectangle was
        // clipped.
        object->texture->WriteRect(0, &part, block, width * 4);
        return;
    }
    IDirect3DSurface9* staging = LockableTarget(width, height);
    D3DLOCKED_RECT locked{};
    if (staging && SUCCEEDED(staging->LockRect(&locked, nullptr, 0))) {
        CopyRows(static_cast<uint8_t*>(locked.pBits), static_cast<size_t>(locked.Pitch),
                 reinterpret_cast<const uint8_t*>(block), static_cast<size_t>(width) * 4, height,
                 static_cast<size_t>(width) * 4);
        const RECT from{0, 0, c.width, c.height};
        // The staging surface must be unlocked before the device can copy from it.
        if (SUCCEEDED(staging->UnlockRect()) &&
            SUCCEEDED(Device()->StretchRect(staging, &from, object->colourSurface, &part, D3DTEXF_LINEAR)))
            object->flags |= kTextureDirty;
    }
    D3D9_SafeRelease(staging);
}

HRESULT GR_TextureObject_CopyRegion(TextureObject* destination, int dx, int dy, TextureObject* source, int sx,
                                    int sy, int width, int height) {
    if (!destination || !source) return D3DERR_INVALIDCALL;
    GR_TextureObject_EnsureCreated(destination);
    GR_TextureObject_EnsureCreated(source);
    GraphicsFlush();
    // The sums are done in 64 bits so that extreme coordinates cannot overflow before they are
    // clipped.
    int64_t w = width, h = height, x0 = sx, y0 = sy, x1 = dx, y1 = dy;
    // A negative start cuts the size and moves the other side by the same amount, so the pixels
    // keep their places. With sx = -5, dx = 10 and width = 20, w becomes 15, x1 becomes 15 and x0
    // becomes 0. The start is zeroed last because the other two steps use it.
    if (x0 < 0) w += x0, x1 -= x0, x0 = 0;
    if (y0 < 0) h += y0, y1 -= y0, y0 = 0;
    if (x1 < 0) w += x1, x0 -= x1, x1 = 0;
    if (y1 < 0) h += y1, y0 -= y1, y1 = 0;
    w = std::min({w, destination->width - x1, source->width - x0});
    h = std::min({h, destination->height - y1, source->height - y0});
    // Nothing left to copy counts as success, and so does a missing device.
    if (w <= 0 || h <= 0 || !Device()) return D3D_OK;
    const RECT from{static_cast<LONG>(x0), static_cast<LONG>(y0), static_cast<LONG>(x0 + w),
                    static_cast<LONG>(y0 + h)};
    const RECT to{static_cast<LONG>(x1), static_cast<LONG>(y1), static_cast<LONG>(x1 + w),
                  static_cast<LONG>(y1 + h)};
    const HRESULT hr =
        Device()->StretchRect(source->colourSurface, &from, destination->colourSurface, &to, D3DTEXF_LINEAR);
    destination->flags |= kTextureDirty;
    return hr;
}
