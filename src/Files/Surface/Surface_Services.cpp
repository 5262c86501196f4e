// What the surfaces give the graphics layer (release on a device reset) and the buffers (pixels).
#include <algorithm>

#include "Files/Buffer/Buffer_Services.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Surface/Surface_Main.h"

namespace {
bool Size(int surface, int* width, int* height) {
    const SurfaceRecord* record = Surface_Get(surface);
    if (!record) return false;
    *width = record->width;
    *height = record->height;
    return true;
}

bool ReadPixels(int surface, uint32_t* pixels) {
    const SurfaceRecord* record = Surface_Get(surface);
    const MemPtr<uint32_t> block =
        record ? Surface_ReadPixels(surface, 0, 0, record->width, record->height) : nullptr;
    if (!block) return false;
    std::copy_n(block.get(), static_cast<size_t>(record->width) * static_cast<size_t>(record->height),
                pixels);
    return true;
}
} // namespace

void Surface_InstallServices() {
    GR_Settings().surfaceFreeAll = Surface_FreeAll;
    BufferSurfaceServices& buffers = Buffer_SurfaceServices();
    buffers.size = Size;
    buffers.readPixels = ReadPixels;
    buffers.writePixels = Surface_WritePixels;
}
