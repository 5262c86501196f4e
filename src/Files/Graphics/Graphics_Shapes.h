// The plain 2D shapes in the drawing colour at the drawing depth, untextured, through the vertex
// batcher: a one-pixel line, a filled triangle and an ellipse (outline or filled) inscribed in a box.
#pragma once

void Draw_Line(float x1, float y1, float x2, float y2);
void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3);
// Outlined with `outline`, else filled; drawn with 24 segments.
void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);
