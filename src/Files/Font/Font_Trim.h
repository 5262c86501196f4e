// The rows a straight glyph quad leaves out at the top and the bottom of its box where clear texels
// leave no mark (see GR_D3D_ClearTexelsLeaveNoMark): the quad keeps its place and texture
// coordinates for the rows it draws, so what it draws is what the whole box draws.
#pragma once

#include <cstdint>

struct GlyphTrim {
    int16_t top = 0, bottom = 0;
};

// Texels read from a page: ARGB, `width` to a row, the first at (left, top) on the page.
struct PageTexels {
    const uint32_t* texels;
    int left, top, width, height;
};

// The trim of the glyph box of w x h texels at (x, y) on the page. A fragment left out samples
// bilinearly half a texel about its place: from the row beyond the box's edge to the row past the
// last left out. So the trim is as deep as the clear rows from the row beyond the edge, less two
// (that row and a kept margin row), and leaves one row of the box at least. Every row is judged
// over the box's columns and one beside each; a box without that ring in the texels read (at the
// page's edge, where the addressing mode would decide what lies beyond) keeps its whole box.
GlyphTrim Font_TrimOfBox(const PageTexels& page, int x, int y, int w, int h);
