// Run-time fonts of DejaVu Sans 16 through Font_Add: metrics as FreeType gives them, the range
// recorded, text on screen as FreeType renders it, small caches drawing what large ones draw,
// monochrome rendering, the page size, and files that do not load.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <set>

#include "Builder/GameDataBuilder.h"
#include "Files/Font/Font_FreeType.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "support/GameFolders.h"
#include "support/LoadedGame.h"
#include "support/OffscreenDevice.h"
#include "support/RunnerDevice.h"

namespace {

using tarn::test::GameFolders;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kSize = 16;
constexpr int kWidth = 160, kHeight = 48;

// FreeType's metrics are in 64ths of a pixel; this rounds up to whole pixels. 64 gives 1 and 65
// gives 2, and the arithmetic shift rounds negatives upward too: -65 gives -1.
int Ceil(long v) {
    return static_cast<int>((v + 63) >> 6);
}

// The same face opened by the test itself, sized as the runner sizes it.
class Oracle {
public:
    Oracle() {
        EXPECT_EQ(FT_Init_FreeType(&library_), 0);
        EXPECT_EQ(FT_New_Face(library_, kDejaVu, 0, &face_), 0);
        // 16 points at 96 dpi make 16 * 96 / 72, about 21.3 pixels to the em, so expect glyphs
        // larger than kSize suggests. The size argument is in 64ths of a point.
        EXPECT_EQ(FT_Set_Char_Size(face_, 0, kSize * 64, 96, 96), 0);
    }
    // The face goes first, because closing the library also destroys the faces it still holds.
    ~Oracle() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FT_Face Face() const { return face_; }
    FT_Library Library() const { return library_; }
    // The reference points into the face's single glyph slot, so the next call, or Line,
    // overwrites what it shows. Read the values before loading another glyph.
    const FT_Glyph_Metrics& Metrics(uint32_t c) {
        FT_Load_Glyph(face_, FT_Get_Char_Index(face_, c), FT_LOAD_DEFAULT);
        return face_->glyph->metrics;
    }
    // The text's coverage as the runner lays it out: each bitmap at the pen plus the rounded-up
    // bearing, its top row ceil(ascender - bearing) below the line's top, clipped to the glyph's box.
    std::vector<int> Line(const char* text, int x, int y) {
        // Row by row, one value per pixel of the device, so index i matches pixel i of Drawn.
        // Glyphs are not clipped to this frame: the text and its position must fit.
        std::vector<int> coverage(kWidth * kHeight, 0);
        const long ascender = face_->size->metrics.ascender;
        for (; *text; ++text) {
            FT_Load_Glyph(face_, FT_Get_Char_Index(face_, static_cast<unsigned char>(*text)), FT_LOAD_RENDER);
            const FT_GlyphSlot g = face_->glyph;
            // The glyph's box runs from the line's top to the ink's bottom. With an ascender of
            // 1280, a bearing of 960 and a height of 1024, the ink starts at row 320 / 64 = 5 and
            // the box is 1344 / 64 = 21 rows high, so 16 bitmap rows fit. The loops cut off bitmap
            // rows and columns beyond the box.
            const int w = Ceil(g->metrics.width), h = Ceil(g->metrics.height + ascender - g->metrics.horiBearingY);
            const int top = Ceil(ascender - g->metrics.horiBearingY);
            const int left = x + Ceil(g->metrics.horiBearingX);
            for (int row = 0; row < static_cast<int>(g->bitmap.rows) && top + row < h; ++row)
                for (int column = 0; column < static_cast<int>(g->bitmap.width) && column < w; ++column)
                    coverage[(y + top + row) * kWidth + left + column] = g->bitmap.buffer[row * g->bitmap.pitch + column];
            x += Ceil(g->metrics.horiAdvance);
        }
        return coverage;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

class RunTimeFonts : public ::testing::Test {
protected:
    RunTimeFonts() : device(kWidth, kHeight), game(GameDataBuilder().Header({}).Build()) {
        EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
        if (!std::filesystem::exists(kDejaVu))
            ADD_FAILURE() << kDejaVu << " is missing: install fonts-dejavu-core (scripts/deps)";
        std::filesystem::copy_file(kDejaVu, folders.program.File("DejaVuSans.ttf"));
        Text_ResetState();
    }
    // This body runs before the members are destroyed, so the fonts and the default font are freed
    // while the device still exists. The page size and the antialiasing flag outlive a test, so
    // they go back to 1024 and true for the next one.
    ~RunTimeFonts() override {
        Font_Reset();
        Text_FreeDefaultFont();
        F_FontSetDynamicTextureSize(1024);
        Font_SetAddAntialias(true);
    }
    static int Add() { return Font_Add("DejaVuSans.ttf", kSize, false, false, 32, 128); }
    // The screen's red channel after drawing the text white on black at (x, y).
    std::vector<int> Drawn(int font, const char* text, int x, int y) {
        // White text on black makes the red channel equal the glyph coverage, which is what Line
        // returns. The flush sends the batched drawing to the device before the pixels are read.
        device.Clear(0xFF000000);
        Text_SetFont(font);
        Draw_SetColour(0xFFFFFF);
        Text_Draw(static_cast<float>(x), static_cast<float>(y), text, -1, -1);
        GraphicsFlush();
        std::vector<int> red;
        for (const uint32_t pixel : device.Read(0, 0, kWidth, kHeight))
            red.push_back(static_cast<int>((pixel >> 16) & 0xFF));
        return red;
    }
    static const uint32_t* CacheTexels(const CFontCV& font) { return GR_Texture_Get(font.GetTextureId())->pixels; }

    RunnerDevice device;
    LoadedGame game;
    GameFolders folders; // after the game, whose start forgets the folders
    Oracle oracle;
};

TEST_F(RunTimeFonts, MetricsAreFreeTypesUnderTheRoundingUpRule) {
    ASSERT_TRUE(device.Ok());
    CFontCV& font = *Font_Get(Add());
    EXPECT_STREQ(font.GetName(), "DejaVuSans.ttf");
    EXPECT_EQ(font.GetSize(), kSize);
    EXPECT_EQ(font.GetAntialias(), 3);
    FT_UInt index = 0;
    int count = 0;
    // FreeType reports the end of the character map by setting index to 0, so the loop tests index
    // and not c.
    for (FT_ULong c = FT_Get_First_Char(oracle.Face(), &index); index; c = FT_Get_Next_Char(oracle.Face(), c, &index))
        ++count;
    EXPECT_EQ(font.GlyphCount(), count + 1) << "every character of the map, and the space first";
    EXPECT_EQ(font.GetLineHeight(), Ceil(oracle.Face()->size->metrics.height));
    const long ascender = oracle.Face()->size->metrics.ascender;
    // 0xE9 and 0x20AC lie beyond the last character 128 that Add asks for, so they also show that
    // the glyphs are not limited to that range.
    for (const uint32_t c : {uint32_t{'A'}, uint32_t{'g'}, uint32_t{'W'}, uint32_t{'.'}, 0xE9u, 0x20ACu}) {
        SCOPED_TRACE(c);
        const FontGlyph* glyph = font.FindGlyph(static_cast<int>(c));
        ASSERT_NE(glyph, nullptr);
        const FT_Glyph_Metrics& m = oracle.Metrics(c);
        EXPECT_EQ(glyph->w, Ceil(m.width));
        EXPECT_EQ(glyph->h, Ceil(m.height + ascender - m.horiBearingY));
        EXPECT_EQ(glyph->shift, Ceil(m.horiAdvance));
        EXPECT_EQ(glyph->offset, Ceil(m.horiBearingX));
    }
    const FontGlyph* space = font.FindGlyph(' ');
    EXPECT_EQ(space->x, 0) << "never cached";
    EXPECT_EQ(space->shift, Ceil(oracle.Metrics(' ').horiAdvance));
    EXPECT_EQ(font.GetTexture(), font.GetTextureId()) << "the cache's id, no entry";
}

TEST_F(RunTimeFonts, TheRangeIsRecordedOnly) {
    // The bounds asked for are clamped to 0 and 255 and stored; they do not choose which glyphs
    // the font has.
    CFontCV& font = *Font_Get(Font_Add("DejaVuSans.ttf", kSize, true, true, -5, 1000));
    EXPECT_EQ(font.GetFirst(), 0);
    EXPECT_EQ(font.GetLast(), 255);
    EXPECT_TRUE(font.GetBold());
    EXPECT_NE(font.FindGlyph(0x20AC), nullptr) << "characters outside the range are there";
    // A font that holds a box answers a missing character with the box, so a non-null result alone
    // would not prove that this character is present.
    EXPECT_EQ(font.FindGlyph(0x20AC)->character, 0x20AC);
}

TEST_F(RunTimeFonts, TextOnScreenIsFreeTypesRendering) {
    ASSERT_TRUE(device.Ok());
    const std::vector<int> drawn = Drawn(Add(), "Hag, jolt!", 6, 8);
    const std::vector<int> expected = oracle.Line("Hag, jolt!", 6, 8);
    int worst = 0, lit = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        worst = std::max(worst, std::abs(drawn[i] - expected[i]));
        lit += expected[i] > 128;
    }
    // Two levels in 255 leave room for rounding in the blend. The count of lit pixels guards
    // against an expected image that is blank, which a blank screen would match.
    EXPECT_LE(worst, 2);
    EXPECT_GT(lit, 100);
}

TEST_F(RunTimeFonts, ASmallCacheDrawsWhatALargeOneDraws) {
    ASSERT_TRUE(device.Ok());
    const char* text = "abcdefgh";
    const std::vector<int> large = Drawn(Add(), text, 4, 8);
    // The new page size reaches only fonts added from here on, so the large font keeps its 1024
    // page.
    F_FontSetDynamicTextureSize(64);
    const int small = Add();
    const GlyphCache* cache = Font_Get(small)->Cache();
    ASSERT_NE(cache, nullptr);
    ASSERT_GE(cache->CellCount(), 1);
    // Eight distinct letters and fewer than eight cells force a cell to be reused within one
    // string. Text already queued from that cell must still come out with its first glyph.
    ASSERT_LT(cache->CellCount(), 8) << "more distinct characters than cells in one frame";
    EXPECT_EQ(Drawn(small, text, 4, 8), large);
    EXPECT_EQ(Drawn(small, text, 4, 8), large) << "and again, every cell reused";
}

TEST_F(RunTimeFonts, WithoutAntialiasingGlyphsAreMonochrome) {
    ASSERT_TRUE(device.Ok());
    // Collects the distinct alpha values in the cell that holds 'a'. The glyph is looked up before
    // its x and y are used, as those give its place on the cache page. The row step of 1024 is the
    // default page width, so this works only for fonts added at that size.
    const auto alphas = [](const CFontCV& font) {
        std::set<int> seen;
        const GlyphCache& cache = *font.Cache();
        const FontGlyph* a = const_cast<CFontCV&>(font).FindGlyph('a');
        const uint32_t* texels = CacheTexels(font);
        for (int y = a->y; y < a->y + cache.CellHeight(); ++y)
            for (int x = a->x; x < a->x + cache.CellWidth(); ++x)
                seen.insert(static_cast<int>(texels[y * 1024 + x] >> 24));
        return seen;
    };
    const std::set<int> grey = alphas(*Font_Get(Add()));
    Font_SetAddAntialias(false);
    CFontCV& mono = *Font_Get(Add());
    EXPECT_EQ(mono.GetAntialias(), 0);
    EXPECT_EQ(alphas(mono), (std::set<int>{0, 255}));
    EXPECT_GT(grey.size(), 2u);
}

// A straight line leaves out the clear rows atop its glyphs where clear texels leave no mark. With the
// alpha test on (which drops every fragment of alpha 0 by itself) the glyphs keep their whole boxes:
// each frame must be the same to the bit, at whole, fractional and half-pixel places and at scales
// (mirrored ones too), in both blends that keep the trim, from a large cache and from one so small
// that the line reuses its cells. The point-sampled cases put pixel centres on texel edges, where a
// trim could pick the other texel: there the boxes stay whole.
TEST_F(RunTimeFonts, GlyphsWithoutTheirClearRowsDrawWhatTheirWholeBoxesDraw) {
    ASSERT_TRUE(device.Ok());
    struct Case {
        float x, y, xScale, yScale;
        int blend;
        float alpha;
        bool linear;
    };
    // The mirrored cases start near the edge they grow away from: a line at x 150.5 with scale -1
    // runs left across the 160 pixels, and one at y 40.75 with scale -1.5 runs up.
    const Case cases[] = {
        {3, 2, 1, 1, 0, 1, true},
        {3.25f, 2.5f, 1, 1, 0, 1, true},
        {3.5f, 2.5f, 1, 1, 0, 1, true},
        {4.5f, 1.75f, 1, 1, 1, 0.6f, true},
        {2, 0.4f, 1.5f, 1.5f, 0, 1, true},
        {0.5f, 1.5f, 2, 2, 0, 1, true},
        {0.6f, 0.2f, 2, 2, 0, 0.5f, true},
        {1.3f, 3.7f, 0.75f, 1.25f, 1, 0.8f, true},
        {7.1f, 4.9f, 1.1f, 0.9f, 0, 1, true},
        {150.5f, 2.25f, -1, 1, 0, 1, true},
        {3.5f, 40.75f, 1, -1.5f, 1, 1, true},
        {3.25f, 2.5f, 1, 1, 0, 1, false},
        {0.5f, 1.5f, 2, 2, 0, 1, false},
    };
    const int large = Add();
    F_FontSetDynamicTextureSize(64);
    const int small = Add();
    // The line has 17 distinct characters, so fewer than 8 cells ensures reuse inside one draw.
    ASSERT_LT(Font_Get(small)->Cache()->CellCount(), 8);
    const auto frame = [&](int font, const Case& c, bool alphaTest) {
        device.Clear(0xFF203040);
        Text_SetFont(font);
        Draw_SetColour(0x80FFC0);
        Draw_SetAlpha(c.alpha);
        GR_D3D_SetBlendMode(c.blend);
        GR_D3D_SetInterpolation(c.linear);
        GR_D3D_SetAlphaTest(alphaTest);
        Text_DrawTransformed(c.x, c.y, "Tag, quiz; jolt_x!", -1, -1, c.xScale, c.yScale, 0);
        GraphicsFlush();
        GR_D3D_SetAlphaTest(false);
        GR_D3D_SetInterpolation(false);
        GR_D3D_SetBlendMode(0);
        Draw_SetAlpha(1);
        return device.Read(0, 0, kWidth, kHeight);
    };
    for (const int font : {large, small}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " at " << c.xScale << " x " << c.yScale
                                            << (c.linear ? ", linear" : ", point")
                                            << (font == small ? ", small cache" : ""));
            const std::vector<uint32_t> trimmed = frame(font, c, false), whole = frame(font, c, true);
            size_t differing = 0;
            for (size_t i = 0; i < trimmed.size(); ++i)
                differing += trimmed[i] != whole[i];
            EXPECT_EQ(differing, 0u);
            // Two blank frames would agree as well, so the result must also differ from the clear
            // colour.
            EXPECT_NE(trimmed, std::vector<uint32_t>(trimmed.size(), 0xFF203040u)) << "something drawn";
        }
    }
    const FontGlyph* a = Font_Get(large)->FindGlyph('a');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(Font_Get(large)->Cache()->ClearRows(*a), 1) << "a lowercase glyph has rows to leave out";
}

TEST_F(RunTimeFonts, ThePageSizeCountsForFontsAddedLater) {
    ASSERT_TRUE(device.Ok());
    const int before = Add();
    F_FontSetDynamicTextureSize(2048);
    const int after = Add();
    EXPECT_EQ(GR_Texture_Get(Font_Get(before)->GetTextureId())->width, 1024);
    EXPECT_EQ(GR_Texture_Get(Font_Get(after)->GetTextureId())->width, 2048);
    EXPECT_EQ(GR_Texture_Get(Font_Get(after)->GetTextureId())->height, 2048);
}

TEST_F(RunTimeFonts, FilesThatDoNotLoadAndCachesWithoutCells) {
    // DejaVu Sans with its header's version word overwritten.
    std::string damaged = *GameFolders::Read(kDejaVu);
    damaged.replace(0, 4, "nope");
    folders.program.Write("broken.ttf", damaged);
    FT_Face face = nullptr;
    // FreeType itself supplies the error code for these bytes, so the expected message does not
    // fix a number that may differ between its releases.
    const FT_Error error = FT_New_Memory_Face(oracle.Library(), reinterpret_cast<const FT_Byte*>(damaged.data()),
                                              static_cast<FT_Long>(damaged.size()), 0, &face);
    ASSERT_NE(error, 0);
    char opened[128];
    std::snprintf(opened, sizeof opened, "FreeType :: error = %08x(%d) :: Unable to open font file broken.ttf\n",
                  static_cast<unsigned>(error), error);
    struct Case {
        const char* file;
        std::string message;
    };
    const Case cases[] = {
        {"missing.ttf", "FreeType :: unable to find font file missing.ttf\n"},
        {"broken.ttf", opened},
    };
    for (const Case& c : cases) {
        // Clearing first makes the text compared the output of this one add.
        game.console.error.Clear();
        const int index = Font_Add(c.file, kSize, false, false, 32, 128);
        EXPECT_EQ(game.console.error.Text(), c.message);
        // A failed add still takes an index and gives an empty font: no glyphs, texture id -1,
        // text of width 0.
        CFontCV& font = *Font_Get(index);
        EXPECT_EQ(font.GlyphCount(), 0);
        EXPECT_EQ(font.GetTextureId(), -1);
        Text_SetFont(index);
        EXPECT_EQ(Text_StringWidth("abc", -1, -1), 0);
    }
    ASSERT_TRUE(device.Ok());
    game.console.error.Clear();
    // At about 21 pixels to the em, a glyph cell is larger than a page of 16 x 16. The font then
    // has metrics but no cells, so it advances without drawing.
    F_FontSetDynamicTextureSize(16);
    const int cramped = Add();
    EXPECT_NE(game.console.error.Text().find("does not fit"), std::string::npos) << game.console.error.Text();
    EXPECT_EQ(Drawn(cramped, "abc", 4, 8), std::vector<int>(kWidth * kHeight, 0)) << "nothing drawn";
    Text_SetFont(cramped);
    EXPECT_GT(Text_StringWidth("abc", -1, -1), 20) << "but it still advances";
}

} // namespace
