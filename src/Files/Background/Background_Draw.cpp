// The six draws, through the entry when there is one, else through the texture id.
#include "Files/Background/Background_Class.h"
#include "Files/Graphics/Graphics_TextureDraw.h"

// The entry wins whenever there is one, for page images and run-time images alike. Without an
// entry the texture id is passed on, which is -1 as long as no texture has been made.
void CBackground::Draw(float x, float y) const {
    if (entry_)
        GR_Texture_DrawTPE(entry_, x, y);
    else
        GR_Texture_Draw(texture_, x, y);
}

void CBackground::DrawExt(float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                          float alpha) const {
    // Angles arrive in degrees and the texture calls take radians. The two zeros are the origin,
    // which keeps the top-left corner at (x, y).
    if (entry_)
        GR_Texture_DrawExtTPE(entry_, 0, 0, x, y, xScale, yScale, GR_DegreesToRadians(angle), colour, alpha);
    else
        GR_Texture_DrawExt(texture_, 0, 0, x, y, xScale, yScale, GR_DegreesToRadians(angle), colour, alpha);
}

void CBackground::DrawStretched(float x, float y, float w, float h, uint32_t colour, float alpha) const {
    // Width and height are divisors below, and both are 0 for a cleared background. A target size
    // of zero or less draws nothing, so this draw cannot mirror the image. A 64-wide background
    // stretched to 160 gets an x scale of 2.5.
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
    DrawExt(x, y, w / static_cast<float>(width), h / static_cast<float>(height), 0, colour, alpha);
}

void CBackground::DrawPart(float left, float top, float w, float h, float x, float y, float xScale, float yScale,
                           uint32_t colour, float alpha) const {
    if (entry_)
        GR_Texture_DrawPartTPE(entry_, left, top, w, h, x, y, xScale, yScale, 0, colour, alpha);
    else
        GR_Texture_DrawPart(texture_, left, top, w, h, x, y, xScale, yScale, 0, colour, alpha);
}

// The answer of the texture call is handed back unchanged from either path, so a caller learns
// whether something was drawn.
bool CBackground::DrawGeneral(float left, float top, float w, float h, float x, float y, float xScale,
                              float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                              float alpha) const {
    const float radians = GR_DegreesToRadians(angle);
    return entry_ ? GR_Texture_DrawGeneralTPE(entry_, left, top, w, h, x, y, xScale, yScale, radians, c1, c2, c3,
                                              c4, alpha)
                  : GR_Texture_DrawGeneral(texture_, left, top, w, h, x, y, xScale, yScale, radians, c1, c2, c3,
                                           c4, alpha);
}

// The area rectangle is passed on in the texture-id path alone; with an entry the tiling gets no
// area from here, and the area arguments have no effect.
void CBackground::DrawTiled(float x, float y, float xScale, float yScale, bool tileX, bool tileY, float areaLeft,
                            float areaTop, float areaWidth, float areaHeight, uint32_t colour, float alpha) const {
    if (entry_)
        GR_Texture_DrawTiledTPE(entry_, 0, 0, x, y, xScale, yScale, tileX, tileY, colour, alpha);
    else
        GR_Texture_DrawTiled(texture_, 0, 0, x, y, xScale, yScale, tileX, tileY, areaLeft, areaTop, areaWidth,
                             areaHeight, colour, alpha);
}
