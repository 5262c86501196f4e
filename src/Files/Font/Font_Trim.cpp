#include "Files/Font/Font_Trim.h"

#include <algorithm>
#include <climits>

#include "Files/Font/Font_Class.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"

GlyphTrim Font_TrimOfBox(const PageTexels& page, int x, int y, int w, int h) {
    if (w <= 0 || h <= 1 || x - 1 < page.left || y - 1 < page.top || x + w + 1 > page.left + page.width ||
        y + h + 1 > page.top + page.height)
        return {};
    const auto clear = [&](int row) {
        const uint32_t* texel = page.texels +
                                static_cast<size_t>(row - page.top) * static_cast<size_t>(page.width) +
                                (x - 1 - page.left);
        return std::none_of(texel, texel + w + 2, [](uint32_t t) { return (t >> 24) != 0; });
    };
    // Clear rows from the one beyond an edge inward (step +1 from above the box, -1 from below it).
    const auto run = [&](int from, int step) {
        int n = 0;
        while (n < h + 2 && clear(from + step * n))
            ++n;
        return n;
    };
    const int top = std::clamp(run(y - 1, 1) - 2, 0, h - 1);
    const int bottom = std::clamp(run(y + h, -1) - 2, 0, h - 1 - top);
    return {static_cast<int16_t>(top), static_cast<int16_t>(bottom)};
}

namespace {
// Whether the page's texture holds 32-bit colours, which is what the read hands back as they are
// (a 16-bit or block-compressed page would be read as bytes that are not alpha).
bool HoldsArgbTexels(TextureObject* object) {
    GR_TextureObject_EnsureCreated(object);
    D3DSURFACE_DESC desc{};
    return object->texture && SUCCEEDED(object->texture->GetLevelDesc(0, &desc)) &&
           desc.Format == D3DFMT_A8R8G8B8;
}
} // namespace

void CFontCV::ReadPageTrims(const TextureRecord& page) {
    trimsRead_ = true;
    const TextureObject* object = page.object;
    // The page's texels must be the texture's own: a glyph's texel coordinates are its place there.
    if (!entry_ || !object || 1.0f / static_cast<float>(object->width) != page.texelWidth ||
        1.0f / static_cast<float>(object->height) != page.texelHeight)
        return;
    // One read: every box with the ring of texels about it, inside the page.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const FontGlyph* glyph : glyphs_) {
        if (glyph->w <= 0 || glyph->h <= 1) continue;
        const int x = entry_->x + glyph->x, y = entry_->y + glyph->y;
        left = std::min(left, x - 1);
        top = std::min(top, y - 1);
        right = std::max(right, x + glyph->w + 1);
        bottom = std::max(bottom, y + glyph->h + 1);
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, object->width);
    bottom = std::min(bottom, object->height);
    if (left >= right || top >= bottom || !HoldsArgbTexels(page.object)) return;
    const MemPtr<uint32_t> texels(
        GR_TextureObject_ReadPixels(page.object, left, top, right - left, bottom - top));
    if (!texels) return;
    const PageTexels read{texels.get(), left, top, right - left, bottom - top};
    trims_.assign(glyphs_.size(), GlyphTrim{});
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const FontGlyph& glyph = *glyphs_[i];
        trims_[i] = Font_TrimOfBox(read, entry_->x + glyph.x, entry_->y + glyph.y, glyph.w, glyph.h);
    }
}
