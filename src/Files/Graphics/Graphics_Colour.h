// The program's one set of colour conversions. A game colour is 0x00BBGGRR (red in the low byte;
// bits 24-31 are not part of it); a vertex colour is the device's 0xAARRGGBB (bytes blue, green,
// red, alpha in memory). Alpha travels apart as a real 0..1 or, once converted, a byte. Every
// conversion of a game real is defined for NaN and the infinities.
#pragma once

#include <array>
#include <cstdint>

constexpr uint32_t Colour_MakeRGB(int red, int green, int blue) {
    return (static_cast<uint32_t>(blue) & 0xFF) << 16 | (static_cast<uint32_t>(green) & 0xFF) << 8 |
           (static_cast<uint32_t>(red) & 0xFF);
}

// alpha << 24 | red << 16 | green << 8 | blue: the game colour's red and blue change places.
constexpr uint32_t Colour_ToARGB(uint32_t colour, uint32_t alphaByte) {
    return (alphaByte & 0xFF) << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
// The same swap with the top byte kept: a colour whose alpha sits on top, either way round.
constexpr uint32_t Colour_SwapRedBlue(uint32_t colour) {
    return Colour_ToARGB(colour, colour >> 24);
}
constexpr uint32_t Colour_SetAlphaByte(uint32_t argb, uint32_t alphaByte) {
    return (alphaByte & 0xFF) << 24 | (argb & 0xFFFFFF);
}

// 255 above 1, 0 below 0 (and for NaN), else alpha × 255 truncated.
uint8_t Colour_AlphaToByte(float alpha);
// Colour_ToARGB with alpha × 255 truncated, 256 or more giving 255 and a negative value (or NaN) 0.
uint32_t Colour_ToARGBWithAlpha(uint32_t colour, float alpha);

// Per 8-bit channel (bits 0-7, 8-15, 16-23; the top byte is 0), the two colours mixed and rounded
// to the nearest integer, ties to even, kept to 8 bits (amounts outside 0..1 wrap within the byte):
// c2 × amount + c1 × (1 − amount) in double precision from the single-precision amount.
uint32_t Colour_Merge(uint32_t c1, uint32_t c2, float amount);
// a × (1 − t) + b × t in double precision.
uint32_t Colour_MergeRounded(uint32_t a, uint32_t b, double t);
// a × (1 − t) + b × t with 1 − t in single precision.
uint32_t Colour_Blend(uint32_t a, uint32_t b, float t);

// Three bytes: hue, saturation, value (hue 255 stands for 360 degrees), or blue, green, red.
using ColourTriple = std::array<uint8_t, 3>;

// rgb is 0xRRGGBB (red in bits 16-23); writes hue, saturation, value.
ColourTriple& Colour_RGBToHSV(ColourTriple& out, uint32_t rgb);
// Writes blue, green, red.
ColourTriple& Colour_HSVToRGB(ColourTriple& out, const ColourTriple& hsv);
ColourTriple Colour_GetHSV(uint32_t colour);
uint32_t Colour_MakeHSV(const ColourTriple& hsv);
void Colour_PackHSV(ColourTriple& out, uint8_t hue, uint8_t saturation, uint8_t value);
void Colour_PackHSVReverse(ColourTriple& out, uint8_t hue, uint8_t saturation, uint8_t value);
constexpr uint32_t Colour_BytesToInt(uint8_t b0, uint8_t b1, uint8_t b2) {
    return uint32_t{b0} << 16 | uint32_t{b1} << 8 | b2;
}
