/*
 * Builds textured quads as two triangles of six vertices. Quad_Place computes the four corners,
 * Quad_Write spreads them through an order table, and Quad_Emit does the same in memory taken from
 * the batch. A switch shared by the whole program decides whether corner ids go into the colours.
 */
#include "Files/Graphics/Graphics_TextureQuad.h"

#include <algorithm>
#include <cmath>

#include "Files/Code/Code_Numeric.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"

namespace {

constexpr int kTriangleList = 4, kTexturedFormat = 24;
bool g_cornerIds = false;

} // namespace

uint32_t Quad_WithCornerId(uint32_t colour, int id) {
    // Bit 0 of the id goes to bit 0 and bit 1 to bit 16: id 2 turns 0xFFFFFFFF into 0xFFFFFFFE. An
    // id above 3 would spill into bit 17.
    return (colour & ~0x00010001u) | static_cast<uint32_t>(id & 1) | static_cast<uint32_t>(id >> 1) << 16;
}

void GR_Texture_SetCornerIds(bool on) {
    g_cornerIds = on;
}

bool GR_Texture_GetCornerIds() {
    return g_cornerIds;
}

float Quad_Depth() {
    return GR_Transform_State().drawDepth;
}

QuadCorners Quad_Place(float x, float y, float left, float top, float right, float bottom, float angle,
                       float threshold) {
    const float dx[4] = {left, right, right, left}, dy[4] = {top, top, bottom, bottom};
    QuadCorners c{};
    const bool turned = std::fabs(angle) >= threshold;
    const float cs = turned ? std::cos(angle) : 1.0f, sn = turned ? std::sin(angle) : 0.0f;
    for (int i = 0; i < 4; ++i) {
        // The angle is in radians: pi/2 takes the offset (10, 0) to (0, -10).
        c.x[i] = x + cs * dx[i] + sn * dy[i];
        c.y[i] = y - sn * dx[i] + cs * dy[i];
    }
    return c;
}

void Quad_Write(QuadVertex* out, const QuadCorners& corners, const QuadTexture& uv, const uint32_t colours[4],
                const int order[6], const int* ids) {
    const float u[4] = {uv.left, uv.right, uv.right, uv.left}, v[4] = {uv.top, uv.top, uv.bottom, uv.bottom};
    const float z = Quad_Depth();
    const bool marked = ids && g_cornerIds;
    for (int i = 0; i < 6; ++i) {
        const int k = order[i];
        // Ids go by corner, not by output slot, so a corner shared by both triangles carries the
        // same id twice.
        const uint32_t colour = marked ? Quad_WithCornerId(colours[k], ids[k]) : colours[k];
        out[i] = {corners.x[k], corners.y[k], z, colour, u[k], v[k]};
    }
}

bool Quad_Emit(TextureObject* texture, const QuadCorners& corners, const QuadTexture& uv,
               const uint32_t colours[4], const int order[6], const int* ids) {
    auto* out = static_cast<QuadVertex*>(GR_Batch_AllocVerts(kTriangleList, texture, kTexturedFormat, 6));
    if (!out) return false;
    Quad_Write(out, corners, uv, colours, order, ids);
    return true;
}

TextureRecord* Quad_Record(int id) {
    return GR_Texture_Record(id);
}

TextureRecord* Quad_EntryRecord(TexturePageEntry* entry) {
    // Must come before any read through the pointer, which may be null or unknown.
    if (!TexturePageEntry_IsKnown(entry)) return nullptr;
    TextureRecord* page = GR_Texture_Record(entry->page);
    if (!page) return nullptr;
    // The entry itself is changed, because the tilemap view later divides by these sizes.
    if (entry->cropWidth == 0) entry->cropWidth = 1;
    if (entry->cropHeight == 0) entry->cropHeight = 1;
    return page;
}

QuadTexture Quad_EntrySource(const TexturePageEntry& e, const TextureRecord& page) {
    return {e.x * page.texelWidth, e.y * page.texelHeight, (e.x + e.width) * page.texelWidth,
            (e.y + e.height) * page.texelHeight};
}

uint32_t Quad_AlphaTruncated(float alpha) {
    return Colour_ToARGBWithAlpha(0, alpha) >> 24;
}

uint32_t Quad_AlphaRounded(float alpha) {
    if (alpha > 1.0f) return 255;
    if (!(alpha > 0.0f)) return 0; // 0 or less, and NaN
    // In the default rounding mode ties go to the even number: 0.5 gives 127.5 and so 128.
    return static_cast<uint32_t>(std::nearbyint(static_cast<double>(alpha) * 255.0));
}
