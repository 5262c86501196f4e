/*
 * Builds DDS and PNG files in memory and returns their bytes. The DDS functions all end in
 * DdsDxt5, which gives the image one colour and takes its shape from the alpha; the PNG functions
 * share WritePng, where libpng hands its output to AppendBytes piece by piece. Inputs that break a
 * checked rule and libpng errors end the program through Fail, so a caller does not receive a
 * half-written image.
 */
#include "ImageWriters.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// Keeps the top 5, 6 and 5 bits of red, green and blue and ignores alpha: 0xFF8040 gives 31, 32
// and 8, packed as 0xFC08.
uint16_t Rgb565(uint32_t argb) {
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

void Fail(const char* what) {
    std::fprintf(stderr, "tarn_make_builtin_images: %s\n", what);
    std::exit(1);
}

// The pointer is the vector that WritePng registered; libpng calls this many times for one image.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Writes rows of `bytesPerPixel` bytes; the colour type and palette are set by `setUp`.
template <typename SetUp>
std::vector<uint8_t> WritePng(int width, int height, int colourType, const uint8_t* rows, int bytesPerPixel,
                              SetUp setUp) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) Fail("cannot start a PNG");
    // libpng reports an error by jumping back to this line with a non-zero result. Fail then
    // exits, so no local is used after such a jump.
    if (setjmp(png_jmpbuf(png))) Fail("a PNG could not be written");
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Has to come after the header, which states the colour type, and before png_write_info, which
    // writes the palette out.
    setUp(png, info);
    png_write_info(png, info);
    // Rows lie packed with no padding between them, so the buffer must hold width x height x
    // bytesPerPixel bytes.
    for (int y = 0; y < height; ++y)
        png_write_row(png, rows + static_cast<size_t>(y) * width * bytesPerPixel);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A DXT5 alpha block: the block's largest and smallest alpha as the end points of the eight-level
// ramp, each texel the nearest level.
void AppendAlphaBlock(std::vector<uint8_t>& out, const uint8_t alpha[16]) {
    int high = 0, low = 255;
    for (int i = 0; i < 16; ++i) {
        high = std::max<int>(high, alpha[i]);
        low = std::min<int>(low, alpha[i]);
    }
    // A flat block keeps all indices at 0, which picks the first end point, so its alpha is exact.
    uint64_t indices = 0;
    if (high > low) {
        // Index 0 is the high end, 1 the low end, and 2 to 7 step down between them. For 255 and
        // 0, index 2 is 218 and index 7 is 36. The larger end point must come first, as that order
        // selects the eight-level ramp.
        int levels[8] = {high, low};
        for (int k = 1; k < 7; ++k)
            levels[k + 1] = ((7 - k) * high + k * low) / 7;
        for (int i = 0; i < 16; ++i) {
            int best = 0;
            for (int k = 1; k < 8; ++k)
                if (std::abs(levels[k] - alpha[i]) < std::abs(levels[best] - alpha[i])) best = k;
            // Three bits per texel with texel 0 lowest: 48 bits, written below as six bytes.
            indices |= static_cast<uint64_t>(best) << (3 * i);
        }
    }
    out.push_back(static_cast<uint8_t>(high));
    out.push_back(static_cast<uint8_t>(low));
    for (int i = 0; i < 6; ++i)
        out.push_back(static_cast<uint8_t>(indices >> (8 * i)));
}

} // namespace

// A 128-byte header, then 16 bytes per block in rows from the top: 8 of alpha and 8 of colour. A 4
// x 4 image takes 144 bytes.
std::vector<uint8_t> DdsDxt5(int width, int height, uint32_t rgb, const std::vector<uint8_t>& alpha) {
    // Only whole blocks are stored, so the loops below would read past the alpha of any other
    // size.
    if (width % 4 != 0 || height % 4 != 0) Fail("DXT5 sizes must be multiples of 4");
    if (alpha.size() != static_cast<size_t>(width) * height) Fail("one alpha byte per DXT5 texel");
    std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
    Put32(out, 124);                                // header size
    Put32(out, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000); // caps, height, width, pixel format, linear size
    Put32(out, static_cast<uint32_t>(height));
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(width * height)); // the blocks' bytes: 16 per 4 x 4 texels
    Put32(out, 0);                                     // depth
    Put32(out, 0);                                     // mip levels
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    Put32(out, 32);  // pixel format size
    Put32(out, 0x4); // a four-character code
    out.insert(out.end(), {'D', 'X', 'T', '5'});
    for (int i = 0; i < 5; ++i)
        Put32(out, 0);  // bit count and masks
    Put32(out, 0x1000); // a texture
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    const uint16_t colour = Rgb565(rgb);
    // Both end points are the same colour, low byte first, and the zero indices pick the first, so
    // each block can share these bytes.
    const uint8_t colourBlock[8] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                                    static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8), 0, 0, 0, 0};
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 4) {
            uint8_t block[16];
            // Texel i sits at column i % 4 and row i / 4 of the block: texel 6 is column 2, row 1.
            for (int i = 0; i < 16; ++i)
                block[i] = alpha[static_cast<size_t>(by + i / 4) * width + bx + i % 4];
            AppendAlphaBlock(out, block);
            out.insert(out.end(), colourBlock, colourBlock + 8);
        }
    }
    return out;
}

// The top byte becomes the alpha of each texel; the colour conversion drops it from the rest.
std::vector<uint8_t> DdsDxt5Flat(int width, int height, uint32_t argb) {
    return DdsDxt5(width, height, argb, std::vector<uint8_t>(static_cast<size_t>(width) * height, argb >> 24));
}

std::vector<uint8_t> DdsDxt5Alpha(int width, int height, const std::vector<float>& coverage) {
    if (coverage.size() != static_cast<size_t>(width) * height) Fail("one coverage value per texel");
    std::vector<uint8_t> alpha(coverage.size());
    std::transform(coverage.begin(), coverage.end(), alpha.begin(), [](float c) {
        // Clamping first keeps the result within a byte: 1.5 gives 255, and 0.5 gives 127.5,
        // rounded to 128.
        return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
    });
    return DdsDxt5(width, height, 0xFFFFFF, alpha);
}

std::vector<uint8_t> PngPalette(int width, int height, const std::vector<Rgb>& palette,
                                const std::vector<uint8_t>& indices) {
    // An index is one byte, so more than 256 colours could not be addressed.
    if (palette.empty() || palette.size() > 256) Fail("a palette holds 1 to 256 colours");
    std::vector<png_color> colours;
    for (const Rgb& c : palette)
        colours.push_back({c[0], c[1], c[2]});
    return WritePng(width, height, PNG_COLOR_TYPE_PALETTE, indices.data(), 1,
                    [&](png_structp png, png_infop info) {
                        // Runs inside WritePng, while `colours` is still alive.
                        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
                    });
}

std::vector<uint8_t> PngRgb(int width, int height, const std::vector<Rgb>& pixels) {
    // Reads the pixel arrays as one run of bytes, three per pixel in red, green, blue order.
    return WritePng(width, height, PNG_COLOR_TYPE_RGB, pixels.data()->data(), 3,
                    [](png_structp, png_infop) {});
}
