// One line of text in a font: glyph quads from the font's page entry or own texture, frames of a
// sprite font, straight or turned, in one colour or with a four-corner gradient across the line.
#include <algorithm>
#include <cmath>

#include "Files/Font/Font_Class.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
constexpr float kStraight = 0.001f;            // degrees below which a turned line is laid out straight
constexpr float kDegreesToRadians = 0.017453292f;
} // namespace

bool CFontCV::HasImage(const FontGlyph& glyph) const {
    return glyph.w != 0 && glyph.h != 0 && !(cache_ && glyph.x == -1 && glyph.y == -1);
}

bool CFontCV::Trims(const TextureRecord& page) {
    // Under a game shader or with corner ids a clear texel's fragment may still leave its mark.
    if (Shader_Requested() || Shader_Active() || GR_Texture_GetCornerIds() || !GR_D3D_ClearTexelsLeaveNoMark())
        return false;
    if (cache_) return true;
    // A texture font's padded quads (the built-in font's) do not map texels one to one.
    if (!entry_ || edgePad_ != 0) return false;
    if (!trimsRead_) ReadPageTrims(page);
    return !trims_.empty();
}

GlyphTrim CFontCV::TrimOf(const FontGlyph& glyph, int index) const {
    // A run-time glyph's cell records the clear rows atop it: all but one are left out.
    if (cache_)
        return {static_cast<int16_t>(glyph.h > 1 ? std::clamp(cache_->ClearRows(glyph) - 1, 0, glyph.h - 1) : 0), 0};
    return trims_[static_cast<size_t>(index)];
}

template <typename DrawGlyph>
void CFontCV::LayOut(float x, float y, const uint16_t* text, float xScale, float angle, DrawGlyph&& draw) {
    if (!text) return;
    const float c = angle == 0 ? 1.0f : std::cos(angle), s = angle == 0 ? 0.0f : std::sin(angle);
    int64_t advance = 0;
    for (; *text; ++text) {
        const int index = GlyphIndex(*text);
        if (index < 0) continue;
        const FontGlyph* glyph = glyphs_[static_cast<size_t>(index)];
        draw(*glyph, x + xScale * c * glyph->offset, y - xScale * s * glyph->offset, advance, index);
        x += glyph->shift * xScale * c;
        y -= glyph->shift * xScale * s;
        advance += glyph->shift;
    }
}

void CFontCV::DrawQuads(float x, float y, const uint16_t* text, float xScale, float yScale, float angle,
                        uint32_t colour, float alpha) {
    const float radians = angle * kDegreesToRadians;
    if (sprite_ >= 0) {
        const CSprite* sprite = Sprite_Get(sprite_);
        if (!sprite) return;
        LayOut(x, y, text, xScale, radians, [&](const FontGlyph& glyph, float gx, float gy, int64_t, int) {
            if (glyph.character != ' ') SpriteDraw(*sprite, glyph.w, gx, gy, xScale, yScale, angle, colour, alpha);
        });
        return;
    }
    const TextureRecord* page = entry_ ? Quad_EntryRecord(entry_) : GR_Texture_Record(texture_);
    if (!page || !page->object) return;
    const float tw = page->texelWidth, th = page->texelHeight, p = edgePad_;
    const uint32_t argb = Colour_ToARGBWithAlpha(colour, alpha);
    const uint32_t colours[4] = {argb, argb, argb, argb};
    const float c = std::cos(radians), s = std::sin(radians);
    // A straight line leaves out the clear rows of each glyph but a margin: the fragments left out
    // sample clear texels alone (bilinear filtering reaches half a texel), and those that stay keep
    // their place and texture coordinates.
    const bool trims = radians == 0 && Trims(*page);
    LayOut(x, y, text, xScale, radians, [&](const FontGlyph& glyph, float gx, float gy, int64_t, int index) {
        if (!HasImage(glyph)) return;
        const float w = glyph.w * xScale, h = glyph.h * yScale;
        QuadCorners corners;
        const GlyphTrim trim = trims ? TrimOf(glyph, index) : GlyphTrim{};
        const float top = trim.top != 0 ? gy + trim.top * yScale : gy;
        const float bottom = trim.bottom != 0 ? gy + (glyph.h - trim.bottom) * yScale : gy + h;
        if (radians == 0) {
            corners = {{gx - p, gx + w + p, gx + w + p, gx - p}, {top - p, top - p, bottom + p, bottom + p}};
        } else {
            // The pad moves the top corners up and left and the bottom ones down and right.
            const float rx = w * c, ry = -w * s, dx = h * s, dy = h * c;
            corners = {{gx - p, gx + rx - p, gx + rx + dx + p, gx + dx + p},
                       {gy - p, gy + ry - p, gy + ry + dy + p, gy + dy + p}};
        }
        const float u = entry_ ? entry_->x + glyph.x - p : glyph.x;
        const float v = entry_ ? entry_->y + glyph.y - p : glyph.y;
        const float pad = entry_ ? 2 * p : 0;
        const float vTop = trim.top != 0 ? v + trim.top : v;
        const float vBottom = trim.bottom != 0 ? v + glyph.h + pad - trim.bottom : v + glyph.h + pad;
        const QuadTexture uv{u * tw, vTop * th, (u + glyph.w + pad) * tw, vBottom * th};
        Quad_Emit(page->object, corners, uv, colours, kQuadPlainOrder, kQuadCornerIds);
    });
}

void CFontCV::DrawGradient(float x, float y, const uint16_t* text, float xScale, float yScale, float angle,
                           bool transformed, const uint32_t colours[4], float alpha) {
    const CSprite* sprite = sprite_ >= 0 ? Sprite_Get(sprite_) : nullptr;
    if (sprite_ >= 0 && !sprite) return;
    const float radians = angle * kDegreesToRadians;
    const int width = TextWidth(text);
    // A line without width keeps its left colours throughout.
    const auto along = [width](int64_t t) { return width != 0 ? static_cast<float>(t) / width : 0.0f; };
    LayOut(x, y, text, xScale, radians, [&](const FontGlyph& glyph, float gx, float gy, int64_t t, int) {
        const float from = along(t), to = along(t + glyph.shift);
        const uint32_t c1 = Colour_Merge(colours[0], colours[1], from), c2 = Colour_Merge(colours[0], colours[1], to);
        const uint32_t c3 = Colour_Merge(colours[3], colours[2], to), c4 = Colour_Merge(colours[3], colours[2], from);
        if (sprite) {
            if (glyph.character != ' ')
                sprite->DrawGeneral(glyph.w, 0, 0, static_cast<float>(sprite->width),
                                    static_cast<float>(sprite->height), gx, gy, xScale, yScale, angle, c1, c2, c3,
                                    c4, alpha);
        } else if (!HasImage(glyph)) {
        } else if (entry_) {
            GR_Texture_DrawGeneralTPE(entry_, glyph.x, glyph.y, glyph.w, glyph.h, gx, gy, xScale, yScale, radians,
                                      c1, c2, c3, c4, alpha);
        } else {
            const float scaleX = transformed ? xScale : 1, scaleY = transformed ? yScale : 1;
            GR_Texture_DrawGeneral(texture_, glyph.x, glyph.y, glyph.w, glyph.h, gx, gy, scaleX, scaleY, radians,
                                   c1, c2, c3, c4, alpha);
        }
    });
}

void CFontCV::DrawLine(float x, float y, const uint16_t* text, uint32_t colour, float alpha) {
    DrawQuads(x, y, text, xScale_, yScale_, 0, colour, alpha);
}

void CFontCV::DrawLineTransformed(float x, float y, const uint16_t* text, float xScale, float yScale, float angle,
                                  uint32_t colour, float alpha) {
    DrawQuads(x, y, text, xScale, yScale, std::fabs(angle) < kStraight ? 0 : angle, colour, alpha);
}

void CFontCV::DrawLineColour(float x, float y, const uint16_t* text, uint32_t c1, uint32_t c2, uint32_t c3,
                             uint32_t c4, float alpha) {
    const uint32_t colours[4] = {c1, c2, c3, c4};
    DrawGradient(x, y, text, xScale_, yScale_, 0, false, colours, alpha);
}

void CFontCV::DrawLineTransformedColour(float x, float y, const uint16_t* text, float xScale, float yScale,
                                        float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                        float alpha) {
    const uint32_t colours[4] = {c1, c2, c3, c4};
    DrawGradient(x, y, text, xScale, yScale, angle, true, colours, alpha);
}
