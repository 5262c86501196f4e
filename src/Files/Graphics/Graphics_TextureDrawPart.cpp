// Parts of images and of entries, with one colour or a colour per corner.
#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics/Graphics_TextureQuad.h"

namespace {

constexpr float kPartThreshold = 0.001f, kGeneralThreshold = 0.0001f;

// A part of an entry in frame coordinates, moved onto the crop area: where the part starts inside the
// cropped image (source left and top) and the anchor shifted by what lay in the margin (steps 1 and 2
// of both entry forms).
struct EntryPart {
    // Source position and size are unscaled pixels, while x and y are the anchor on screen with
    // scale and rotation already applied to its shift.
    float sourceLeft, sourceTop, width, height, x, y;
};

EntryPart MoveIntoCrop(const TexturePageEntry& e, float left, float top, float width, float height, float x,
                       float y, float xScale, float yScale, float angle) {
    // The source position is negative when the part starts in the margin; the two blocks below
    // then set it to 0.
    EntryPart p{left - e.xOffset, top - e.yOffset, width, height, x, y};
    const float c = std::cos(angle), s = std::sin(angle);
    // With xOffset 10, left 4 and width 20, six columns lie in the margin: the width drops to 14
    // and the source starts at 0. At scale 2 and angle 0 the anchor moves right by 12, so the
    // remaining pixels stay where they would have been.
    if (e.xOffset > left) {
        const float dx = e.xOffset - left;
        p.width -= dx;
        p.sourceLeft = 0;
        // The image's x axis points along (cos, -sin) on the y-down screen, hence the minus for y.
        // Shifts are cut to whole pixels towards zero: three columns at scale 0.5 move the anchor
        // by 1, not 1.5.
        p.x += std::trunc(dx * c * xScale);
        p.y -= std::trunc(dx * s * yScale);
    }
    // Independent of the block above: a part that starts in both margins gets both shifts. Here
    // the image's y axis, (sin, cos), sets the direction, so both terms are added.
    if (e.yOffset > top) {
        const float dy = e.yOffset - top;
        // The size can reach zero or below when the part lies wholly in the margin.
        p.height -= dy;
        p.sourceTop = 0;
        p.x += std::trunc(dy * s * xScale);
        p.y += std::trunc(dy * c * yScale);
    }
    return p;
}

uint32_t Corner(uint32_t colour, uint32_t alphaByte) {
    return Colour_ToARGB(colour, alphaByte);
}

// Shared by both id forms, which differ in how they build the colours and in the threshold they
// pass. The colours must already be ARGB.
bool DrawIdPart(int id, float left, float top, float width, float height, float x, float y, float xScale,
                float yScale, float angle, float threshold, const uint32_t colours[4]) {
    const TextureRecord* r = Quad_Record(id);
    if (!r) return false;
    // The rectangle starts at 0, 0, so the part's own top-left corner sits on (x, y) and is the
    // point it turns about.
    const QuadCorners corners = Quad_Place(x, y, 0, 0, width * xScale, height * yScale, angle, threshold);
    // The part isn't clipped to the image. With a texture 128 wide, left 32 and width 16 give u
    // from 0.25 to 0.375.
    const QuadTexture uv{left * r->texelWidth, top * r->texelHeight, (left + width) * r->texelWidth,
                         (top + height) * r->texelHeight};
    return Quad_Emit(r->object, corners, uv, colours, kQuadPlainOrder, nullptr);
}

} // namespace

bool GR_Texture_DrawPart(int id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour, float alpha) {
    const uint32_t c = Colour_ToARGBWithAlpha(colour, alpha);
    const uint32_t colours[4] = {c, c, c, c};
    return DrawIdPart(id, left, top, width, height, x, y, xScale, yScale, angle, kPartThreshold, colours);
}

bool GR_Texture_DrawGeneral(int id, float left, float top, float width, float height, float x, float y,
                            float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                            uint32_t c4, float alpha) {
    const uint32_t a = Quad_AlphaTruncated(alpha);
    // One alpha byte serves the four corners; only the colour part differs between them.
    const uint32_t colours[4] = {Corner(c1, a), Corner(c2, a), Corner(c3, a), Corner(c4, a)};
    return DrawIdPart(id, left, top, width, height, x, y, xScale, yScale, angle, kGeneralThreshold, colours);
}

bool GR_Texture_DrawPartTPE(TexturePageEntry* entry, float left, float top, float width, float height,
                            float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                            float alpha) {
    const TextureRecord* page = Quad_EntryRecord(entry);
    if (!page) return false;
    EntryPart p = MoveIntoCrop(*entry, left, top, width, height, x, y, xScale, yScale, angle);
    // Must follow MoveIntoCrop, since the limit is measured from the crop's edge. With a crop
    // width of 20 and a source start of 15, a width of 10 becomes 5. The anchor stays, because
    // trimming the far edges doesn't move the top-left corner.
    if (p.sourceLeft + p.width > entry->cropWidth) p.width = entry->cropWidth - p.sourceLeft;
    if (p.sourceTop + p.height > entry->cropHeight) p.height = entry->cropHeight - p.sourceTop;
    // The negated test also catches NaN. It stops parts that begin beyond the crop as well, and
    // past this line the crop size is above zero, which the divisions below depend on. The answer
    // is true because the entry was valid and there was simply nothing to draw.
    if (!(p.width > 0) || !(p.height > 0)) return true; // wholly in the cropped-away margin
    const QuadCorners corners =
        Quad_Place(p.x, p.y, 0, 0, p.width * xScale, p.height * yScale, angle, kPartThreshold);
    // The page may hold the image scaled: source pixels per crop pixel.
    const float rx = static_cast<float>(entry->width) / entry->cropWidth;
    const float ry = static_cast<float>(entry->height) / entry->cropHeight;
    // If the page holds 32 rows for a crop height of 64, ry is 0.5: a part from row 10 with height
    // 20 reads page rows 5 to 15 below entry->y. The quad itself keeps its unreduced size.
    const float u = entry->x + rx * p.sourceLeft, v = entry->y + ry * p.sourceTop;
    const QuadTexture uv{u * page->texelWidth, v * page->texelHeight, (u + rx * p.width) * page->texelWidth,
                         (v + ry * p.height) * page->texelHeight};
    const uint32_t c = Colour_ToARGBWithAlpha(colour, alpha);
    const uint32_t colours[4] = {c, c, c, c};
    return Quad_Emit(page->object, corners, uv, colours, kQuadPartOrder, kQuadCornerIds);
}

bool GR_Texture_DrawGeneralTPE(TexturePageEntry* entry, float left, float top, float width, float height,
                               float x, float y, float xScale, float yScale, float angle, uint32_t c1,
                               uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    const TextureRecord* page = Quad_EntryRecord(entry);
    if (!page) return false;
    EntryPart p = MoveIntoCrop(*entry, left, top, width, height, x, y, xScale, yScale, angle);
    p.width = std::min(p.width, static_cast<float>(entry->cropWidth));
    p.height = std::min(p.height, static_cast<float>(entry->cropHeight));
    const QuadCorners corners =
        Quad_Place(p.x, p.y, 0, 0, p.width * xScale, p.height * yScale, angle, kGeneralThreshold);
    const float u = entry->x + p.sourceLeft, v = entry->y + p.sourceTop;
    const uint32_t a = Quad_AlphaRounded(alpha);
    uint32_t colours[4] = {Corner(c1, a), Corner(c2, a), Corner(c3, a), Corner(c4, a)};
    // The ids have to go into the colours here, because GR_Texture_DrawQuad passes none on.
    // Colours, ids and corners share the same index order.
    if (GR_Texture_GetCornerIds())
        for (int i = 0; i < 4; ++i)
            colours[i] = Quad_WithCornerId(colours[i], kQuadCornerIds[i]);
    return GR_Texture_DrawQuad(page->object, corners.x[0], corners.y[0], corners.x[1], corners.y[1],
                               corners.x[2], corners.y[2], corners.x[3], corners.y[3], u * page->texelWidth,
                               v * page->texelHeight, (u + p.width) * page->texelWidth,
                               (v + p.height) * page->texelHeight, colours[0], colours[1], colours[2],
                               colours[3]);
}
