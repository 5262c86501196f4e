// The decoders through the program's one decoding path, on small files made by the libraries
// themselves: every PNG colour type and depth, JPEGs of 1, 3 and 4 components, GIF transparency and
// placement, and damaged files.
#include "Files/Graphics_API/Image_Main.h"

#include <png.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/JPEG_Main.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "support/CaseName.h"
#include "Platform/MemoryManager.h"
#include "support/ImageFiles.h"

namespace {

using namespace tarn::test;

// The sides start at -1 and Decode hands them to Image_Decode by reference, so a file that gives
// no image must leave them alone: the cases for refused files expect exactly -1.
struct Decoded {
    int width = -1, height = -1;
    std::vector<uint32_t> pixels;
};

// Copies the decoded block into a vector and lets MemPtr release the original on return. A null
// result leaves pixels empty, which is how the tests tell "no image" from an image of some size.
Decoded Decode(const std::vector<uint8_t>& file) {
    Decoded d;
    MemPtr<uint32_t> pixels(Image_Decode(file.data(), file.size(), d.width, d.height));
    // The width is widened before the multiplication, so the element count is not worked out in
    // int.
    if (pixels) d.pixels.assign(pixels.get(), pixels.get() + static_cast<size_t>(d.width) * d.height);
    return d;
}

std::vector<uint8_t> Samples(size_t count, uint8_t value) {
    return std::vector<uint8_t>(count, value);
}

// Repeats one interleaved pixel: {200, 100, 50} taken 64 times is the 192 samples of an 8 x 8
// three-component image. All pixels being equal, a lossy format should give back nearly the same
// colour everywhere.
std::vector<uint8_t> Repeat(std::vector<uint8_t> pixel, size_t count) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < count; ++i)
        out.insert(out.end(), pixel.begin(), pixel.end());
    return out;
}

// A 5 x 5 RGBA image whose every pixel differs, for the interlaced case (its bytes also serve as
// busy grey samples).
std::vector<uint8_t> PatternSamples(int count = 25) {
    // Four bytes for each step, so the default 25 steps make 5 x 5 RGBA pixels and 256 steps make
    // the 1,024 samples of a 32 x 32 grey image. The casts wrap past 255: at step 26 the first
    // byte is 260 - 256 = 4.
    std::vector<uint8_t> s;
    for (int i = 0; i < count; ++i)
        s.insert(s.end(), {static_cast<uint8_t>(i * 10), static_cast<uint8_t>(255 - i),
                           static_cast<uint8_t>(i), static_cast<uint8_t>(100 + i)});
    return s;
}
// The pixels PatternSamples must decode to, packed as alpha, red, green, blue from the top byte
// down. Pixel 1 has the samples 10, 254, 1, 101 and so becomes 0x650AFE01. Both formulas have to
// change together.
std::vector<uint32_t> PatternPixels() {
    std::vector<uint32_t> p;
    for (uint32_t i = 0; i < 25; ++i)
        p.push_back((100 + i) << 24 | (i * 10) << 16 | (255 - i) << 8 | i);
    return p;
}

// XOR with a value that is not zero changes the byte whatever it held, so the damage cannot turn
// out to be a no-op. at() throws if the offset lies past the file, for instance after the writer
// starts to produce shorter files.
std::vector<uint8_t> Damaged(std::vector<uint8_t> file, size_t at) {
    file.at(at) ^= 0x5A;
    return file;
}
// Keeps the first bytes only. keep must not exceed the file's size, since resize would then pad
// with zeros instead of cutting.
std::vector<uint8_t> Cut(std::vector<uint8_t> file, size_t keep) {
    file.resize(keep);
    return file;
}

// A 2 x 1 GIF with a two-colour map whose second pixel has index 3, past the map (made by hand:
// giflib would mask the index to the map's width).
std::vector<uint8_t> GifIndexPastTheMap() {
    // The array has 35 bytes. The "truncated GIF" case keeps 30 of them, which ends just before
    // the compressed data, so both cases depend on this layout.
    return {'G', 'I', 'F',  '8',  '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, // screen, a global map of 2 colours
            255, 0,   0,    0,    255, 0,                           // red, green
            ',', 0,   0,    0,    0,   2,   0, 1, 0, 0,             // the image: 2 x 1 at the origin
            2,   2,   0xC4, 0x0A, 0,                                // LZW: clear, 0, 3, end
            ';'};
}

// Two RGB entries: index 0 is red, index 1 is green.
const std::vector<uint8_t> kRedGreen = {255, 0, 0, 0, 255, 0};

// One file and what it must decode to. The file is a function, not bytes, so it is built inside
// the running test and a failing writer is reported under its own case.
struct Case {
    std::string name;
    std::function<std::vector<uint8_t>()> file;
    int width, height;            // -1: no image
    std::vector<uint32_t> pixels; // empty: the size alone is checked
    int tolerance = 0;
};

// Expected pixels are 0xAARRGGBB, row by row from the top. A field a case leaves out takes the
// writer's default, and where a width or height is left out the expected side is 1.
const Case kCases[] = {
    {"grey",
     [] {
         // The grey value goes into all three colour channels, and a file without alpha comes out
         // opaque.
         return WritePng({.width = 2, .colourType = PNG_COLOR_TYPE_GRAY, .samples = {0x10, 0xF0}});
     },
     2,
     1,
     {0xFF101010, 0xFFF0F0F0}},
    {"one-bit grey",
     [] {
         // 0xB0 is 10110000 in binary and the leftmost pixel is the highest bit: white, black,
         // white, white, then four black. A one-bit 1 has to be spread to 0xFF, not left as 1.
         return WritePng({.width = 8, .colourType = PNG_COLOR_TYPE_GRAY, .bitDepth = 1, .samples = {0xB0}});
     },
     8,
     1,
     {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}},
    {"16-bit grey with alpha",
     [] {
         // PNG stores 16-bit samples high byte first, so this is grey 0x1234 with alpha 0x8000.
         // Eight bits of each remain: 0x12 and 0x80.
         return WritePng(
             {.colourType = PNG_COLOR_TYPE_GRAY_ALPHA, .bitDepth = 16, .samples = {0x12, 0x34, 0x80, 0}});
     },
     1,
     1,
     {0x80121212}},
    {"palette",
     [] {
         return WritePng({.width = 2,
                          .colourType = PNG_COLOR_TYPE_PALETTE,
                          .samples = {0, 1},
                          .palette = {255, 0, 0, 0, 0, 255}});
     },
     2,
     1,
     {0xFFFF0000, 0xFF0000FF}},
    {"palette with transparency",
     [] {
         // The transparency list is shorter than the palette. Entry 0 gets alpha 0x40, and entry
         // 1, which the list does not reach, stays opaque.
         return WritePng({.width = 2,
                          .colourType = PNG_COLOR_TYPE_PALETTE,
                          .samples = {0, 1},
                          .palette = {255, 0, 0, 0, 0, 255},
                          .transparency = {0x40}});
     },
     2,
     1,
     {0x40FF0000, 0xFF0000FF}},
    {"RGB",
     [] {
         // Three different values, so exchanged channels would show.
         return WritePng({.colourType = PNG_COLOR_TYPE_RGB, .samples = {1, 2, 3}});
     },
     1,
     1,
     {0xFF010203}},
    {"RGBA",
     [] {
         // The fourth sample moves to the top byte, and the colour is not multiplied by that low
         // alpha.
         return WritePng({.colourType = PNG_COLOR_TYPE_RGB_ALPHA, .samples = {1, 2, 3, 4}});
     },
     1,
     1,
     {0x04010203}},
    {"16-bit RGB",
     [] {
         // The low bytes 0xCD, 0x34 and 0x78 differ from the high ones, so a decoder that took the
         // wrong byte of each pair would fail here.
         return WritePng({.colourType = PNG_COLOR_TYPE_RGB,
                          .bitDepth = 16,
                          .samples = {0xAB, 0xCD, 0x12, 0x34, 0x56, 0x78}});
     },
     1,
     1,
     {0xFFAB1256}},
    {"interlaced",
     [] {
         // Five by five is the smallest square with pixels in all seven passes of PNG's
         // interlacing: the second pass starts at column 4 and the third at row 4. As every pixel
         // differs, a row or column put in the wrong place is noticed.
         return WritePng({.width = 5,
                          .height = 5,
                          .colourType = PNG_COLOR_TYPE_RGB_ALPHA,
                          .interlaced = true,
                          .samples = PatternSamples()});
     },
     5, 5, PatternPixels()},
    {"PNG with a damaged image chunk",
     [] { return Damaged(WritePngPixels(4, 4, std::vector<uint32_t>(16, 1)), 45); },
     -1,
     -1,
     {}},
    {"truncated PNG", [] { return Cut(WritePngPixels(4, 4, std::vector<uint32_t>(16, 1)), 40); }, -1, -1, {}},
    {"PNG signature alone", [] { return Cut(WritePngPixels(1, 1, {0}), 8); }, -1, -1, {}},
    {"grey JPEG", [] { return WriteJpeg(8, 8, 1, Samples(64, 0x80)); }, 8, 8,
     std::vector<uint32_t>(64, 0xFF808080), 2},
    {"colour JPEG",
     [] {
         // 200, 100, 50 is 0xC8, 0x64, 0x32. JPEG is lossy, so each channel may be off by up to 3.
         return WriteJpeg(8, 8, 3, Repeat({200, 100, 50}, 64));
     },
     8, 8, std::vector<uint32_t>(64, 0xFFC86432), 3},
    {"four-component JPEG",
     [] {
         // The four components are taken as red, green, blue and alpha in that order: 200 ends up
         // in the top byte as 0xC8, with no conversion from ink colours.
         return WriteJpeg(8, 8, 4, Repeat({10, 20, 30, 200}, 64));
     },
     8, 8, std::vector<uint32_t>(64, 0xC80A141E), 3},
    {"truncated JPEG",
     [] {
         // Unlike a cut PNG, a JPEG that lost its last quarter still gives an image of full size.
         // What fills the missing part is left open, so the expected pixels are empty and the size
         // alone counts. The busy samples keep the compressed data long enough that the cut falls
         // within it.
         std::vector<uint8_t> jpeg = WriteJpeg(32, 32, 1, PatternSamples(256), 100);
         return Cut(jpeg, jpeg.size() * 3 / 4);
     },
     32,
     32,
     {}},
    {"JPEG without a header",
     [] { return std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 2, 0xFF, 0xD9}; },
     -1,
     -1,
     {}},
    {"GIF with a transparent index",
     [] {
         // Index 1 is the transparent one. Its pixel gets alpha 0 but keeps the green of the map,
         // giving 0x0000FF00 and not plain 0.
         return WriteGif({.screenWidth = 2,
                          .width = 2,
                          .colours = kRedGreen,
                          .indices = {0, 1},
                          .control = GifSpec::Control{1, 1}});
     },
     2,
     1,
     {0xFFFF0000, 0x0000FF00}},
    {"GIF whose transparency flag is clear",
     [] {
         // The same index as in the case above with the flag at 0: the index must then be ignored
         // and both pixels stay opaque.
         return WriteGif({.screenWidth = 2,
                          .width = 2,
                          .colours = kRedGreen,
                          .indices = {0, 1},
                          .control = GifSpec::Control{0, 1}});
     },
     2,
     1,
     {0xFFFF0000, 0xFF00FF00}},
    {"GIF image placed inside its screen",
     [] {
         // The result has the size of the screen, not of the image. The 2 x 1 image at (1, 1)
         // fills pixels 4 and 5 of the 3 x 2 screen, and the four it does not cover are 0.
         return WriteGif({.screenWidth = 3,
                          .screenHeight = 2,
                          .left = 1,
                          .top = 1,
                          .width = 2,
                          .colours = kRedGreen,
                          .indices = {0, 1}});
     },
     3,
     2,
     {0, 0, 0, 0, 0xFFFF0000, 0xFF00FF00}},
    {"GIF image reaching past its screen",
     [] {
         // Only the image's top left pixel falls on the 2 x 1 screen, at (1, 0). Its right column
         // and second row must be dropped, as writing them would go past the output.
         return WriteGif({.screenWidth = 2,
                          .screenHeight = 1,
                          .left = 1,
                          .width = 2,
                          .height = 2,
                          .colours = kRedGreen,
                          .indices = {0, 1, 1, 0}});
     },
     2,
     1,
     {0, 0xFFFF0000}},
    {"interlaced GIF",
     [] {
         // An interlaced GIF of three rows stores them in the order 0, 2, 1. A decoder that
         // ignored this would give red, red, green.
         return WriteGif({.screenHeight = 3,
                          .width = 1,
                          .height = 3,
                          .colours = kRedGreen,
                          .indices = {0, 1, 0},
                          .interlaced = true});
     },
     1,
     3,
     {0xFFFF0000, 0xFF00FF00, 0xFFFF0000}},
    {"GIF index past the colour map", GifIndexPastTheMap, 2, 1, {0xFFFF0000, 0}},
    {"truncated GIF", [] { return Cut(GifIndexPastTheMap(), 30); }, -1, -1, {}},
    {"no known signature", [] { return std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 0}; }, -1, -1, {}},
};

// GoogleTest finds this by the parameter's type and prints the name in its messages; without it
// the case would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class Decoders : public ::testing::TestWithParam<Case> {};

// Runs one case: size first, then the pixels. The size checks are ASSERTs because the later steps
// index by it.
TEST_P(Decoders, GiveTheirPixelsOrNothing) {
    const Case& c = GetParam();
    const Decoded d = Decode(c.file());
    ASSERT_EQ(d.width, c.width);
    ASSERT_EQ(d.height, c.height);
    // For a refused file, unchanged sides are not enough: no pixel block may come back either.
    if (c.width < 0) {
        EXPECT_TRUE(d.pixels.empty());
        return;
    }
    ASSERT_EQ(d.pixels.size(), static_cast<size_t>(c.width) * c.height);
    // The loop goes over the expected pixels, so a case with an empty list checks nothing more
    // than the size.
    for (size_t i = 0; i < c.pixels.size(); ++i) {
        // Channels are compared one at a time as signed numbers. With a tolerance of 3, red 0xC6
        // passes for 0xC8, while subtracting whole pixels would make the same small step look
        // huge.
        bool near = true;
        for (int shift = 0; shift < 32; shift += 8)
            near = near && std::abs(static_cast<int>((d.pixels[i] >> shift) & 0xFF) -
                                    static_cast<int>((c.pixels[i] >> shift) & 0xFF)) <= c.tolerance;
        EXPECT_TRUE(near) << "pixel " << i << ": " << std::hex << d.pixels[i] << " not " << c.pixels[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Decoders, ::testing::ValuesIn(kCases), tarn::test::CaseName());

class PNGTextureScale : public ::testing::Test {
protected:
    // The held PNG and the global scale outlive a test, so both are put back even when an ASSERT
    // has ended the test early.
    ~PNGTextureScale() override {
        PNG_Free();
        GR_Texture_SetGlobalScale(1);
    }
};

// Scale 4 means two halvings: 256 x 128 becomes 128 x 64, then 64 x 32. A 3 x 3 image goes to 1 x
// 1 after one and stops, and 1 x 8 is not halved at all because its width is already 1.
TEST_F(PNGTextureScale, HalvesOncePerFactorOfTwoWhileBothSidesCanBeHalved) {
    GR_Texture_SetGlobalScale(4);
    struct Size {
        int width, height, scaledWidth, scaledHeight;
    };
    for (const Size s : {Size{256, 128, 64, 32}, Size{3, 3, 1, 1}, Size{1, 8, 1, 8}}) {
        const std::vector<uint8_t> file =
            WritePngPixels(s.width, s.height, std::vector<uint32_t>(size_t(s.width) * s.height, 0xFF336699));
        int w = 0, h = 0;
        // PNG_Load answers with the held image until that is freed, so each size needs the hold to
        // end with its own pass of the loop.
        const PNGImageScope held;
        const uint32_t* pixels = PNG_Load(file.data(), file.size(), w, h, true);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, s.scaledWidth);
        EXPECT_EQ(h, s.scaledHeight);
        EXPECT_EQ(pixels[0], 0xFF336699u) << "a box filter keeps a flat colour";
    }
    int w = 0, h = 0;
    const std::vector<uint8_t> file = WritePngPixels(256, 128, std::vector<uint32_t>(256 * 128, 0));
    // The size query has to agree with PNG_Load about the scaling, or a caller would set aside
    // room for the wrong size.
    ASSERT_TRUE(PNG_GetSize(file.data(), file.size(), w, h, true));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
}

TEST_F(PNGTextureScale, TheHeldImageIsAnsweredUntilItIsFreed) {
    const std::vector<uint8_t> first = WritePngPixels(2, 1, {1, 2}), second = WritePngPixels(1, 1, {3});
    int w = 0, h = 0;
    const uint32_t* held = PNG_Load(first.data(), first.size(), w, h, false);
    ASSERT_NE(held, nullptr);
    int sw = 0, sh = 0;
    // Separate variables take this size, so that w still belongs to the first image when it is
    // checked below.
    EXPECT_TRUE(PNG_GetSize(second.data(), second.size(), sw, sh, false))
        << "a header read keeps the held image";
    // While an image is held the new file's bytes are not decoded: the same pointer comes back,
    // with the first image's width. A caller must free before loading another file.
    EXPECT_EQ(PNG_Load(second.data(), second.size(), w, h, false), held);
    EXPECT_EQ(w, 2);
    // From here on held must not be read; only fresh is used.
    PNG_Free();
    const uint32_t* fresh = PNG_Load(second.data(), second.size(), w, h, false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(w, 1);
    // The pixel 0x00000003 has alpha 0, and its colour must survive all the same.
    EXPECT_EQ(fresh[0], 3u);
}

TEST(PNGDownscale, AveragesTwoByTwoAndTruncates) {
    // Each channel: (1 + 2 + 3 + 5) >> 2 = 2.
    uint32_t pixels[4] = {0x01010101, 0x02020202, 0x03030303, 0x05050505};
    // Source and destination are the same array, so this also checks that the reduction works in
    // place. The four values add up to 11, and 11 / 4 = 2.75 is cut to 2.
    PNG_Downscale2x2(1, 1, pixels, 2, 2, pixels);
    EXPECT_EQ(pixels[0], 0x02020202u);
}

TEST(ImageSizes, HeadersAloneGiveTheSize) {
    int w = 0, h = 0;
    const std::vector<uint8_t> jpeg = WriteJpeg(24, 16, 3, Repeat({1, 2, 3}, 24 * 16));
    EXPECT_TRUE(Image_GetSize(jpeg.data(), jpeg.size(), w, h));
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 16);
    // The screen is 7 x 5 while the image holds a single index. The size reported is the screen's,
    // the same one that decoding gives.
    const std::vector<uint8_t> gif =
        WriteGif({.screenWidth = 7, .screenHeight = 5, .colours = kRedGreen, .indices = {0}});
    EXPECT_TRUE(Image_GetSize(gif.data(), gif.size(), w, h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    const std::vector<uint8_t> bmp = WriteBmp(3, 2, 24, std::vector<uint32_t>(6, 0));
    EXPECT_TRUE(Image_GetSize(bmp.data(), bmp.size(), w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
}

TEST(ImageSizes, AnImageTooLargeForATextureRecordIsRefusedBeforeDecoding) {
    // A 40000 x 1 grey PNG: a side past 32767.
    const std::vector<uint8_t> file =
        WritePng({.width = 40000, .colourType = PNG_COLOR_TYPE_GRAY, .samples = Samples(40000, 7)});
    int w = 0, h = 0;
    // The file itself is a valid PNG. Both ways in must refuse it, the size query as well as the
    // decoder, since a caller may use either without the other.
    EXPECT_FALSE(Image_GetSize(file.data(), file.size(), w, h));
    EXPECT_EQ(Decode(file).width, -1);
}

} // namespace
