// Small image files for tests, written with the libraries the runner decodes them with (libpng,
// libjpeg, giflib), plus hand-made BMP files and "RAW " texture pages. Pixels given and expected are
// 0xAARRGGBB, as the runner decodes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarn::test {

// A PNG of any colour type and depth. `samples` are the image's rows as libpng takes them (packed
// below 8 bits, big-endian 16-bit samples); palette entries are red, green, blue.
struct PngSpec {
    int width = 1, height = 1;
    int colourType = 6; // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> samples = {};
    std::vector<uint8_t> palette = {};      // 3 bytes per entry
    std::vector<uint8_t> transparency = {}; // tRNS alpha per palette entry
};
std::vector<uint8_t> WritePng(const PngSpec& spec);
// An image file decoded by the runner's decoder (0xAARRGGBB, rows top first); empty when the file
// is missing or does not decode.
std::vector<uint32_t> DecodeImageFile(const std::string& path, int& width, int& height);
// An 8-bit RGBA PNG of 0xAARRGGBB pixels.
std::vector<uint8_t> WritePngPixels(int width, int height, const std::vector<uint32_t>& pixels);
// The pixels tests draw from: a 64 x 64 page of magenta with a 16 x 16 picture at (16, 16) whose
// quarters are red, green (top), blue, white (bottom), as 0xAARRGGBB.
std::vector<uint32_t> QuarteredPagePixels();

// A baseline JPEG of 1 (grey), 3 (RGB) or 4 (CMYK) components per pixel, at the quality given.
std::vector<uint8_t> WriteJpeg(int width, int height, int components, const std::vector<uint8_t>& samples,
                               int quality = 100);

// A GIF with a global colour map (red, green, blue per entry) and one image of indices placed at
// (left, top) on the logical screen, with a graphic-control extension when `control` is given: its
// flag byte and transparent-index byte.
struct GifSpec {
    int screenWidth = 1, screenHeight = 1;
    int left = 0, top = 0, width = 1, height = 1;
    std::vector<uint8_t> colours = {};
    std::vector<uint8_t> indices = {};
    struct Control {
        uint8_t flags = 0;
        uint8_t transparentIndex = 0;
    };
    std::optional<Control> control = {};
    bool interlaced = false;
};
std::vector<uint8_t> WriteGif(const GifSpec& spec);

// A bottom-up BMP file of 24 or 32 bits per pixel (pixels 0xAARRGGBB, top row first) or of 8 bits
// per pixel with a palette (entries 0x00RRGGBB).
std::vector<uint8_t> WriteBmp(int width, int height, int bits, const std::vector<uint32_t>& pixels,
                              const std::vector<uint32_t>& palette = {});

// A "RAW " texture page of kind 0 (bytes red, green, blue, alpha per pixel) or 1 (16-bit words).
std::vector<uint8_t> WriteRawPage(int width, int height, int kind, const std::vector<uint8_t>& pixels);

} // namespace tarn::test
