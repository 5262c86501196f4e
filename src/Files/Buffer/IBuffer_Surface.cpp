// A surface's pixels copied into a buffer and back.
#include <cstring>
#include <vector>

#include "Files/Buffer/Buffer_Services.h"
#include "Files/Buffer/IBuffer.h"

// The table is a single static built on the first call and handed out by reference, so a service
// stored through one call is seen by the rest. The functions here test each service before calling
// it.
BufferSurfaceServices& Buffer_SurfaceServices() {
    static BufferSurfaceServices services;
    return services;
}

namespace {
// The surface's size when it exists and its pixels from the offset fit in the buffer.
bool SurfaceFits(int surface, int64_t offset, int64_t bufferSize, int& width, int& height) {
    const BufferSurfaceServices& services = Buffer_SurfaceServices();
    if (!services.size || !services.size(surface, &width, &height) || width <= 0 || height <= 0) return false;
    // Widening to 64 bits before the multiplication keeps a large surface from overflowing. A 100
    // by 50 surface at offset 16 needs 16 + 20000 = 20016 bytes; no modulo is counted.
    return offset >= 0 && offset + int64_t{width} * height * 4 <= bufferSize;
}
} // namespace

void IBuffer::GetSurface(int surface, int, int32_t offset, int32_t modulo) {
    int width = 0, height = 0;
    if (!SurfaceFits(surface, offset, size_, width, height) || !Buffer_SurfaceServices().readPixels) return;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Reading into a separate block first leaves the buffer untouched when the read fails.
    if (!Buffer_SurfaceServices().readPixels(surface, pixels.data())) return;
    const int64_t rowBytes = int64_t{width} * 4;
    for (int64_t row = 0; row < height; ++row) {
        // With width 100, offset 16 and modulo 8, rows start 408 bytes apart, so row 2 starts at
        // 832.
        const int64_t at = offset + row * (rowBytes + modulo);
        if (at < 0 || at + rowBytes > size_) continue; // a modulo may push rows outside
        std::memcpy(data_ + at, pixels.data() + row * width, static_cast<size_t>(rowBytes));
    }
}

void IBuffer::SetSurface(int surface, int32_t offset, int32_t) {
    int width = 0, height = 0;
    if (!SurfaceFits(surface, offset, size_, width, height) || !Buffer_SurfaceServices().writePixels) return;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::memcpy(pixels.data(), data_ + offset, pixels.size() * 4);
    Buffer_SurfaceServices().writePixels(surface, pixels.data());
}

bool Buffer_SurfaceExists(int surface) {
    int width = 0, height = 0;
    const BufferSurfaceServices& services = Buffer_SurfaceServices();
    // Unlike SurfaceFits, this accepts a surface whose reported size is zero.
    return services.size && services.size(surface, &width, &height);
}
