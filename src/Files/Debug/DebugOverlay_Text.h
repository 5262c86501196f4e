// The debug font's text routines and rectangles, which the overlay and the other debug panels draw
// with, in window pixels between DebugOverlayBeginDraw and DebugOverlayEndDraw. The font is the
// built-in sheet (image 15) with its glyph table for the characters 32 to 136.
#pragma once

#include <cstdint>

struct TextureObject;

// The debug vertex format (24); the colour is the device's 0xAARRGGBB, as the overlay's colours are.
struct DebugVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
inline constexpr int kDebugVertexFormat = 24;

// The font sheet's texture (made by DebugOverlayInit) and the published line height: the height of
// the glyph of '@' plus 2.
TextureObject*& DebugFont_Texture();
int DebugFont_LineHeight();
void DebugFont_PublishLineHeight();

// At most maxChars characters of the text from the pen at the integer part of x, the line's top at
// the integer part of y: a tab moves the pen to the next multiple of 64 (a pen on one stays), the
// space only advances, characters outside 32 to 136 neither draw nor move. Returns the width drawn.
float DrawDebugText(float x, float y, float scaleX, float scaleY, uint32_t colour, const char* text,
                    int maxChars);
// The formatting forms take our own formats only (game text goes in as a "%s" argument) and format
// into 2,048 characters.
float DrawDebugTextF(float x, float y, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The text at the four diagonal neighbours in the outline colour, then at (x, y); the width + 2.
float DrawDebugTextOutlined(float x, float y, uint32_t outlineColour, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Centred over a width from 0.
float DrawDebugTextCentred(float y, float width, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The sum of the glyph widths of at most maxChars characters (0 for those without a glyph).
float DebugTextWidth(const char* text, int maxChars);
// A filled rectangle as a four-vertex triangle strip.
void DrawDebugRect(float x, float y, float width, float height, uint32_t colour);
