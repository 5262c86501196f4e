// Gradient fills as textures: a 256 x 1 strip of a linear gradient's samples, or a 64 x 64 disc of a
// radial one's about the texel (31, 31).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Sprite/Sprite_Vector.h"

namespace {
// Samples a gradient's stops into pixels and hands them to the texture system.
// VectorGradient_CreateTexture turns a pixel's column, or its distance from the centre, into a
// ratio. VectorGradient_Sample finds the two stops around that ratio and Mix blends them. The fill
// keeps the resulting id, which ~CVectorSprite frees.
constexpr int kLinearWidth = 256, kRadialSide = 64, kRadialCentre = 31;

// t runs from 0 to 256, so 256 gives b exactly. The two products are truncated separately: 255
// mixed with 255 at t = 128 gives 127 + 127 = 254.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= (((ca * (256 - t)) >> 8) + ((cb * t) >> 8)) << shift;
    }
    return out;
}
} // namespace

uint32_t VectorGradient_Sample(const VectorFill& gradient, int ratio) {
    const SpriteVector<VectorStop>& stops = gradient.stops;
    if (stops.empty()) return 0;
    // The corners of a radial texture lie past the disc, about 372 at (63, 63), and so take the
    // colour at 255.
    ratio = std::clamp(ratio, 0, 255);
    if (ratio < stops.front().ratio) return stops.front().colour;
    size_t i = 1;
    while (i < stops.size() && stops[i].ratio < ratio)
        ++i;
    if (i >= stops.size()) return stops.back().colour;
    // A block's stop ratios can be any int: the arithmetic is wide enough for all of them.
    const int64_t span = int64_t{stops[i].ratio} - stops[i - 1].ratio;
    // For stops at 0 and 128, ratio 64 gives 64 * 256 / 128 = 128, halfway. The span is 0 only
    // when the first two stops both sit on the ratio; the first one's colour is then used.
    const int64_t t = span == 0 ? 0 : ((int64_t{ratio} - stops[i - 1].ratio) * 256) / span;
    return Mix(stops[i - 1].colour, stops[i].colour, static_cast<uint32_t>(std::clamp<int64_t>(t, 0, 256)));
}

int VectorGradient_RadialRatio(int column, int row) {
    const auto dx = static_cast<float>(column - kRadialCentre), dy = static_cast<float>(row - kRadialCentre);
    return static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy) / kRadialCentre * 255.0f));
}

void VectorGradient_CreateTexture(VectorFill& gradient) {
    const bool radial = gradient.gradientKind == VectorFill::kRadial;
    const int w = radial ? kRadialSide : kLinearWidth, h = radial ? kRadialSide : 1;
    SpriteVector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const int ratio = radial ? VectorGradient_RadialRatio(j, i) : j;
            pixels[static_cast<size_t>(i) * w + j] = VectorGradient_Sample(gradient, ratio);
        }
    gradient.textureId = GR_Texture_CreateFromPixels(w, h, pixels.data(), pixels.size() * 4);
    gradient.texture = GR_Texture_Get(gradient.textureId);
}
