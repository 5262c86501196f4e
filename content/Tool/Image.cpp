/*
 * Converts images between plain RGBA and cairo's ARGB32 surfaces, whose colours are multiplied by
 * alpha, and provides copying, cropping, measuring and hashing on the plain form. Both conversions
 * work on the surface's memory directly, so they tell cairo before reading it and after writing
 * it.
 */
#include "Tool/Image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

CairoSurface Image_NewSurface(int width, int height) {
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo returns an error surface rather than null when it fails, so only the status shows the
    // failure.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
    return surface;
}

CairoSurface Image_ToSurface(const Image& image) {
    CairoSurface surface = Image_NewSurface(image.width, image.height);
    uint8_t* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            const uint32_t a = p[3];
            // Colours are scaled by alpha and rounded down: 200 at alpha 128 becomes 100. The
            // pixel is one 32-bit value in the machine's byte order, as cairo expects.
            const uint32_t argb = a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
            std::memcpy(data + static_cast<size_t>(y) * stride + x * 4, &argb, 4);
        }
    // Cairo may otherwise go on using what it knew of the surface before the direct writes.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

Image Image_FromSurface(cairo_surface_t* surface) {
    // Finishes pending drawing, so that the memory read below is up to date.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = row[x];
            const uint32_t a = argb >> 24;
            uint8_t* out = image.At(x, y);
            out[3] = static_cast<uint8_t>(a);
            // Skipping these also keeps the division below away from zero.
            if (a == 0) continue; // transparent pixels are stored as 0, 0, 0, 0
            for (int c = 0; c < 3; ++c) {
                const uint32_t v = (argb >> (16 - 8 * c)) & 0xFF;
                // Undoes the scaling, rounded to nearest: 100 at alpha 128 gives 25564 / 128 =
                // 199, so a trip through a surface can change a colour slightly. The cap covers a
                // colour larger than its alpha.
                out[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a));
            }
        }
    }
    return image;
}

// Overwrites the target's pixels, alpha included, without blending. Parts outside the target are
// clipped: a source 10 wide at x = -3 fills columns 0 to 6 from its column 3 on.
void Image_Blit(Image& target, const Image& source, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(target.width, x + source.width), y1 = std::min(target.height, y + source.height);
    // An empty width must stop here, because a negative one would turn into a huge byte count; an
    // empty height just skips the loop.
    if (x0 >= x1) return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(target.At(x0, row), source.At(x0 - x, row - y), static_cast<size_t>(x1 - x0) * 4);
}

Rect Image_OpaqueBounds(const Image& image) {
    // The limits start inside out, so `right` stays -1 when no pixel has any alpha, and the result
    // is then an empty rectangle.
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y)[3]) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    // Both edges are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

// Unlike the blit this does not clip, so the rectangle must lie within the image.
Image Image_Crop(const Image& image, const Rect& rect) {
    Image out(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y)
        std::memcpy(out.At(0, y), image.At(rect.x, rect.y + y), static_cast<size_t>(rect.width) * 4);
    return out;
}

uint64_t Image_Digest(const Image& image) {
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const uint8_t* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    // The size is hashed first, so a 2x8 and a 4x4 image with equal bytes do not hash the same
    // input.
    const int size[2] = {image.width, image.height};
    mix(reinterpret_cast<const uint8_t*>(size), sizeof size);
    mix(image.rgba.data(), image.rgba.size());
    return hash;
}
