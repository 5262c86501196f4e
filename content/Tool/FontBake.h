// Renders a font's characters with FreeType (the face opened by its Debian path) into one sheet:
// every glyph's rectangle spans the whole line height, so glyphs need no vertical offset.
#pragma once

#include <cstdint>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Tool/Image.h"
#include "Tool/Model.h"

struct BakedFont {
    Image sheet;                 // white, coverage in alpha
    std::vector<GlyphDef> glyphs; // ascending, rectangles relative to the sheet
    int lineHeight = 0;
    int ascent = 0;              // the baseline's row inside a glyph rectangle
};

BakedFont Font_Bake(const FontAsset& font);
