// Textured quads: every sprite frame, background, surface, glyph and tile reaches the batcher through
// these. Each draw exists for a texture id (a whole texture) and for a texture-page entry (an image cut
// from a page). Vertices are the batcher's textured format (x, y, z, ARGB colour, u, v) at the current
// drawing depth; colours are game colours (0x00BBGGRR) with an alpha 0..1; angles are radians,
// counter-clockwise on the y-down screen. Every draw answers false for an invalid id or an entry the
// runner does not know (or whose page has no texture), and draws nothing then.
#pragma once

#include <cstdint>

struct TextureObject;
struct TexturePageEntry;

// Degrees to the radians these draws take, with pi in single precision.
inline float GR_DegreesToRadians(float degrees) {
    return degrees * 3.1415927410125732f / 180.0f;
}

// While on, the variants with corner ids store each vertex's corner in the low bits of blue (bit 0)
// and red (bit 16): top-left 0, top-right 1, bottom-right 2, bottom-left 3 (the tiled page-entry draw:
// bottom-left 0, top-left 1, top-right 2, bottom-right 3).
void GR_Texture_SetCornerIds(bool on);
bool GR_Texture_GetCornerIds();

// The quad as given: corners top-left, top-right, bottom-right, bottom-left with their colours (ARGB)
// and the texture rectangle (u left, v top, u right, v bottom).
bool GR_Texture_DrawQuad(TextureObject* texture, float x1, float y1, float x2, float y2, float x3, float y3,
                         float x4, float y4, float uLeft, float vTop, float uRight, float vBottom, uint32_t c1,
                         uint32_t c2, uint32_t c3, uint32_t c4);
// The whole image (or the entry, at its offsets and crop size) unscaled, white with the draw alpha.
bool GR_Texture_Draw(int id, float x, float y);
bool GR_Texture_DrawTPE(TexturePageEntry* entry, float x, float y);
// The entry's source rectangle onto four free corners.
bool GR_Texture_DrawTPEPos(TexturePageEntry* entry, float x1, float y1, float x2, float y2, float x3, float y3,
                           float x4, float y4, uint32_t colour, float alpha);
// Scaled and rotated about the origin placed at (x, y).
bool GR_Texture_DrawExt(int id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                        float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawExtTPE(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale,
                           float yScale, float angle, uint32_t colour, float alpha);
// A part (left, top, width, height) at (x, y), scaled and rotated about (x, y); for an entry the part
// is in frame coordinates and clipped to the crop area.
bool GR_Texture_DrawPart(int id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawPartTPE(TexturePageEntry* entry, float left, float top, float width, float height, float x,
                            float y, float xScale, float yScale, float angle, uint32_t colour, float alpha);
// As the part draws with a colour per corner (top-left, top-right, bottom-right, bottom-left).
bool GR_Texture_DrawGeneral(int id, float left, float top, float width, float height, float x, float y,
                            float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                            uint32_t c4, float alpha);
bool GR_Texture_DrawGeneralTPE(TexturePageEntry* entry, float left, float top, float width, float height,
                               float x, float y, float xScale, float yScale, float angle, uint32_t c1, uint32_t c2,
                               uint32_t c3, uint32_t c4, float alpha);
// Copies repeated over the area (an id) or over the current view (an entry). At most kMaxTiles tiles
// are drawn.
inline constexpr int64_t kMaxTiles = int64_t{1} << 20;
bool GR_Texture_DrawTiled(int id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                          bool tileX, bool tileY, float areaLeft, float areaTop, float areaWidth, float areaHeight,
                          uint32_t colour, float alpha);
bool GR_Texture_DrawTiledTPE(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale,
                             float yScale, bool tileX, bool tileY, uint32_t colour, float alpha);
