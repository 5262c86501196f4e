/*
 * Renders a run of characters with FreeType and packs them into rows on one alpha image, recording
 * a rectangle for each. The first four rectangles are fixed and the rest flow on from them, left
 * to right and then down. Each character is loaded, measured and drawn before the next, because
 * FreeType keeps only one loaded glyph per face. A failed step ends the program through Fail.
 */
#include "FontSheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPixelSize = 11;
constexpr int kCellHeight = 13;
constexpr int kRowPitch = 16;
constexpr int kTop = 2;
constexpr int kGap = 2;
// The sheet's right column stays empty: the space's rectangle starts there.
constexpr int kRight = FontSheet::kWidth - 1;
// The first rows are fixed: the space at the empty right column, then '!', '"' and '#'.
constexpr std::array<uint8_t, 4> kFixed[] = {{255, 2, 7, 13}, {7, 2, 7, 13}, {16, 2, 7, 13}, {24, 2, 12, 13}};

[[noreturn]] void Fail(const char* what, const char* path) {
    std::fprintf(stderr, "tarn_make_builtin_images: %s %s\n", what, path);
    std::exit(1);
}

// The glyph's coverage drawn into its cell, centred on the cell's width, on the baseline.
void Draw(FontSheet& sheet, FT_Face face, int ascender, const std::array<uint8_t, 4>& cell) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Advances are in 64ths of a pixel, rounded up: 450 becomes 8.
    const int advance = static_cast<int>((slot->advance.x + 63) >> 6);
    const int left = cell[0] + (cell[2] - advance) / 2 + slot->bitmap_left;
    // The cell's top plus the ascender is the baseline, and bitmap_top counts upwards from it.
    const int top = cell[1] + ascender - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = left + static_cast<int>(column), y = top + static_cast<int>(row);
            // Clipping to the cell keeps a wide or tall glyph out of its neighbours.
            if (x < cell[0] || x >= cell[0] + cell[2] || y < cell[1] || y >= cell[1] + cell[3]) continue;
            sheet.alpha[static_cast<size_t>(y) * FontSheet::kWidth + x] =
                bitmap.buffer[static_cast<size_t>(row) * bitmap.pitch + column];
        }
    }
}

} // namespace

FontSheet MakeFontSheet(const char* facePath) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) Fail("cannot start FreeType for", facePath);
    if (FT_New_Face(library, facePath, 0, &face) != 0) Fail("cannot open the face", facePath);
    if (FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) Fail("cannot size the face", facePath);
    const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);

    FontSheet sheet;
    sheet.alpha.assign(static_cast<size_t>(FontSheet::kWidth) * FontSheet::kHeight, 0);
    // Continues after '#': 24 + 12 + 2 puts the next cell at 38.
    int x = kFixed[3][0] + kFixed[3][2] + kGap, y = kTop;
    for (int i = 0; i < FontSheet::kCount; ++i) {
        const FT_ULong code = static_cast<FT_ULong>(FontSheet::kFirst + i);
        // A character the face lacks is no error here: it loads the face's missing-glyph picture.
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) Fail("cannot render a character of", facePath);
        std::array<uint8_t, 4> cell;
        if (i < static_cast<int>(std::size(kFixed))) {
            cell = kFixed[i];
        } else {
            // Two pixels wider than the advance, so centring leaves one on either side.
            const int width = static_cast<int>((face->glyph->advance.x + 63) >> 6) + 2;
            // A cell may end at column 254 at most, which keeps column 255 empty.
            if (x + width > kRight) {
                x = kTop;
                y += kRowPitch;
            }
            // Rows start at 2, 18 and so on; the eighth, at 114, ends at 127 and is the last that
            // fits.
            if (y + kCellHeight > FontSheet::kHeight) Fail("the characters do not fit the sheet with", facePath);
            cell = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(width), kCellHeight};
            x += width + kGap;
        }
        if (i > 0) Draw(sheet, face, ascender, cell); // the space stays empty
        // Added in character order, so a rectangle's index is its code less kFirst.
        sheet.glyphs.push_back(cell);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return sheet;
}
