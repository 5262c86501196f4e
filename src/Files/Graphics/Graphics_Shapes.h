// The flat shapes: points, lines, wide lines, triangles, rectangles, ellipses and circles, rounded
// rectangles, arrows, bevelled buttons and health bars, written straight into the vertex batch on the
// white texture at the drawing depth. Colours are game colours (0x00BBGGRR) that take the drawing
// alpha; the plain forms draw in the drawing colour. Shapes add the one-pixel offset of the 2D
// projection where each says so, so a filled rectangle covers x1..x2 and y1..y2 inclusive.
#pragma once

#include <cstdint>

// Added to shape coordinates: the 2D projection's half-pixel shift is installed with it at 1.0.
inline constexpr float kShapeOffset = 1.0f;

void Draw_Point(float x, float y);
void Draw_PointColour(float x, float y, uint32_t colour);
void Draw_Line(float x1, float y1, float x2, float y2);
void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2);
// Nothing for a line of length 0.
void Draw_LineWidth(float x1, float y1, float x2, float y2, float width);
void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1,
                          uint32_t colour2);
void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                         uint32_t colour2, uint32_t colour3, bool outline);
// Corners in either order. The outline also lights its four corner pixels.
void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline);
// Colours top-left, top-right, bottom-right, bottom-left; whole far edges are nudged by 0.01.
void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                          uint32_t colour3, uint32_t colour4, bool outline);

// The circle tables: p clamped to 4..64, then rounded down to a multiple of 4 segments.
void Draw_SetCirclePrecision(int precision);
// 24 segments (engine start).
void Draw_InitCircleTable();
int Draw_CirclePrecision();

// Inside the box; colours already vertex colours (ARGB).
void Draw_EllipseGeneral(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge,
                         bool outline);
void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);
void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline);
void Draw_Circle(float x, float y, float radius, bool outline);
void Draw_CircleColour(float x, float y, float radius, uint32_t centre, uint32_t edge, bool outline);

// Corner sizes clamped to the box; colours already vertex colours (ARGB).
void Draw_RoundRectGeneral(float x1, float y1, float x2, float y2, float w, float h, uint32_t centre,
                           uint32_t edge, bool outline);
void Draw_RoundRect(float x1, float y1, float x2, float y2, float w, float h, bool outline);
void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float w, float h, uint32_t centre,
                          uint32_t edge, bool outline);

// A line with a filled head of `size` (at most the length) at (x2, y2); nothing for length 0.
void Draw_Arrow(float x1, float y1, float x2, float y2, float size);
void Draw_Button(float x1, float y1, float x2, float y2, bool up);
// amount 0..100; direction 0 right, 1 left, 2 down, 3 up (others: right).
void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                    uint32_t midColour, uint32_t maxColour, int direction, bool showBack, bool showBorder);
