// Whole images and entries: plain, on four free corners, scaled and rotated, and the quad as given.
#include "Files/Graphics/Graphics_TextureDraw.h"

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics/Graphics_TextureQuad.h"

namespace {

constexpr float kRotationThreshold = 0.001f;

// White with the current draw alpha.
uint32_t PlainColour() {
    return Colour_SetAlphaByte(0xFFFFFFu, Draw_State().alpha);
}

// Spreads one colour over the four corners. A null `ids` means the draw has no corner ids to
// store.
bool Emit(TextureObject* texture, const QuadCorners& corners, const QuadTexture& uv, uint32_t colour,
          const int* ids) {
    const uint32_t colours[4] = {colour, colour, colour, colour};
    return Quad_Emit(texture, corners, uv, colours, kQuadPlainOrder, ids);
}

} // namespace

bool GR_Texture_DrawQuad(TextureObject* texture, float x1, float y1, float x2, float y2, float x3, float y3,
                         float x4, float y4, float uLeft, float vTop, float uRight, float vBottom,
                         uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4) {
    // Nothing is looked up or converted here: the caller supplies the object, finished ARGB
    // colours and texture coordinates. No corner ids are passed on, so a caller that wants them
    // must put them into the colours first, as GR_Texture_DrawGeneralTPE does.
    const QuadCorners corners{{x1, x2, x3, x4}, {y1, y2, y3, y4}};
    const uint32_t colours[4] = {c1, c2, c3, c4};
    return Quad_Emit(texture, corners, {uLeft, vTop, uRight, vBottom}, colours, kQuadPlainOrder, nullptr);
}

bool GR_Texture_Draw(int id, float x, float y) {
    const TextureRecord* r = Quad_Record(id);
    if (!r) return false;
    const QuadCorners corners = Quad_Place(x, y, 0, 0, r->width, r->height, 0, 1);
    // The right and bottom coordinates stop where the image ends, not at 1: an image 100 wide in a
    // texture 128 wide ends at 0.78125.
    return Emit(r->object, corners, {0, 0, r->width * r->texelWidth, r->height * r->texelHeight},
                PlainColour(), kQuadCornerIds);
}

bool GR_Texture_DrawTPE(TexturePageEntry* entry, float x, float y) {
    const TextureRecord* page = Quad_EntryRecord(entry);
    if (!page) return false;
    // The offsets put the cropped image back where it lay in its frame: with an xOffset of 3, a
    // draw at x = 10 starts at 13 and is cropWidth wide.
    const float left = x + entry->xOffset, top = y + entry->yOffset;
    const QuadCorners corners = Quad_Place(left, top, 0, 0, entry->cropWidth, entry->cropHeight, 0, 1);
    return Emit(page->object, corners, Quad_EntrySource(*entry, *page), PlainColour(), kQuadCornerIds);
}

bool GR_Texture_DrawTPEPos(TexturePageEntry* entry, float x1, float y1, float x2, float y2, float x3,
                           float y3, float x4, float y4, uint32_t colour, float alpha) {
    const TextureRecord* page = Quad_EntryRecord(entry);
    if (!page) return false;
    // The corners are final positions, so the entry's offsets aren't added; the crop area fills
    // the quad exactly.
    const QuadCorners corners{{x1, x2, x3, x4}, {y1, y2, y3, y4}};
    return Emit(page->object, corners, Quad_EntrySource(*entry, *page), Colour_ToARGBWithAlpha(colour, alpha),
                kQuadCornerIds);
}

bool GR_Texture_DrawExt(int id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                        float angle, uint32_t colour, float alpha) {
    TextureRecord* r = Quad_Record(id);
    if (!r) return false;
    // An empty record is rewritten in the table itself as 8 x 8 with a texel size of 1/8, so the
    // whole texture is drawn. The change outlasts this call and shows in later size queries, which
    // is why the record isn't const here.
    if (r->width == 0 || r->height == 0) {
        r->width = r->height = 8;
        r->texelWidth = r->texelHeight = 0.125f;
    }
    // Edges are measured from the anchor, so rotation turns about the origin. A 32-wide image with
    // origin 16 and scale 2 runs from -32 to 32 around x.
    const float left = -xOrigin * xScale, top = -yOrigin * yScale;
    const QuadCorners corners = Quad_Place(x, y, left, top, left + r->width * xScale,
                                           top + r->height * yScale, angle, kRotationThreshold);
    return Emit(r->object, corners, {0, 0, r->width * r->texelWidth, r->height * r->texelHeight},
                Colour_ToARGBWithAlpha(colour, alpha), nullptr);
}

bool GR_Texture_DrawExtTPE(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y,
                           float xScale, float yScale, float angle, uint32_t colour, float alpha) {
    const TextureRecord* page = Quad_EntryRecord(entry);
    if (!page) return false;
    // Offset and origin are both unscaled frame pixels, so they are combined before scaling. With
    // offset 4, origin 16, scale 2 and a crop width of 10, the quad runs from -24 to -4.
    const float left = (entry->xOffset - xOrigin) * xScale, top = (entry->yOffset - yOrigin) * yScale;
    const QuadCorners corners = Quad_Place(x, y, left, top, left + entry->cropWidth * xScale,
                                           top + entry->cropHeight * yScale, angle, kRotationThreshold);
    return Emit(page->object, corners, Quad_EntrySource(*entry, *page), Colour_ToARGBWithAlpha(colour, alpha),
                kQuadCornerIds);
}
