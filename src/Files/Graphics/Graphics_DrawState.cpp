#include "Files/Graphics/Graphics_DrawState.h"

#include "Files/Graphics/Graphics_Colour.h"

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
    return static_cast<float>(Draw_State().alpha) / 255.0f;
}
