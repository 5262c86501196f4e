// The one look of the game's pictures: its palette, the dark outline, the light from the upper
// left, the rounded corners and the shading of every filled shape. Painters draw through these so
// that a coin, a button and a boss belong to the same game.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

// A colour of the palette, 0xRRGGBB.
namespace Palette {
inline constexpr uint32_t Outline = 0x2E2440;
inline constexpr uint32_t Ink = 0x3A3350;
inline constexpr uint32_t White = 0xFFFFFF;
inline constexpr uint32_t Cream = 0xFFF4DC;
inline constexpr uint32_t Grey = 0x8A8798;
inline constexpr uint32_t LightGrey = 0xD9D6E3;
inline constexpr uint32_t Sky = 0x6EC6F0;
inline constexpr uint32_t DeepSky = 0x3C8ED8;
inline constexpr uint32_t Grass = 0x7BC043;
inline constexpr uint32_t DarkGrass = 0x4E8F2A;
inline constexpr uint32_t Gold = 0xF7C531;
inline constexpr uint32_t Orange = 0xF39237;
inline constexpr uint32_t Red = 0xE8505B;
inline constexpr uint32_t Pink = 0xF29CB8;
inline constexpr uint32_t Purple = 0x8E6CCF;
inline constexpr uint32_t Teal = 0x3BB3A6;
inline constexpr uint32_t Brown = 0xA8734A;
inline constexpr uint32_t DarkBrown = 0x6B4A32;
inline constexpr uint32_t Stone = 0x9AA3B5;
inline constexpr uint32_t DarkStone = 0x646C80;
inline constexpr uint32_t Water = 0x3FA7E0;
inline constexpr uint32_t Lava = 0xFF6A2A;
inline constexpr uint32_t Soda = 0xB5642E;
inline constexpr uint32_t Sand = 0xEBCB8B;
inline constexpr uint32_t Night = 0x25305A;
inline constexpr uint32_t Olive = 0x8C8F3A;
} // namespace Palette

// A colour made lighter (amount > 0) or darker (amount < 0), amount in -1..1.
uint32_t Style_Tint(uint32_t colour, double amount);
void Style_SetColour(cairo_t* cr, uint32_t colour, double alpha = 1.0);

// The outline width for a shape of this size (in pixels of the picture).
double Style_OutlineWidth(double size);
// The corner radius of a plate of this size.
double Style_Radius(double width, double height);

void Style_RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Fills the current path in the game's shading: the colour lit from the top, shaded towards the
// bottom, with the dark outline; the path is consumed. The box gives the gradient's extent.
void Style_Fill(cairo_t* cr, uint32_t colour, double top, double bottom, double outline);
// Fills the current path flat (no light) with the outline.
void Style_FillFlat(cairo_t* cr, uint32_t colour, double outline, double alpha = 1.0);
// A soft white highlight in the upper left of a box.
void Style_Shine(cairo_t* cr, double x, double y, double w, double h);
// An ellipse path.
void Style_Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A pair of cartoon eyes looking along (lookX, lookY) in -1..1.
void Style_Eyes(cairo_t* cr, double cx, double cy, double size, double lookX, double lookY, bool closed = false);
// A star path with n points.
void Style_Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);

enum class Face { Text, Title };
// Selects a face (opened by its Debian path through FreeType) and size on the context.
void Style_Font(cairo_t* cr, Face face, double size);
// The width of a text in the current font.
double Style_TextWidth(cairo_t* cr, const std::string& text);
// A line of text centred on (cx, cy): filled, with an outline drawn under the fill.
void Style_Text(cairo_t* cr, const std::string& text, double cx, double cy, uint32_t fill, uint32_t outline,
                double outlineWidth);
// Left-aligned at (x, baseline y).
void Style_TextAt(cairo_t* cr, const std::string& text, double x, double y, uint32_t fill, uint32_t outline,
                  double outlineWidth);

// A small deterministic random source, seeded by an asset's name (never by time).
class Random {
public:
    explicit Random(const std::string& seed, uint64_t salt = 0);
    uint64_t Next();
    double Real(double low, double high); // in [low, high)
    int Int(int low, int high);           // in [low, high]

private:
    uint64_t state_;
};

inline constexpr double kPi = 3.14159265358979323846;
