/*
 * Renders a range of characters with FreeType, then lays them out on shelves of one fixed-width
 * sheet. Placement waits until all glyphs are rendered, because the shared rectangle height
 * depends on the highest and the lowest of them. The rendered bitmaps and the glyph records keep
 * the same order, and the last pass relies on that to copy each coverage into its rectangle.
 */
#include "Tool/FontBake.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {
struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FreeType(const std::string& path, int size) {
        if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType cannot start");
        if (FT_New_Face(library, path.c_str(), 0, &face)) throw std::runtime_error("cannot open the face " + path);
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size))) throw std::runtime_error("bad size for " + path);
    }
    ~FreeType() {
        // The face belongs to the library, so it goes first.
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    FreeType(const FreeType&) = delete;
    FreeType& operator=(const FreeType&) = delete;
};

// A copy of what FreeType keeps in the face's single glyph slot, which the next load overwrites.
// The coverage rows are packed, `width` bytes each.
struct Rendered {
    int character, left, top, advance;
    int width, rows;
    std::vector<uint8_t> coverage;
};

constexpr int kSheetWidth = 1024;
constexpr int kGap = 2;
} // namespace

BakedFont Font_Bake(const FontAsset& font) {
    FreeType ft(font.face, font.size);
    std::vector<Rendered> rendered;
    int ascent = 0, descent = 0;
    for (int c = font.first; c <= font.last; ++c) {
        if (c >= 0x7F && c < 0xA0) continue; // control codes have no glyph
        if (FT_Load_Char(ft.face, static_cast<FT_ULong>(c), FT_LOAD_RENDER))
            throw std::runtime_error(font.name + ": the face has no glyph for " + std::to_string(c));
        const FT_GlyphSlot g = ft.face->glyph;
        // The advance is in 64ths of a pixel and is rounded to the nearest: 680 gives 712 >> 6 =
        // 11.
        Rendered r{c, g->bitmap_left, g->bitmap_top, static_cast<int>((g->advance.x + 32) >> 6),
                   static_cast<int>(g->bitmap.width), static_cast<int>(g->bitmap.rows), {}};
        // Rows in the bitmap lie `pitch` bytes apart, which can be more than the width, so they
        // are copied one by one.
        for (int y = 0; y < r.rows; ++y)
            r.coverage.insert(r.coverage.end(), g->bitmap.buffer + y * g->bitmap.pitch,
                              g->bitmap.buffer + y * g->bitmap.pitch + r.width);
        ascent = std::max(ascent, r.top);
        // Rows below the baseline: 12 rows with a top of 9 leave 3.
        descent = std::max(descent, r.rows - r.top);
        rendered.push_back(std::move(r));
    }
    // The line box holds every glyph, at least the face's own line.
    ascent = std::max<int>(ascent, static_cast<int>((ft.face->size->metrics.ascender + 63) >> 6));
    // FreeType's descender is negative below the baseline; it is negated and rounded up, so -200
    // gives 263 >> 6 = 4.
    descent = std::max<int>(descent, static_cast<int>((-ft.face->size->metrics.descender + 63) >> 6));
    BakedFont baked;
    baked.lineHeight = ascent + descent;
    baked.ascent = ascent;
    // A limit of 0 means that no limit is set.
    if (font.lineHeight && baked.lineHeight > font.lineHeight)
        throw std::runtime_error(font.name + ": lines of " + std::to_string(baked.lineHeight) +
                                 " pixels exceed the " + std::to_string(font.lineHeight) + " allowed");
    // Shelves of line-high rectangles.
    int x = 0, y = 0;
    for (Rendered& r : rendered) {
        // A glyph without pixels, such as the space, still gets a rectangle one pixel wide.
        const int w = std::max(1, r.width);
        // At x = 1000 a glyph 30 wide would end at 1030, so it starts a new shelf; with lines of
        // 20 pixels that shelf is 22 rows lower.
        if (x + w > kSheetWidth) x = 0, y += baked.lineHeight + kGap;
        GlyphDef glyph;
        glyph.character = static_cast<uint16_t>(r.character);
        glyph.x = static_cast<int16_t>(x), glyph.y = static_cast<int16_t>(y);
        glyph.width = static_cast<int16_t>(w), glyph.height = static_cast<int16_t>(baked.lineHeight);
        glyph.shift = static_cast<int16_t>(r.advance), glyph.offset = static_cast<int16_t>(r.left);
        baked.glyphs.push_back(glyph);
        x += w + kGap;
    }
    // `y` is the top of the last shelf, so one more line height closes the sheet.
    baked.sheet = Image(kSheetWidth, y + baked.lineHeight);
    for (size_t i = 0; i < baked.sheet.rgba.size(); i += 4) // clear pixels are white, so filtering adds no dark rim
        baked.sheet.rgba[i] = baked.sheet.rgba[i + 1] = baked.sheet.rgba[i + 2] = 255;
    for (size_t i = 0; i < rendered.size(); ++i) {
        const Rendered& r = rendered[i];
        const GlyphDef& g = baked.glyphs[i];
        for (int row = 0; row < r.rows; ++row)
            for (int col = 0; col < r.width; ++col) {
                // `g.y + ascent` is the baseline's row. With a shelf at 22, an ascent of 15 and a
                // top of 9, the first row lands on 28.
                uint8_t* p = baked.sheet.At(g.x + col, g.y + ascent - r.top + row);
                p[0] = p[1] = p[2] = 255;
                p[3] = r.coverage[static_cast<size_t>(row) * r.width + col];
            }
    }
    return baked;
}
