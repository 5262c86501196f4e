// The shapes the drawing actions draw that the graphics layer does not offer yet: rectangles with
// one or four colours, the two-colour ellipse, the arrow and the health bar. The defaults draw them
// in the vertex batch from coloured vertices; the graphics layer's own shape operations take these
// entries over when they exist. Colours are game colours (0x00BBGGRR) with the drawing alpha.
#pragma once

#include <cstdint>

struct ActionShapes {
    void (*rectangle)(float x1, float y1, float x2, float y2, bool outline);
    // Corner colours from top-left clockwise.
    void (*rectangleColour)(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3,
                            uint32_t c4, bool outline);
    void (*ellipseColour)(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline);
    // A line with a triangular head of the size at (x2, y2), in the drawing colour.
    void (*arrow)(float x1, float y1, float x2, float y2, float size);
    // The amount 0..100 fills the box along the direction (0 right, 1 left, 2 down, 3 up), coloured
    // from the empty through the middle to the full colour.
    void (*healthbar)(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t empty,
                      uint32_t middle, uint32_t full, int direction, bool showBack, bool showBorder);
};
ActionShapes& Action_Shapes();
