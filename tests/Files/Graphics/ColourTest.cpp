/*
 * Checks the colour helpers by comparing whole 32-bit results for chosen inputs. Game colours keep
 * red in the low byte and blue in the third, while device colours are 0xAARRGGBB, so a conversion
 * swaps red and blue. The merges round each channel with ties going to the even number, but the
 * alpha conversion cuts the fraction off.
 */
#include "Files/Graphics/Graphics_Colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(Colour, ConversionsToDeviceColours) {
    EXPECT_EQ(Colour_MakeRGB(0x12, 0x34, 0x56), 0x563412u);
    // 0x1FF and -1 both have the low byte 0xFF, and neither spills into the next channel.
    EXPECT_EQ(Colour_MakeRGB(0x1FF, -1, 0), 0x00FFFFu) << "only the low byte of each channel";
    EXPECT_EQ(Colour_ToARGB(0x0000FF, 255), 0xFFFF0000u) << "pure red";
    EXPECT_EQ(Colour_ToARGB(0xAA563412, 0x80), 0x80123456u) << "the game colour's top byte is ignored";
    EXPECT_EQ(Colour_SwapRedBlue(0x80563412), 0x80123456u);
    // The swap is its own inverse and leaves the alpha byte where it was.
    EXPECT_EQ(Colour_SwapRedBlue(Colour_SwapRedBlue(0x80563412)), 0x80563412u);
    EXPECT_EQ(Colour_SetAlphaByte(0x11223344, 0x7F), 0x7F223344u);
}

TEST(Colour, AlphaOfGameRealsIsDefinedEverywhere) {
    struct Case {
        float alpha;
        uint8_t byte;
        uint32_t top; // the alpha byte of Colour_ToARGBWithAlpha
    };
    // C++ leaves the cast of a NaN or an out-of-range float to an integer undefined, so such
    // values must be dealt with before the cast. 0.5 * 255 = 127.5 becomes 127, and 1.0039 * 255 =
    // 255.99 stays 255.
    const Case cases[] = {
        {0.5f, 127, 127},    {1.0f, 255, 255}, {0.0f, 0, 0},          {-0.5f, 0, 0},      {1.5f, 255, 255},
        {1.0039f, 255, 255}, {kNaN, 0, 0},     {kInfinity, 255, 255}, {-kInfinity, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        EXPECT_EQ(Colour_AlphaToByte(c.alpha), c.byte);
        EXPECT_EQ(Colour_ToARGBWithAlpha(0x0000FF, c.alpha), c.top << 24 | 0xFF0000u);
    }
}

TEST(Colour, MergeBlendAndRoundedMergeRoundPerChannel) {
    EXPECT_EQ(Colour_Merge(0x000000, 0xFFFFFF, 0.5f), 0x808080u) << "127.5 rounds to the even 128";
    EXPECT_EQ(Colour_Merge(0x102030, 0x405060, 0.0f), 0x102030u);
    EXPECT_EQ(Colour_Merge(0x102030, 0x405060, 1.0f), 0x405060u);
    EXPECT_EQ(Colour_Merge(0xFF000000, 0xFF000000, 0.5f), 0u) << "the top byte is never part of the result";
    // 2 * 255 = 510 = 0x1FE, of which the low byte 0xFE is kept.
    EXPECT_EQ(Colour_Merge(0x000000, 0x0000FF, 2.0f), 0x0000FEu) << "extrapolation wraps within the byte";
    EXPECT_EQ(Colour_Merge(0x000000, 0xFFFFFF, kNaN), 0u);
    EXPECT_EQ(Colour_Blend(0x000000, 0x0000FF, 0.5f), 0x000080u);
    EXPECT_EQ(Colour_Blend(0x000000, 0x000003, 0.5f), 0x000002u) << "1.5 rounds to the even 2";
    EXPECT_EQ(Colour_MergeRounded(0x000000, 0x0000FF, 0.25), 0x000040u) << "63.75 rounds up";
    EXPECT_EQ(Colour_MergeRounded(0x000000, 0x000005, 0.5), 0x000002u) << "2.5 rounds to the even 2";
}

TEST(Colour, HueSaturationAndValue) {
    struct Case {
        uint32_t colour;
        ColourTriple hsv;
    };
    // Hue is scaled from 360 degrees to 255: 240 * 255 / 360 = 170 and 120 * 255 / 360 = 85.
    const Case cases[] = {
        {0x0000FF, {0, 255, 255}},   // red
        {0xFF0000, {170, 255, 255}}, // blue: 240 degrees
        {0x00FF00, {85, 255, 255}},  // green: 120 degrees
        {0x808080, {0, 0, 128}},     // grey has no hue
        {0x000000, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(Colour_GetHSV(c.colour), c.hsv);
        EXPECT_EQ(Colour_MakeHSV(c.hsv), c.colour) << "and back";
    }
    EXPECT_EQ(Colour_MakeHSV({0, 0, 128}), 0x808080u);
    EXPECT_EQ(Colour_MakeHSV({255, 255, 255}), 0x0000FFu) << "hue 255 is 360 degrees, which is 0";
    ColourTriple out{};
    Colour_PackHSV(out, 1, 2, 3);
    EXPECT_EQ(out, (ColourTriple{1, 2, 3}));
    // The reversed form stores the value first and the hue last.
    Colour_PackHSVReverse(out, 1, 2, 3);
    EXPECT_EQ(out, (ColourTriple{3, 2, 1}));
    // The first argument lands in the highest byte, the opposite of Colour_MakeRGB, which turns
    // the same bytes into 0x563412.
    EXPECT_EQ(Colour_BytesToInt(0x12, 0x34, 0x56), 0x123456u);
}

} // namespace
