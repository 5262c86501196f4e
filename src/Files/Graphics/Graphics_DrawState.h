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

// Flush the batch, then clear every bound target: colour (blue in the high byte of the low 24 bits,
// alpha on top), depth 1, stencil 0.
void Draw_Clear(uint32_t colour);
// The game colour with the alpha (0..1, clamped) as its top byte.
void Draw_ClearAlpha(uint32_t colour, float alpha);
// Blend modes 1 add, 2 max, 3 subtract; anything else normal.
void Draw_SetBlendMode(int mode);
// Sets the colour as a vertex colour (ARGB) with its top byte as the alpha ("@@DrawColour").
void Draw_SetColourARGB(uint32_t argb);
