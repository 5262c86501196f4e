// What the textured-quad draws share: placing a rectangle's corners about an anchor with a rotation,
// writing six vertices in a given order with texture coordinates, colours and corner ids, and finding
// the texture of an id or of a page entry.
#pragma once

#include <cstdint>

struct TextureObject;
struct TextureRecord;
struct TexturePageEntry;

struct QuadVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// Corners in the order top-left, top-right, bottom-right, bottom-left.
struct QuadCorners {
    float x[4], y[4];
};
struct QuadTexture {
    float left, top, right, bottom;
};

// Vertex orders (indices of the corners) and corner ids.
inline constexpr int kQuadPlainOrder[6] = {0, 1, 2, 2, 3, 0};
inline constexpr int kQuadPartOrder[6] = {0, 1, 3, 1, 2, 3};
inline constexpr int kQuadTiledOrder[6] = {3, 0, 1, 1, 2, 3};
inline constexpr int kQuadCornerIds[4] = {0, 1, 2, 3};
inline constexpr int kQuadTiledCornerIds[4] = {1, 2, 3, 0};

// The rectangle (left, top, right, bottom relative to the anchor) turned by the angle about the anchor
// at (x, y); below the threshold the corners stay axis-aligned.
QuadCorners Quad_Place(float x, float y, float left, float top, float right, float bottom, float angle,
                       float threshold);
// Six vertices into the batch on the texture, or false when the batch gives no room. `ids` null: the
// colours are stored unchanged, else each vertex carries its corner's id (while corner ids are on).
bool Quad_Emit(TextureObject* texture, const QuadCorners& corners, const QuadTexture& uv,
               const uint32_t colours[4], const int order[6], const int* ids);
// The colour carrying a corner id in the low bits of blue and red.
uint32_t Quad_WithCornerId(uint32_t colour, int id);
// Writes six vertices at `out`.
void Quad_Write(QuadVertex* out, const QuadCorners& corners, const QuadTexture& uv, const uint32_t colours[4],
                const int order[6], const int* ids);

// The record of a live id, else none.
TextureRecord* Quad_Record(int id);
// The record of an entry's page when the runner knows the entry, else none. A crop width or height of
// 0 is stored back as 1.
TextureRecord* Quad_EntryRecord(TexturePageEntry* entry);
// The entry's source rectangle in texture coordinates of its page.
QuadTexture Quad_EntrySource(const TexturePageEntry& entry, const TextureRecord& page);

// Alpha bytes: truncated (as Colour_ToARGBWithAlpha) or rounded to nearest, clamped to 0..255.
uint32_t Quad_AlphaTruncated(float alpha);
uint32_t Quad_AlphaRounded(float alpha);
// The draw depth of every quad.
float Quad_Depth();
