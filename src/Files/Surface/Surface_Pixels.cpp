// Reading, writing and copying surface pixels.
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Surface/Surface_Main.h"

namespace {
TextureObject* ObjectOf(int id) {
    const SurfaceRecord* record = Surface_Get(id);
    return record ? GR_Texture_Get(record->texture) : nullptr;
}

bool Inside(const SurfaceRecord& record, int x, int y, int width, int height) {
    return x >= 0 && y >= 0 && int64_t{x} + width <= record.width && int64_t{y} + height <= record.height;
}

// A render-target texture holding a copy of the whole surface; -1 when none can be made.
int CopyOfSurface(int id) {
    const SurfaceRecord* record = Surface_Get(id);
    const int texture = GR_Texture_CreateRenderTarget(record->width, record->height, true, false, 4);
    TextureObject* copy = GR_Texture_Get(texture);
    if (!copy) {
        GR_Texture_Free(texture);
        return -1;
    }
    GR_TextureObject_CopyRegion(copy, 0, 0, ObjectOf(id), 0, 0, record->width, record->height);
    return texture;
}
} // namespace

MemPtr<uint32_t> Surface_ReadPixels(int id, int x, int y, int width, int height) {
    TextureObject* object = ObjectOf(id);
    if (!object || width <= 0 || height <= 0) return nullptr;
    const int limit = GR_TextureObject_GetMaxSize();
    if (width > limit || height > limit || !Image_SizeAllowed(width, height)) {
        ErrorConsole->Output("Cannot read %d x %d pixels from a surface (the largest side is %d)\n", width,
                             height, limit);
        return nullptr;
    }
    MemPtr<uint32_t> block(GR_TextureObject_ReadPixels(object, x, y, width, height));
    if (!block) // wholly outside: every pixel cleared
        block.reset(static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(Image_Bytes(width, height)), true)));
    return block;
}

MemPtr<TBitmap> Surface_GetBitmap(int id, int x, int y, int width, int height) {
    const SurfaceRecord* record = Surface_Get(id);
    if (!record || !ObjectOf(id)) return nullptr;
    if (!Inside(*record, x, y, width, height))
        ErrorConsole->Output(
            "Trying to grab data from outside surface bounds: x = %d, y = %d, w = %d, h = %d\n", x, y, width,
            height);
    const MemPtr<uint32_t> pixels = Surface_ReadPixels(id, x, y, width, height);
    return pixels ? TBitmap_FromPixels32(pixels.get(), width, height) : nullptr;
}

bool Surface_WritePixels(int id, const uint32_t* pixels) {
    const SurfaceRecord* record = Surface_Get(id);
    TextureObject* object = ObjectOf(id);
    if (!object) return false;
    GR_TextureObject_WritePixels(pixels, object, 0, 0, record->width, record->height);
    return true;
}

bool Surface_Copy(int destination, int x, int y, int source, int sx, int sy, int width, int height) {
    if (!ObjectOf(destination) || !ObjectOf(source)) return false;
    const int temporary = destination == source ? CopyOfSurface(source) : -1;
    if (destination == source && temporary < 0) return false;
    TextureObject* from = temporary >= 0 ? GR_Texture_Get(temporary) : ObjectOf(source);
    const bool pushed = Surface_SetTarget(destination);
    GR_RenderStates().Push();
    const bool copied =
        SUCCEEDED(GR_TextureObject_CopyRegion(ObjectOf(destination), x, y, from, sx, sy, width, height));
    GR_RenderStates().Pop();
    if (pushed) Surface_ResetTarget();
    if (temporary >= 0) GR_Texture_Free(temporary);
    return copied;
}
