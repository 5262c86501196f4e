// Pixels into texture objects: the system-memory copy and the device texture, in either pool.
#include <algorithm>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TextureDeviceM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"

namespace {

// `rows` rows of `rowBytes` bytes from one block to another.
void CopyRows(uint8_t* to, size_t toStride, const uint8_t* from, size_t fromStride, int rows,
              size_t rowBytes) {
    // The two strides are independent because a locked surface's pitch can be wider than its
    // pixels; whatever lies past rowBytes in a destination row is left alone.
    for (int y = 0; y < rows; ++y)
        std::memcpy(to + static_cast<size_t>(y) * toStride, from + static_cast<size_t>(y) * fromStride,
                    rowBytes);
}

// Codes 1 to 5 are the DXT formats, stored as 4 x 4 blocks, so the row arithmetic used here does
// not fit them.
bool Compressed(const TextureObject* object) {
    return object->formatCode >= 1 && object->formatCode <= 5;
}

// Reads the flag that GR_TextureObject_SetPoolMode stores, so the pool mode must be set before any
// fill; an object with neither pool flag is treated as default pool.
bool Managed(const TextureObject* object) {
    return (object->flags & kTextureManagedPool) != 0;
}

} // namespace

bool TextureDevice_Fill(TextureObject* object, int level, const uint8_t* rows, size_t stride) {
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (!object->texture || !device || Compressed(object) || level < 0 || level > 15) return false;
    const int bytes = GR_TextureObject_BytesPerPixel(object->formatCode);
    // Each level halves the size and stops at 1: a 100 x 30 object has 12 x 3 pixels at level 3
    // and 3 x 1 at level 5, where 30 >> 5 would give 0.
    const int width = std::max(object->width >> level, 1), height = std::max(object->height >> level, 1);
    const size_t rowBytes = static_cast<size_t>(width) * bytes;
    // The managed pool is written in place (the device keeps no copy of it); the default pool takes
    // its texels from a system-memory staging texture.
    if (Managed(object))
        return SUCCEEDED(
            object->texture->WriteRect(static_cast<UINT>(level), nullptr, rows, static_cast<int>(stride)));
    // Level 0 from rows of exactly its width: the staging texture is made over them (a 9Ex device
    // takes a memory pointer), so that nothing is copied on the way.
    void* rowsInPlace = const_cast<uint8_t*>(rows);
    // A 64-pixel row of 4 bytes qualifies with a stride of exactly 256. Smaller levels go through
    // the lock and row copy, since their rows may lie a full level 0 stride apart.
    const bool inPlace = level == 0 && stride == rowBytes;
    IDirect3DTexture9* staging = nullptr;
    // The chain runs from level 0 to the requested level so that this level exists to be locked.
    // In-place rows mean level 0 and so a chain of one level, which is what Direct3D 9Ex requires
    // of a texture over caller memory.
    if (FAILED(device->CreateTexture(static_cast<UINT>(object->width), static_cast<UINT>(object->height),
                                     static_cast<UINT>(level + 1), 0,
                                     GR_TextureObject_DeviceFormat(object->formatCode), D3DPOOL_SYSTEMMEM,
                                     &staging, inPlace ? &rowsInPlace : nullptr))) {
        DebugConsole->Output("Failed CreateTexture on SystemMem\n");
        return false;
    }
    D3DLOCKED_RECT locked{};
    bool ok =
        inPlace || SUCCEEDED(staging->LockRect(static_cast<UINT>(level), &locked, nullptr, D3DLOCK_DISCARD));
    if (ok && !inPlace) {
        CopyRows(static_cast<uint8_t*>(locked.pBits), static_cast<size_t>(locked.Pitch), rows, stride, height,
                 rowBytes);
        ok = SUCCEEDED(staging->UnlockRect(static_cast<UINT>(level)));
    }
    // UpdateTexture transfers only regions marked dirty. In-place rows were written without a lock
    // to mark them, and locking a smaller level does not mark level 0, so the whole texture is
    // marked explicitly.
    ok = ok && SUCCEEDED(staging->AddDirtyRect(nullptr)) &&
         SUCCEEDED(device->UpdateTexture(staging, object->texture));
    staging->Release();
    return ok;
}

// Writes the system-memory copy first and fills the device from that copy, so both agree. The
// source is cropped to the object, and a smaller one lands in the top left corner: a 50-pixel
// image in a 64-pixel object is read 200 bytes per row and written 256 bytes apart. Objects
// without a copy, such as on-demand render targets, are refused.
bool GR_TextureObject_Upload(TextureObject* object, int level, int width, int height, const void* pixels) {
    if (!object || !pixels || !object->pixels || width <= 0 || height <= 0) return false;
    const int bytes = GR_TextureObject_BytesPerPixel(object->formatCode);
    const size_t stride = static_cast<size_t>(object->width) * bytes;
    CopyRows(reinterpret_cast<uint8_t*>(object->pixels), stride, static_cast<const uint8_t*>(pixels),
             static_cast<size_t>(width) * bytes, std::min(height, object->height),
             static_cast<size_t>(std::min(width, object->width)) * bytes);
    if (GR_Texture_OnDemand() && !object->texture) {
        SetupD3DTexture(object); // builds it from the copy just written
        // The build has already filled level 0 from the copy, so a second fill is needed only for
        // another level.
        if (level == 0) return object->texture != nullptr;
    }
    return TextureDevice_Fill(object, level, reinterpret_cast<const uint8_t*>(object->pixels), stride);
}

// Sends a changed rectangle of the system-memory copy to level 0 of the device texture; the caller
// has already written the pixels.
bool GR_TextureObject_UpdateRegion(TextureObject* object, int x, int y, int width, int height) {
    if (!object || !object->pixels) return false;
    // Nothing is lost without a device texture, because the first-use build reads the whole copy.
    if (!object->texture) return true;
    // Summed in 64 bits so that a large x plus width cannot overflow before clipping. On a
    // 64-pixel object, x = -10 with width 30 gives left 0, right 20 and so 20 pixels.
    const int64_t right = std::min<int64_t>(int64_t{x} + width, object->width);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + height, object->height);
    const int left = std::max(x, 0), top = std::max(y, 0);
    // A rectangle that is empty or entirely outside the object counts as success, as there is
    // nothing to send.
    if (left >= object->width || top >= object->height || int64_t{x} + width < 0 || int64_t{y} + height < 0 ||
        right - left <= 0 || bottom - top <= 0)
        return true;
    const int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
    const int bytes = GR_TextureObject_BytesPerPixel(object->formatCode);
    const size_t stride = static_cast<size_t>(object->width) * bytes;
    // Starts at the rectangle's first pixel but keeps the full row stride of the copy, so each
    // step down stays in the same column.
    const uint8_t* from = reinterpret_cast<const uint8_t*>(object->pixels) +
                          static_cast<size_t>(top) * stride + static_cast<size_t>(left) * bytes;
    const RECT rect{left, top, left + w, top + h};
    if (Managed(object))
        return SUCCEEDED(object->texture->WriteRect(0, &rect, from, static_cast<int>(stride)));
    D3DLOCKED_RECT locked{};
    // The default pool: only the rectangle travels, through a system-memory surface of its size.
    IDirect3DDevice9* device = GR_D3D_State().device;
    // Both start as null so that the one cleanup at the end serves every failing step.
    IDirect3DSurface9* staging = nullptr;
    IDirect3DSurface9* level0 = nullptr;
    bool ok = device &&
              SUCCEEDED(device->CreateOffscreenPlainSurface(static_cast<UINT>(w), static_cast<UINT>(h),
                                                            GR_TextureObject_DeviceFormat(object->formatCode),
                                                            D3DPOOL_SYSTEMMEM, &staging, nullptr)) &&
              SUCCEEDED(staging->LockRect(&locked, nullptr, 0));
    if (ok) {
        CopyRows(static_cast<uint8_t*>(locked.pBits), static_cast<size_t>(locked.Pitch), from, stride, h,
                 static_cast<size_t>(w) * bytes);
        const POINT at{left, top};
        // The surface must be unlocked before UpdateSurface may read it. The null source rectangle
        // takes all of the staging surface, which has exactly the clipped size, and places it at
        // the clipped corner.
        ok = SUCCEEDED(staging->UnlockRect()) && SUCCEEDED(object->texture->GetSurfaceLevel(0, &level0)) &&
             SUCCEEDED(device->UpdateSurface(staging, nullptr, level0, &at));
    }
    D3D9_SafeRelease(level0);
    D3D9_SafeRelease(staging);
    return ok;
}

// Pixels are copied without swapping channels, so they must already be in A8R8G8B8 order; the
// caller keeps its buffer.
TextureObject* GR_TextureObject_CreateFromRGBA(const uint32_t* pixels, int width, int height,
                                               TextureImageInfo& info) {
    info = {};
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    TextureObject* object = GR_TextureObject_Create(width, height, 0, kTextureFormatA8R8G8B8);
    if (!object) return nullptr;
    // Reports the object's size, which may exceed the image's: in immediate mode 100 x 60 becomes
    // 128 x 64 if the device allows it, with the cleared copy showing to the right and below.
    info.width = object->width;
    info.height = object->height;
    info.bitsPerPixel = 32;
    info.formatCode = kTextureFormatA8R8G8B8;
    GR_TextureObject_Upload(object, 0, width, height, pixels);
    return object;
}
