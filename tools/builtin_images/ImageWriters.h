// The file writers of the built-in image table: DDS files of DXT5 blocks and PNG files.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

using Rgb = std::array<uint8_t, 3>;

// A DDS file of DXT5 blocks, every texel the colour (0xAARRGGBB); width and height multiples of 4.
std::vector<uint8_t> DdsDxt5Flat(int width, int height, uint32_t argb);
// The same with one colour (0x00RRGGBB) and an alpha byte per texel, rows top first.
std::vector<uint8_t> DdsDxt5(int width, int height, uint32_t rgb, const std::vector<uint8_t>& alpha);
// A DDS file of DXT5 blocks of white texels whose alpha is the coverage (0..1, rows top first).
std::vector<uint8_t> DdsDxt5Alpha(int width, int height, const std::vector<float>& coverage);
// An 8-bit palette PNG of at most 256 colours.
std::vector<uint8_t> PngPalette(int width, int height, const std::vector<Rgb>& palette,
                                const std::vector<uint8_t>& indices);
// An 8-bit RGB PNG, rows top first.
std::vector<uint8_t> PngRgb(int width, int height, const std::vector<Rgb>& pixels);
