// The current drawing colour and alpha: a packed vertex colour (ARGB, opaque black at start) whose top
// byte is always the alpha byte (255 at start). Vertices without their own colour take it.
#pragma once

#include <cstdint>

struct DrawState {
    uint32_t colour = 0xFF000000u;
    uint8_t alpha = 255;
};
DrawState& Draw_State();

// A game colour (0x00BBGGRR) with the current alpha.
void Draw_SetColour(uint32_t colour);
// Alpha 0..1 (clamped, truncated to a byte); the colour's top byte follows.
void Draw_SetAlpha(float alpha);
// The colour as a game colour with the alpha byte kept on top.
uint32_t Draw_GetColour();
float Draw_GetAlpha();
