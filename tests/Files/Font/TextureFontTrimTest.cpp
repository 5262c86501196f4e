// A texture font's straight lines leave out the clear rows above and below each glyph's ink, read
// once from its page: what they draw is what the whole boxes draw.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "support/ImageFiles.h"
#include "support/LoadedGame.h"
#include "support/RunnerDevice.h"

namespace {

constexpr int kPage = 64, kWidth = 160, kHeight = 64;
constexpr int kEntryX = 2, kEntryY = 3; // the font's entry on the page

struct Glyph {
    char character;
    int x, y, w, h;     // the box on the entry
    int inkTop, inkEnd; // rows of the box with ink, from inkTop to inkEnd - 1
    int top, bottom;    // the trim expected
};

// 'a' has clear rows above and below its ink; 'b' the same, under ink in the row above its box (the
// filter reaches it); 'c' the same, beside ink in the column left of its box, in its fourth row; 'd'
// lies at the entry's left edge on the page's; 'e' is clear throughout; 'f' is ink from top to
// bottom.
const Glyph kGlyphs[] = {
    {'a', 4, 4, 6, 12, 5, 9, 4, 2},   {'b', 14, 4, 6, 12, 5, 9, 0, 2},  {'c', 24, 4, 6, 12, 5, 9, 2, 2},
    {'d', -2, 24, 5, 12, 5, 9, 0, 0}, {'e', 34, 4, 5, 12, 0, 0, 11, 0}, {'f', 44, 4, 5, 12, 0, 12, 0, 0},
};

// White texels whose alpha varies across each glyph's ink, clear elsewhere, with the marks beside
// 'b' and 'c'.
std::vector<uint32_t> PagePixels() {
    std::vector<uint32_t> p(kPage * kPage, 0x00FFFFFF);
    const auto ink = [&](int x, int y, uint32_t alpha) {
        p[static_cast<size_t>((kEntryY + y) * kPage + kEntryX + x)] = alpha << 24 | 0xFFFFFF;
    };
    for (const Glyph& g : kGlyphs)
        for (int row = g.inkTop; row < g.inkEnd; ++row)
            for (int column = 0; column < g.w; ++column)
                ink(g.x + column, g.y + row, static_cast<uint32_t>(40 + 30 * column + 7 * row));
    for (int column = 0; column < 6; ++column)
        ink(14 + column, 3, 200);
    ink(23, 7, 90);
    return p;
}

// The same glyphs' ink on a 16-bit page (words 0xBGRA): white ink, clear black elsewhere.
std::vector<uint8_t> SixteenBitPage() {
    std::vector<uint8_t> bytes(kPage * kPage * 2, 0);
    for (const Glyph& g : kGlyphs)
        for (int row = g.inkTop; row < g.inkEnd; ++row)
            for (int column = 0; column < g.w; ++column) {
                const size_t at =
                    static_cast<size_t>((kEntryY + g.y + row) * kPage + kEntryX + g.x + column) * 2;
                bytes[at] = bytes[at + 1] = 0xFF;
            }
    return bytes;
}

std::vector<uint8_t> GameData(std::vector<uint8_t> page = tarn::test::WritePngPixels(kPage, kPage,
                                                                                     PagePixels())) {
    FontDef font{.name = "fTrim", .face = "Trim", .entry = 0};
    for (const Glyph& g : kGlyphs)
        font.glyphs.push_back({.character = static_cast<uint16_t>(g.character),
                               .x = static_cast<int16_t>(g.x),
                               .y = static_cast<int16_t>(g.y),
                               .width = static_cast<int16_t>(g.w),
                               .height = static_cast<int16_t>(g.h),
                               .shift = static_cast<int16_t>(g.w + 1)});
    const TexturePageEntryDef entry{.x = kEntryX,
                                    .y = kEntryY,
                                    .width = kPage - kEntryX,
                                    .height = kPage - kEntryY,
                                    .cropWidth = kPage - kEntryX,
                                    .cropHeight = kPage - kEntryY,
                                    .frameWidth = kPage - kEntryX,
                                    .frameHeight = kPage - kEntryY};
    return GameDataBuilder()
        .Header({})
        .FontRecords({font})
        .TexturePageEntries({entry})
        .TexturePages({TexturePageDef{.image = std::move(page)}})
        .Build();
}

class TextureFontTrims : public ::testing::Test {
protected:
    explicit TextureFontTrims(std::vector<uint8_t> data = GameData())
        : device(kWidth, kHeight), game(std::move(data)) {
        game.MakePagesOnDevice();
        EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
        Text_ResetState();
    }
    ~TextureFontTrims() override { Text_FreeDefaultFont(); }

    RunnerDevice device;
    LoadedGame game;
};

// Each line is drawn trimmed, then with the alpha test on (which drops every fragment of alpha 0 by
// itself, so the glyphs keep their whole boxes); the two frames must be the same to the bit at whole,
// fractional and half-pixel places, at every scale (mirrored ones too), in both blends that trim and
// with point sampling (which keeps the whole boxes).
TEST_F(TextureFontTrims, GlyphsWithoutTheirClearRowsDrawWhatTheirWholeBoxesDraw) {
    ASSERT_TRUE(device.Ok());
    const float places[][2] = {{3, 2},        {3.25f, 2.5f}, {3.5f, 2.5f},
                               {4.5f, 1.75f}, {0.6f, 0.2f},  {7.1f, 4.9f}};
    const float scales[][2] = {{1, 1},       {1.5f, 1.5f}, {2, 3.3f}, {0.75f, 1.25f},
                               {1.1f, 0.9f}, {-2, 1},      {1, -3.5f}};
    struct State {
        int blend;
        float alpha;
        bool linear;
    };
    const State states[] = {{0, 1, true}, {1, 0.6f, true}, {0, 1, false}};
    const auto frame = [&](const float* place, const float* scale, const State& state, bool alphaTest) {
        device.Clear(0xFF203040);
        Draw_SetColour(0x80FFC0);
        Draw_SetAlpha(state.alpha);
        GR_D3D_SetBlendMode(state.blend);
        GR_D3D_SetInterpolation(state.linear);
        GR_D3D_SetAlphaTest(alphaTest);
        // A mirrored line grows to the left or upward from its pen.
        const float x = place[0] + (scale[0] < 0 ? kWidth - 10 : 0),
                    y = place[1] + (scale[1] < 0 ? kHeight - 4 : 0);
        Text_DrawTransformed(x, y, "abcdef", -1, -1, scale[0], scale[1], 0);
        GraphicsFlush();
        return device.Read(0, 0, kWidth, kHeight);
    };
    Text_SetFont(0);
    for (const auto& place : places)
        for (const auto& scale : scales)
            for (const State& state : states) {
                SCOPED_TRACE(testing::Message()
                             << place[0] << ", " << place[1] << " at " << scale[0] << " x " << scale[1]
                             << ", blend " << state.blend << (state.linear ? ", linear" : ", point"));
                const std::vector<uint32_t> trimmed = frame(place, scale, state, false);
                const std::vector<uint32_t> whole = frame(place, scale, state, true);
                ASSERT_NE(whole, std::vector<uint32_t>(whole.size(), 0xFF203040u)) << "something drawn";
                const size_t differing =
                    std::transform_reduce(trimmed.begin(), trimmed.end(), whole.begin(), size_t{0},
                                          std::plus<>(), std::not_equal_to<>());
                EXPECT_EQ(differing, 0u);
            }
    GR_D3D_SetAlphaTest(false);
    GR_D3D_SetInterpolation(false);
    GR_D3D_SetBlendMode(0);
    Draw_SetAlpha(1);
    const CFontCV& font = *Font_Get(0);
    ASSERT_EQ(font.GlyphCount(), static_cast<int>(std::size(kGlyphs)));
    for (int i = 0; i < font.GlyphCount(); ++i) {
        const Glyph& g = kGlyphs[i];
        SCOPED_TRACE(g.character);
        ASSERT_EQ(font.Glyph(i).character, g.character);
        EXPECT_EQ(font.PageTrim(i).top, g.top);
        EXPECT_EQ(font.PageTrim(i).bottom, g.bottom);
    }
}

// A page whose texels are not 32-bit colours is never read for trims, on a plain device (whose
// textures are read as they are held) as on an Ex device: its glyphs keep their boxes.
class SixteenBitPageFontTrims : public ::testing::TestWithParam<bool> {
protected:
    SixteenBitPageFontTrims()
        : device(kWidth, kHeight),
          game(GameData(tarn::test::WriteRawPage(kPage, kPage, 1, SixteenBitPage()))) {
        savedPool = GR_D3D_State().managedPool;
        GR_D3D_State().managedPool = GetParam() ? 1 : 0;
        game.MakePagesOnDevice();
        EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
        Text_ResetState();
    }
    ~SixteenBitPageFontTrims() override {
        Text_FreeDefaultFont();
        GR_D3D_State().managedPool = savedPool;
    }

    RunnerDevice device;
    LoadedGame game;
    int savedPool = 0;
};

TEST_P(SixteenBitPageFontTrims, KeepWholeBoxes) {
    ASSERT_TRUE(device.Ok());
    GR_D3D_SetBlendMode(0);
    GR_D3D_SetInterpolation(true);
    Text_SetFont(0);
    Text_DrawTransformed(3, 2, "abcdef", -1, -1, 1, 1, 0);
    GraphicsFlush();
    GR_D3D_SetInterpolation(false);
    const CFontCV& font = *Font_Get(0);
    ASSERT_EQ(font.GlyphCount(), static_cast<int>(std::size(kGlyphs)));
    for (int i = 0; i < font.GlyphCount(); ++i) {
        SCOPED_TRACE(font.Glyph(i).character);
        EXPECT_EQ(font.PageTrim(i).top, 0);
        EXPECT_EQ(font.PageTrim(i).bottom, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, SixteenBitPageFontTrims, ::testing::Values(false, true));

} // namespace
