// A line drawn from a font record of the built file (glyph rectangles on the font's page entry, each
// placed at the pen plus its offset) is exactly FreeType's own rendering of the line.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "ContentFixture.h"
#include "Tool/Png.h"
#include "support/AssetRecords.h"

namespace {
// Room for the line: its advances and a margin on both sides for glyphs that reach past the pen.
int LineWidth(const FontRecord& font, const std::u16string& text) {
    int width = 40;
    for (const char16_t c : text)
        for (const GlyphRecord& g : font.glyphs)
            if (g.character == c) width += g.shift;
    return width;
}

// Coverage of a line laid out from the record.
std::vector<uint8_t> LineFromRecord(const FontRecord& font, const Image& page, const PageEntryRecord& entry,
                                    const std::u16string& text, int width) {
    std::vector<uint8_t> line(static_cast<size_t>(width) * font.glyphs[0].height, 0);
    int pen = 10;
    for (const char16_t c : text) {
        const auto g = std::find_if(font.glyphs.begin(), font.glyphs.end(), [c](const GlyphRecord& r) { return r.character == c; });
        if (g == font.glyphs.end()) throw std::runtime_error("no glyph");
        for (int y = 0; y < g->height; ++y)
            for (int x = 0; x < g->width; ++x) {
                uint8_t& out = line.at(static_cast<size_t>(y) * width + pen + g->offset + x);
                out = std::max(out, page.At(entry.x + g->x + x, entry.y + g->y + y)[3]);
            }
        pen += g->shift;
    }
    return line;
}

// The same line straight from FreeType: each glyph's bitmap at the pen, its top at the baseline.
std::vector<uint8_t> LineFromFreeType(const char* path, int size, int height, int ascent, const std::u16string& text,
                                      int width) {
    FT_Library library;
    FT_Face face;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, path, 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    std::vector<uint8_t> line(static_cast<size_t>(width) * height, 0);
    int pen = 10;
    for (const char16_t c : text) {
        FT_Load_Char(face, c, FT_LOAD_RENDER);
        const FT_GlyphSlot g = face->glyph;
        for (unsigned y = 0; y < g->bitmap.rows; ++y)
            for (unsigned x = 0; x < g->bitmap.width; ++x) {
                uint8_t& out = line.at(static_cast<size_t>(ascent - g->bitmap_top + static_cast<int>(y)) * width + pen +
                                       g->bitmap_left + static_cast<int>(x));
                out = std::max(out, g->bitmap.buffer[y * g->bitmap.pitch + x]);
            }
        pen += static_cast<int>((g->advance.x + 32) >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return line;
}
} // namespace

TEST(Fonts, ALineDrawnFromTheRecordIsFreeTypesRendering) {
    content_test::BuiltForm built;
    const std::vector<FontRecord> fonts = ReadFonts(built.form);
    const std::vector<std::vector<uint8_t>> pages = ReadPages(built.form);
    const Game& game = content_test::Model();
    const std::u16string text = u"Opções: Próximo, Parabéns! Estágio Bônus — Fim de Jogo";
    for (const FontAsset& asset : game.fonts) {
        SCOPED_TRACE(asset.name);
        const FontRecord& font = fonts[asset.index];
        const PageEntryRecord entry = ReadPageEntry(built.form, font.entry);
        const Image page = Png_Decode(pages[entry.page]);
        std::u16string drawn;
        for (const char16_t c : text)
            if (c < 256) drawn += c; // the font holds Latin-1 only
        const int height = font.glyphs[0].height;
        // The baseline's row: the line box holds the tallest glyph, so take it from the face's
        // highest glyph top, as the tool does.
        FT_Library library;
        FT_Face face;
        FT_Init_FreeType(&library);
        FT_New_Face(library, asset.face.c_str(), 0, &face);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(asset.size));
        int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        for (int c = asset.first; c <= asset.last; ++c) {
            if (c >= 0x7F && c < 0xA0) continue;
            FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER);
            ascent = std::max(ascent, face->glyph->bitmap_top);
        }
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        const int width = LineWidth(font, drawn);
        EXPECT_EQ(LineFromRecord(font, page, entry, drawn, width),
                  LineFromFreeType(asset.face.c_str(), asset.size, height, ascent, drawn, width));
    }
}
