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

// Render states by their index in the cache, and blend factors by value.
constexpr int kZEnable = 1, kZWriteEnable = 4, kAlphaTestEnable = 5, kSourceBlend = 6, kDestinationBlend = 7;
constexpr int kBlendEnable = 12, kStencilEnable = 25;
constexpr int kBlendOne = 2, kBlendSourceAlpha = 5, kBlendInverseSourceAlpha = 6;
constexpr int kMagnifyFilter = 0, kMinifyFilter = 1, kLinear = 1; // sampler states of stage 0

// Whether a fragment of a clear texel (alpha 0) leaves every buffer as it was: the fixed-function
// stage gives it alpha 0 (texture alpha times vertex alpha, or texture alpha alone), a source-alpha
// blend that adds to the destination (or its inverse-alpha share) keeps the colour and the alpha,
// and neither depth nor stencil is written; without a game shader or corner ids. The alpha test is
// left out of the reckoning: under it the glyphs keep their whole boxes. So is point sampling: where
// a pixel's centre falls on the edge between two texels (a half-pixel place) the rasteriser's
// rounding picks one of them, and moved corners may make it pick the other.
bool ClearTexelsLeaveNoMark() {
    const RenderStateManager& rs = GR_RenderStates();
    const int destination = rs.GetRenderState(kDestinationBlend);
    return !Shader_Requested() && !Shader_Active() && !GR_Texture_GetCornerIds() &&
           rs.GetSamplerState(0, kMagnifyFilter) == kLinear &&
           rs.GetSamplerState(0, kMinifyFilter) == kLinear &&
           rs.GetRenderState(kBlendEnable) != 0 && rs.GetRenderState(kSourceBlend) == kBlendSourceAlpha &&
           (destination == kBlendOne || destination == kBlendInverseSourceAlpha) &&
           rs.GetRenderState(kAlphaTestEnable) == 0 && rs.GetRenderState(kStencilEnable) == 0 &&
           (rs.GetRenderState(kZEnable) == 0 || rs.GetRenderState(kZWriteEnable) == 0);
}
} // namespace

bool CFontCV::HasImage(const FontGlyph& glyph) const {
    return glyph.w != 0 && glyph.h != 0 && !(cache_ && glyph.x == -1 && glyph.y == -1);
}

template <typename DrawGlyph>
void CFontCV::LayOut(float x, float y, const uint16_t* text, float xScale, float angle, DrawGlyph&& draw) {
    if (!text) return;
    const float c = angle == 0 ? 1.0f : std::cos(angle), s = angle == 0 ? 0.0f : std::sin(angle);
    int64_t advance = 0;
    for (; *text; ++text) {
        const FontGlyph* glyph = FindGlyph(*text);
        if (!glyph) continue;
        draw(*glyph, x + xScale * c * glyph->offset, y - xScale * s * glyph->offset, advance);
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
        LayOut(x, y, text, xScale, radians, [&](const FontGlyph& glyph, float gx, float gy, int64_t) {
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
    // A straight line of a run-time font leaves out the clear rows atop each glyph but one: the
    // fragments left out sample clear texels alone (bilinear filtering reaches half a texel), and
    // those that stay keep their place and texture coordinates.
    const bool trims = cache_ && radians == 0 && ClearTexelsLeaveNoMark();
    LayOut(x, y, text, xScale, radians, [&](const FontGlyph& glyph, float gx, float gy, int64_t) {
        if (!HasImage(glyph)) return;
        const float w = glyph.w * xScale, h = glyph.h * yScale;
        QuadCorners corners;
        const int rows = trims && glyph.h > 1 ? std::clamp(cache_->ClearRows(glyph) - 1, 0, glyph.h - 1) : 0;
        const float top = rows != 0 ? gy + rows * yScale : gy;
        if (radians == 0) {
            corners = {{gx - p, gx + w + p, gx + w + p, gx - p}, {top - p, top - p, gy + h + p, gy + h + p}};
        } else {
            // The pad moves the top corners up and left and the bottom ones down and right.
            const float rx = w * c, ry = -w * s, dx = h * s, dy = h * c;
            corners = {{gx - p, gx + rx - p, gx + rx + dx + p, gx + dx + p},
                       {gy - p, gy + ry - p, gy + ry + dy + p, gy + dy + p}};
        }
        const float u = entry_ ? entry_->x + glyph.x - p : glyph.x;
        const float v = entry_ ? entry_->y + glyph.y - p : glyph.y;
        const float pad = entry_ ? 2 * p : 0;
        const float vTop = rows != 0 ? v + rows : v;
        const QuadTexture uv{u * tw, vTop * th, (u + glyph.w + pad) * tw, (v + glyph.h + pad) * th};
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
    LayOut(x, y, text, xScale, radians, [&](const FontGlyph& glyph, float gx, float gy, int64_t t) {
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
