/*
 * Keeps the drawing colour in one static DrawState; colour and alpha can be set in either order,
 * since each setter takes the other part from what is stored.
 */
#include "Files/Graphics/Graphics_DrawState.h"

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"

DrawState& Draw_State() {
    static DrawState state;
    return state;
}

void Draw_SetColour(uint32_t colour) {
    DrawState& d = Draw_State();
    d.colour = Colour_ToARGB(colour, d.alpha);
}

void Draw_SetAlpha(float alpha) {
    DrawState& d = Draw_State();
    d.alpha = Colour_AlphaToByte(alpha);
    d.colour = Colour_SetAlphaByte(d.colour, d.alpha);
}

uint32_t Draw_GetColour() {
    return Colour_SwapRedBlue(Draw_State().colour);
}

float Draw_GetAlpha() {
    // The byte has lost precision: an alpha of 0.5 is stored as 127 and read back as about 0.498.
    return static_cast<float>(Draw_State().alpha) / 255.0f;
}

void Draw_Clear(uint32_t colour) {
    // Without the flush, geometry batched earlier would be drawn over the cleared target.
    GraphicsFlush();
    GR_D3D_Clear(colour, 1.0f, 0, 7);
}

void Draw_ClearAlpha(uint32_t colour, float alpha) {
    Draw_Clear(Colour_SetAlphaByte(colour, Colour_AlphaToByte(alpha)));
}

void Draw_SetBlendMode(int mode) {
    GR_D3D_SetBlendMode(mode);
}

void Draw_SetColourARGB(uint32_t argb) {
    DrawState& d = Draw_State();
    d.colour = argb;
    d.alpha = static_cast<uint8_t>(argb >> 24);
}
