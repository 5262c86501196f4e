// Texts broken into lines both ways, their measures, and the vertices the text draws queue: the
// alignments, turned lines and gradients, in a texture font of a builder-made game.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "Builder/GameDataBuilder.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Support/Support_Various.h"
#include "support/LoadedGame.h"
#include "support/RecordingDevice.h"

namespace {

// The glyph height in texels, which is also the step between lines when the separation is -1.
constexpr int kLineHeight = 12;

// fText: letters and digits advance 10 (8 x 12 texels, offset 1), the space 5, '!' 7 (7 wide, offset
// 0), '#' 10; on a 64 x 64 page.
FontDef TextFont() {
    // Characters that are not listed get no glyph at all.
    FontDef font{.name = "fText", .face = "Test", .entry = 0};
    for (int c = ' '; c <= 'z'; ++c) {
        const bool letter = std::isalnum(c) != 0;
        if (!letter && c != ' ' && c != '!' && c != '#') continue;
        GlyphDef g{.character = static_cast<uint16_t>(c), .x = 0, .y = 0, .width = 8, .height = kLineHeight,
                   .shift = 10, .offset = 1};
        // Assigning a whole new glyph also drops the letters' offset of 1. For '!' the first
        // vertex therefore lies exactly on the pen, which the alignment cases rely on.
        if (c == ' ') g = {.character = ' ', .width = 0, .height = 0, .shift = 5};
        if (c == '!') g = {.character = '!', .width = 7, .height = kLineHeight, .shift = 7};
        font.glyphs.push_back(g);
    }
    return font;
}

// Loads a small game whose only font is number 0 and lets each test split, measure or draw text
// with it. Drawing goes through the batch to a recording device. Font choice, alignment, colour
// and the text format are global, so they are set up or put back for every test.
class TextLayout : public ::testing::Test {
protected:
    TextLayout() {
        const TexturePageEntryDef page{.width = 64, .height = 64, .cropWidth = 64, .cropHeight = 64,
                                       .frameWidth = 64, .frameHeight = 64};
        game.Data() = GameDataBuilder()
                          .Header({})
                          .FontRecords({TextFont()})
                          .TexturePageEntries({page})
                          .TexturePages({TexturePageDef{.image = TinyPng(64, 64)}})
                          .Build();
        game.MakeBlankPages(64, 64);
        // An EXPECT, because googletest's fatal ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
        // The reset must come first, as it sets the font to -1 and would undo the choice of font
        // 0.
        Text_ResetState();
        Text_SetFont(0);
    }
    ~TextLayout() override {
        Text_FreeDefaultFont();
        // One test switches the newer format on. Left on, '#' would no longer break lines in the
        // tests after it.
        String_SetNewerFormat(false);
    }
    // Lines come back as zero-terminated 16-bit characters. Narrowing each to a char loses nothing
    // here because the test texts are ASCII.
    static std::vector<std::string> Lines(const char* text, int width) {
        TextLines lines;
        Text_SplitLines(text, width, lines);
        std::vector<std::string> out;
        for (int i = 0; i < lines.Count(); ++i) {
            std::string line;
            for (const uint16_t* p = lines.Line(i); *p; ++p)
                line += static_cast<char>(*p);
            out.push_back(line);
        }
        return out;
    }
    // Joins the vertices of all draws in order, so a glyph's index, six vertices each, does not
    // depend on how the batch divided them.
    std::vector<QuadVertex> Drawn() {
        GraphicsFlush();
        std::vector<QuadVertex> all;
        for (const auto& d : scope.device.Draws()) {
            const std::vector<QuadVertex> v = VerticesOf<QuadVertex>(d);
            all.insert(all.end(), v.begin(), v.end());
        }
        scope.device.Forget();
        return all;
    }

    // Declared before the game, so the device exists while the game loads and is destroyed after
    // it.
    RecordingDeviceScope scope;
    LoadedGame game;
};

using Lines_ = std::vector<std::string>;

TEST_F(TextLayout, LinesWithoutWrapping) {
    struct Case {
        const char* text;
        Lines_ lines;
    };
    // CR and LF in either order are one break, while the same character twice is two. A final
    // break opens no further line, so "A\n" is one line, yet "\n" alone still ends an empty one.
    const Case cases[] = {
        {"", {}},
        {"A\nB", {"A", "B"}},
        {"A\rB", {"A", "B"}},
        {"A\r\nB", {"A", "B"}},
        {"A\n\rB", {"A", "B"}},
        {"A\n\nB", {"A", "", "B"}},
        {"A\r\rB", {"A", "", "B"}},
        {"A\n", {"A"}},
        {"a#b", {"a", "b"}},
        {"a\\#b", {"a#b"}},
        {"\n", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text, -1), c.lines) << c.text;
    // A null text gives no lines, the same as an empty one.
    EXPECT_EQ(Lines(nullptr, -1), Lines_{});
    String_SetNewerFormat(true);
    EXPECT_EQ(Lines("a#b", -1), Lines_{"a#b"}) << "newer data keeps '#'";
}

TEST_F(TextLayout, LinesWrappedAtAWidth) {
    struct Case {
        const char* what;
        const char* text;
        int width;
        Lines_ lines;
    };
    // Letters advance 10 and spaces 5. "aaaaa bbbbb" is 50 + 5 + 50 = 105 and breaks at 100, while
    // ten letters are exactly 100 and fit. With two leading spaces the ten letters measure 110 but
    // still stay whole, since those spaces are not counted.
    const Case cases[] = {
        {"words move to the next line", "aaaaa bbbbb", 100, {"aaaaa", "bbbbb"}},
        {"a width exactly reached keeps the last letter", "aaaaaaaaaa", 100, {"aaaaaaaaaa"}},
        {"a word wider than the width stands whole", "ab aaaaaaaaaaaaaaa cd", 100, {"ab", "aaaaaaaaaaaaaaa", "cd"}},
        {"narrower than the first letter: nothing", "abc", 5, {}},
        {"two spaces at the break: the next line starts with the second", "aaaaaaaaa  bb", 100,
         {"aaaaaaaaa", " bb"}},
        {"CR breaks, the line may be empty", "ab\r\rcd", 100, {"ab", "", "cd"}},
        {"LF is a character here", "ab\ncd", 100, {"ab\ncd"}},
        {"trailing spaces end no line of their own", "ab     ", 100, {"ab"}},
        {"leading spaces are kept but not measured", "  aaaaaaaaaa", 100, {"  aaaaaaaaaa"}},
        {"a long word meets a hard break", "aaaaaaaaaaaa\rb", 50, {"aaaaaaaaaaaa", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.what;
}

TEST_F(TextLayout, Measures) {
    EXPECT_EQ(Text_StringHeight("", -1, -1), 0);
    EXPECT_EQ(Text_StringHeight("a", -1, -1), kLineHeight);
    EXPECT_EQ(Text_StringHeight("a#b", -1, -1), 2 * kLineHeight);
    // The first line counts with its own height and only the further ones with the separation: 12
    // + 2 * 20 = 52.
    EXPECT_EQ(Text_StringHeight("a#b#c", 20, -1), kLineHeight + 2 * 20);
    EXPECT_EQ(Text_StringHeight(nullptr, -1, -1), 0);
    // 12 + 2 * 2000000000 is beyond 32 bits, so the sum has to be limited before it becomes an
    // int.
    EXPECT_EQ(Text_StringHeight("a#b#c", 2000000000, -1), INT32_MAX) << "held, not wrapped round";
    // The widest line decides: "ab cd" is 20 + 5 + 20 = 45 against 10 for "a".
    EXPECT_EQ(Text_StringWidth("ab cd#a", -1, -1), 45);
    // Wrapped at 100, the text is two lines of 50 instead of one of 105.
    EXPECT_EQ(Text_StringWidth("aaaaa bbbbb", 0, 100), 50);
    EXPECT_EQ(Text_StringWidth(nullptr, -1, -1), 0);
}

TEST_F(TextLayout, TheStateAndItsReset) {
    Text_SetHAlign(2);
    Text_SetVAlign(3);
    EXPECT_EQ(Text_GetHAlign(), 2);
    EXPECT_EQ(Text_GetVAlign(), 0) << "outside 0-2";
    // The game has only font 0. An unknown number reads back as -1, and drawing falls back to the
    // built-in debug font, so there is still an active font.
    Text_SetFont(7);
    EXPECT_EQ(Text_GetFont(), -1);
    EXPECT_STREQ(Text_ActiveFont()->GetName(), "debug");
    Text_SetFont(0);
    EXPECT_EQ(Text_ActiveFont(), Font_Get(0));
    // The text reset also covers the draw state that shapes share: colour back to black and alpha
    // to 255.
    Draw_SetColour(0x123456);
    Draw_SetAlpha(0.5f);
    Text_ResetState();
    EXPECT_EQ(Text_GetFont(), -1);
    EXPECT_EQ(Text_GetHAlign(), 0);
    EXPECT_EQ(Draw_State().colour, 0xFF000000u);
    EXPECT_EQ(Draw_State().alpha, 255);
}

TEST_F(TextLayout, AlignmentsMoveTheLines) {
    struct Case {
        const char* what;
        int hAlign, vAlign;
        const char* text;
        float left, top; // the first glyph's top-left corner
    };
    // Halves are cut to whole pixels: 7 / 2 gives 3 and 45 / 2 gives 22. The block height is lines
    // times separation, 3 * 15 = 45, and not the 12 + 2 * 15 = 42 that measuring the string would
    // follow.
    const Case cases[] = {
        {"left, top", 0, 0, "!", 50, 20},
        {"a line 7 wide centred: -3", 1, 0, "!", 47, 20},
        {"right", 2, 0, "!", 43, 20},
        {"three lines of 15 in the middle: -22", 0, 1, "!#!#!", 50, -2},
        {"at the bottom: -45", 0, 2, "!#!#!", 50, -25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text_SetHAlign(c.hAlign);
        Text_SetVAlign(c.vAlign);
        Text_Draw(50, 20, c.text, 15, -1);
        const std::vector<QuadVertex> v = Drawn();
        // Stops here if nothing was drawn, since v[0] below would read past the end.
        ASSERT_FALSE(v.empty());
        EXPECT_FLOAT_EQ(v[0].x, c.left);
        EXPECT_FLOAT_EQ(v[0].y, c.top);
    }
}

TEST_F(TextLayout, GlyphQuadsInTheDrawColour) {
    Draw_SetColour(0x0000FF);
    Draw_SetAlpha(0.5f);
    // The pen starts at 10. The 'a' covers 11 to 19 across and 20 to 32 down, two triangles of it,
    // and '!' follows as vertices 6 to 11.
    Text_Draw(10, 20, "a!", -1, -1);
    const std::vector<QuadVertex> v = Drawn();
    ASSERT_EQ(v.size(), 12u);
    // Top-left, top-right, bottom-right, bottom-right, bottom-left, top-left; 'a' hangs 1 right of the pen.
    const float xs[6] = {11, 19, 19, 19, 11, 11}, ys[6] = {20, 20, 32, 32, 32, 20};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(v[i].y, ys[i]) << i;
        EXPECT_EQ(v[i].colour, 0x7FFF0000u) << i;
    }
    EXPECT_FLOAT_EQ(v[6].x, 20) << "'!' after the advance of 10";
    EXPECT_FLOAT_EQ(v[7].u, 7.0f / 64) << "u by the texel width";
}

TEST_F(TextLayout, TurnedLinesAndLinesStepAlongTheTurn) {
    // The horizontal scale 2 applies to the glyph's offset and width: the offset 1 * 2 moves the
    // start up from 20 to 18, and the width 8 * 2 = 16 ends at 2. The height 12 runs rightward
    // from 10 to 22.
    Text_DrawTransformed(10, 20, "a", -1, -1, 2, 1, 90);
    std::vector<QuadVertex> v = Drawn();
    ASSERT_EQ(v.size(), 6u);
    // Turned a quarter: the glyph hangs from (10, 18), its top edge runs up, its side to the right.
    const float xs[4] = {10, 10, 22, 22}, ys[4] = {18, 2, 2, 18};
    // Picks each corner once, in the order top-left, top-right, bottom-right, bottom-left.
    // Vertices 3 and 5 only repeat corners.
    const int at[4] = {0, 1, 2, 4};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(v[at[k]].x, xs[k], 1e-4) << k;
        EXPECT_NEAR(v[at[k]].y, ys[k], 1e-4) << k;
    }
    // Two lines of 12, centred: the block moves back half of 2 lines along the turned vertical.
    Text_SetVAlign(1);
    // At 90 degrees a line's downward direction points right on screen, so centring and line steps
    // change x instead of y.
    Text_DrawTransformed(10, 20, "a#a", -1, -1, 1, 1, 90);
    v = Drawn();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_NEAR(v[0].x, 10 - 12, 1e-4);
    EXPECT_NEAR(v[6].x, 10, 1e-4) << "the second line 12 further along";
    // Below the threshold the line is laid out straight with the caller's scales.
    Text_SetVAlign(0);
    CFontCV& font = *Font_Get(0);
    const uint16_t a[] = {'a', 0};
    // Calls the font directly, past the text layer's alignment. Offset and size are still scaled:
    // 10 + 1 * 2 = 12 for the left edge, 8 * 2 = 16 across and 12 * 3 = 36 down.
    font.DrawLineTransformed(10, 20, a, 2, 3, 0.0009f, 0xFFFFFF, 1);
    v = Drawn();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[0].x, 12);
    EXPECT_FLOAT_EQ(v[2].x, 12 + 16);
    EXPECT_FLOAT_EQ(v[2].y, 20 + 36);
}

TEST_F(TextLayout, GradientsRunAcrossEachLine) {
    const uint32_t red = 0x0000FF, blue = 0xFF0000, green = 0x00FF00, white = 0xFFFFFF;
    // The colours go clockwise from the top left: red, blue, white, green. The first line is 20
    // wide, so 'a' ends halfway, at 10 / 20 = 0.5, where 'b' takes over with the same merged
    // colours.
    Text_DrawColour(0, 0, "ab#a", -1, -1, red, blue, white, green, 1);
    const std::vector<QuadVertex> v = Drawn();
    ASSERT_EQ(v.size(), 18u);
    // The corner colours of a glyph quad by where its vertices lie.
    const auto corners = [&v](size_t first) {
        // Finds the quad's left and top edge first, then sorts each vertex into a slot: 1 is added
        // for the right side and 2 for the bottom. The two repeated corners simply write their
        // slot again.
        float left = 1e9f, top = 1e9f;
        for (size_t i = first; i < first + 6; ++i) {
            left = std::min(left, v[i].x);
            top = std::min(top, v[i].y);
        }
        uint32_t c[4] = {};
        for (size_t i = first; i < first + 6; ++i)
            c[(v[i].x > left ? 1 : 0) + (v[i].y > top ? 2 : 0)] = v[i].colour;
        return std::vector<uint32_t>{c[0], c[1], c[3], c[2]}; // top-left, top-right, bottom-right, bottom-left
    };
    const uint32_t mid = Colour_Merge(red, blue, 0.5f), midBottom = Colour_Merge(green, white, 0.5f);
    const auto argb = [](uint32_t c) { return Colour_ToARGB(c, 255); };
    EXPECT_EQ(corners(0), (std::vector<uint32_t>{argb(red), argb(mid), argb(midBottom), argb(green)}));
    EXPECT_EQ(corners(6), (std::vector<uint32_t>{argb(mid), argb(blue), argb(white), argb(midBottom)}));
    // The second line is only 10 wide, yet its single glyph has all four colours: the gradient is
    // measured on each line's own width, not on the widest.
    EXPECT_EQ(corners(12), (std::vector<uint32_t>{argb(red), argb(blue), argb(white), argb(green)}))
        << "each line carries the whole gradient";
}

} // namespace
