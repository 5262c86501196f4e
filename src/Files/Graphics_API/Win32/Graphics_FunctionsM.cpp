/*
 * Reads a rectangle of the current drawing surface back into ordinary memory. The pixels pass from
 * the source surface through a lockable copy into a new block, since the source itself need not be
 * lockable. The rectangle is clamped twice, first to the caller's limits and then to the real
 * surface.
 */
#include "Files/Graphics_API/Win32/Graphics_FunctionsM.h"

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <cstring>

uint32_t* GR_D3D_ReadBackBuffer(int limitWidth, int limitHeight, int x, int y, int& width, int& height) {
    GraphicsFlush();
    IDirect3DDevice9* device = GR_D3D_State().device;
    // Raising x or y to 0 does not shorten the rectangle. With a limit of 640, x = 600 and width =
    // 100 give a width of 40.
    x = std::max(x, 0);
    y = std::max(y, 0);
    width = std::min(width, limitWidth - x);
    height = std::min(height, limitHeight - y);
    D3DDISPLAYMODE mode{};
    // The sizes are already changed when this returns null, so a caller must test the pointer and
    // not the size.
    if (!device || width <= 0 || height <= 0 || FAILED(device->GetDisplayMode(0, &mode))) return nullptr;
    // The colour surface of the target on slot 0, else the back buffer.
    IDirect3DSurface9* source = nullptr;
    if (TextureObject* target = GR_RenderTarget_State().slots[0]) {
        GR_TextureObject_EnsureCreated(target);
        source = target->colourSurface;
        if (!source) return nullptr;
        // GetBackBuffer hands out a reference of its own; this one matches it, so the single
        // Release below fits both paths.
        source->AddRef();
    } else if (FAILED(device->GetBackBuffer(0, 0, 0, &source))) {
        return nullptr;
    }
    D3DSURFACE_DESC desc{};
    source->GetDesc(&desc);
    width = std::min(width, static_cast<int>(desc.Width) - x);
    height = std::min(height, static_cast<int>(desc.Height) - y);
    IDirect3DSurface9* copy = nullptr;
    // Rounds up to a multiple of 8, so 100 becomes 104. The extra columns and rows are never
    // filled or read.
    const UINT w8 = static_cast<UINT>((width + 7) & ~7), h8 = static_cast<UINT>((height + 7) & ~7);
    const RECT from{x, y, x + width, y + height}, to{0, 0, width, height};
    const bool copied =
        width > 0 && height > 0 &&
        SUCCEEDED(device->CreateRenderTarget(w8, h8, D3DFMT_A8R8G8B8, 0, 0, TRUE, &copy, nullptr)) &&
        SUCCEEDED(device->StretchRect(source, &from, copy, &to, D3DTEXF_LINEAR));
    source->Release();
    uint32_t* block = nullptr;
    D3DLOCKED_RECT locked{};
    if (copied && SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        block = static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(width) * height * 4, false));
        // Rows are copied one by one because the locked pitch may be longer than width * 4, while
        // the block is packed. A failed allocation skips the loop but still reaches the unlock.
        for (int row = 0; block && row < height; ++row)
            std::memcpy(block + static_cast<size_t>(row) * width,
                        static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                        static_cast<size_t>(width) * 4);
        copy->UnlockRect();
    }
    D3D9_SafeRelease(copy);
    return block;
}
