// A picture in straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom; and the
// conversions from and to Cairo's premultiplied ARGB surfaces.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    bool operator==(const Image& other) const = default;
};

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using CairoContext = std::unique_ptr<cairo_t, CairoDeleter>;

CairoSurface Image_NewSurface(int width, int height);
// A premultiplied copy of the picture.
CairoSurface Image_ToSurface(const Image& image);
// Un-premultiplies the surface's pixels.
Image Image_FromSurface(cairo_surface_t* surface);
// Copies a rectangle (clipped to the source) into the target at (x, y).
void Image_Blit(Image& target, const Image& source, int x, int y);
// The smallest rectangle holding every pixel with alpha above 0; width 0 for an empty picture.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};
Rect Image_OpaqueBounds(const Image& image);
Image Image_Crop(const Image& image, const Rect& rect);
// A 64-bit digest of the size and pixels (FNV-1a), to find identical frames.
uint64_t Image_Digest(const Image& image);
