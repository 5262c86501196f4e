// Writes the image fuzzer's seeds into a folder: PNGs of every colour type (interlaced, 16-bit,
// 1-bit, with transparency), JPEGs of 1, 3 and 4 components, GIFs (transparent, placed, interlaced),
// BMPs of 8, 24 and 32 bits and RAW pages of both kinds.
#include <png.h>

#include <string>
#include <vector>

#include "SeedFile.h"
#include "support/ImageFiles.h"

using namespace tarn::test;

// Builds every sample in memory first, then writes them out one file per entry. A single byte ramp
// supplies the pixels of the larger samples, each taking the prefix its dimensions need, while the
// small ones spell out their indices or bytes by hand. The format writers do the encoding, so the
// table holds only parameters and raw samples. A wrong argument count exits with 2, a failed write
// with 1.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    std::vector<uint8_t> ramp;
    // The cast keeps the low byte, so i = 37 gives 259 and stores 3. As 7 is odd, the 256 entries
    // are all different.
    for (int i = 0; i < 64 * 4; ++i)
        ramp.push_back(static_cast<uint8_t>(i * 7));
    // Prefix lengths follow width * height * channels * bytes per sample: rgba16.png needs 2 * 2 *
    // 4 * 2 = 32, the RGB images 8 * 8 * 3 = 192, and cmyk.jpg all 256, so a larger image needs a
    // longer ramp. In palette.png the transparency list covers two of three colours, leaving index
    // 2 opaque. The nine rows of interlaced.gif give its first pass, which takes every eighth row,
    // two rows: 0 and 8.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
        {"grey.png", WritePng({.width = 8, .height = 8, .colourType = PNG_COLOR_TYPE_GRAY, .samples = ramp})},
        {"bits.png",
         WritePng(
             {.width = 16, .height = 2, .colourType = PNG_COLOR_TYPE_GRAY, .bitDepth = 1, .samples = ramp})},
        {"palette.png", WritePng({.width = 4,
                                  .height = 2,
                                  .colourType = PNG_COLOR_TYPE_PALETTE,
                                  .samples = {0, 1, 2, 1, 0, 2, 1, 0},
                                  .palette = {255, 0, 0, 0, 255, 0, 0, 0, 255},
                                  .transparency = {0, 128}})},
        {"rgba16.png", WritePng({.width = 2,
                                 .height = 2,
                                 .colourType = PNG_COLOR_TYPE_RGB_ALPHA,
                                 .bitDepth = 16,
                                 .samples = std::vector<uint8_t>(ramp.begin(), ramp.begin() + 32)})},
        {"interlaced.png", WritePng({.width = 8,
                                     .height = 8,
                                     .colourType = PNG_COLOR_TYPE_RGB,
                                     .interlaced = true,
                                     .samples = std::vector<uint8_t>(ramp.begin(), ramp.begin() + 192)})},
        {"grey.jpg", WriteJpeg(8, 8, 1, std::vector<uint8_t>(ramp.begin(), ramp.begin() + 64), 80)},
        {"colour.jpg", WriteJpeg(8, 8, 3, std::vector<uint8_t>(ramp.begin(), ramp.begin() + 192), 80)},
        {"cmyk.jpg", WriteJpeg(8, 8, 4, ramp, 80)},
        {"transparent.gif", WriteGif({.screenWidth = 4,
                                      .screenHeight = 2,
                                      .left = 1,
                                      .width = 2,
                                      .height = 2,
                                      .colours = {255, 0, 0, 0, 255, 0},
                                      .indices = {0, 1, 1, 0},
                                      .control = GifSpec::Control{1, 1}})},
        {"interlaced.gif", WriteGif({.screenHeight = 9,
                                     .height = 9,
                                     .colours = {1, 2, 3, 4, 5, 6},
                                     .indices = {0, 1, 0, 1, 0, 1, 0, 1, 0},
                                     .interlaced = true})},
        {"palette.bmp", WriteBmp(3, 2, 8, {0, 1, 1, 0, 1, 0}, {0x00FF0000, 0x0000FF00})},
        {"colour.bmp", WriteBmp(3, 2, 24, {1, 2, 3, 4, 5, 6})},
        {"alpha.bmp", WriteBmp(2, 2, 32, {0x80FFFFFF, 1, 2, 3})},
        {"bytes.raw", WriteRawPage(2, 2, 0, std::vector<uint8_t>(ramp.begin(), ramp.begin() + 16))},
        {"words.raw", WriteRawPage(3, 1, 1, {1, 2, 3, 4, 5, 6})},
    };
    // The first failure ends the run, leaving the files already written in place.
    for (const auto& [name, data] : seeds)
        if (!WriteSeedFile(folder + "/" + name, data)) return 1;
    return 0;
}
