/*
 * Builds small image files in memory and hands each back as a byte vector. PNG and GIF data leave
 * their libraries through callbacks that append to the vector being returned, JPEG data is copied
 * out of a buffer that libjpeg grows, and BMP and "RAW " data are laid down field by field with
 * the little-endian helpers. WritePngPixels only reorders bytes and leaves the encoding to
 * WritePng. DecodeImageFile goes the other way, from a file on disk to pixels. The calls share no
 * state, so they can come in any order.
 */
#include "support/ImageFiles.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>

#include <gif_lib.h>

#include <stdexcept>

#include "Files/Graphics_API/Image_Main.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace tarn::test {

namespace {

// libpng delivers the encoded file in pieces. Its io pointer is the vector that WritePng
// registered, so appending them in order of arrival gives the whole file.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The bits of a row are rounded up to whole bytes: 10 grey pixels of 1 bit are (10 + 7) / 8 = 2
// bytes, 3 RGB pixels of 16 bits are (144 + 7) / 8 = 18. A colour type not named here counts as 4
// channels.
size_t RowBytes(const PngSpec& spec) {
    const int channels = spec.colourType == PNG_COLOR_TYPE_GRAY || spec.colourType == PNG_COLOR_TYPE_PALETTE
                             ? 1
                         : spec.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                         : spec.colourType == PNG_COLOR_TYPE_RGB        ? 3
                                                                        : 4;
    return (static_cast<size_t>(spec.width) * channels * spec.bitDepth + 7) / 8;
}

// Shifting puts the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}
void PutLE16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// giflib takes a result other than the length it asked for as a failed write, so the full length
// is returned.
int GifWrite(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

} // namespace

std::vector<uint8_t> WritePng(const PngSpec& spec) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("the test PNG could not be written");
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), static_cast<png_uint_32>(spec.height),
                 spec.bitDepth, spec.colourType, spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Bytes left over after the last full triple are ignored: 7 bytes give 2 entries.
    for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
        palette.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!spec.transparency.empty())
        png_set_tRNS(png, info, spec.transparency.data(), static_cast<int>(spec.transparency.size()),
                     nullptr);
    // This writes the chunks that come before the image data, so the palette and transparency must
    // be set by now.
    png_write_info(png, info);
    std::vector<png_bytep> rows(static_cast<size_t>(spec.height));
    // The row pointers lead straight into the samples, which must hold height * RowBytes bytes
    // with no gap between rows. For an interlaced image png_write_image still takes full rows and
    // makes the passes itself.
    for (int y = 0; y < spec.height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(spec.samples.data()) + RowBytes(spec) * y;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint32_t> DecodeImageFile(const std::string& path, int& width, int& height) {
    size_t length = 0;
    const MemBlock bytes = ReadWholeFile(path, length);
    // On this path width and height are not touched, so a caller must look at the result before
    // using them.
    if (!bytes) return {};
    const MemPtr<uint32_t> pixels(Image_Decode(bytes.get(), length, width, height));
    return pixels ? std::vector<uint32_t>(pixels.get(), pixels.get() + size_t(width) * height)
                  : std::vector<uint32_t>{};
}

std::vector<uint8_t> WritePngPixels(int width, int height, const std::vector<uint32_t>& pixels) {
    PngSpec spec{.width = width, .height = height, .colourType = PNG_COLOR_TYPE_RGB_ALPHA};
    // Alpha moves from the top byte to the end, as PNG stores red, green, blue, alpha: 0x80FF0000
    // becomes FF 00 00 80.
    for (const uint32_t p : pixels)
        spec.samples.insert(spec.samples.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                                 static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)});
    return WritePng(spec);
}

std::vector<uint8_t> WriteJpeg(int width, int height, int components, const std::vector<uint8_t>& samples,
                               int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one itself and replaces it as the data grows; it
    // stays the caller's to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    // The colour space must be set before jpeg_set_defaults, which picks the file's own colour
    // space from it.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines moves next_scanline on, which both ends the loop and selects the next
    // row of width * components bytes.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data()) +
                       static_cast<size_t>(info.next_scanline) * static_cast<size_t>(width) * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing flushes the last bytes and settles buffer and size, so the copy comes after it.
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

std::vector<uint8_t> WriteGif(const GifSpec& spec) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    // A GIF colour map has a power of two entries, at least 2 here: 5 colours make a map of 8, the
    // last 3 black.
    int count = 2;
    while (count < static_cast<int>(spec.colours.size() / 3))
        count *= 2;
    std::vector<GifColorType> colours(static_cast<size_t>(count), GifColorType{0, 0, 0});
    for (size_t i = 0; i * 3 + 2 < spec.colours.size(); ++i)
        colours[i] = {spec.colours[i * 3], spec.colours[i * 3 + 1], spec.colours[i * 3 + 2]};
    ColorMapObject* map = GifMakeMapObject(count, colours.data());
    // Selects GIF89a, the version that has graphic-control extensions. The screen descriptor call
    // writes the file's header, so this comes first.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, spec.screenWidth, spec.screenHeight, 8, 0, map);
    if (spec.control) {
        // The two zeros between the flags and the transparent index are the 16-bit frame delay.
        const GifByteType block[4] = {spec.control->flags, 0, 0, spec.control->transparentIndex};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
    }
    EGifPutImageDesc(gif, spec.left, spec.top, spec.width, spec.height, spec.interlaced, nullptr);
    // giflib writes lines in the order given, so interlacing is done here: with 8 rows the passes
    // send 0, then 4, then 2 and 6, then 1, 3, 5 and 7.
    static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < (spec.interlaced ? 4 : 1); ++pass)
        for (int y = spec.interlaced ? kStart[pass] : 0; y < spec.height;
             y += spec.interlaced ? kStep[pass] : 1)
            EGifPutLine(gif,
                        const_cast<GifPixelType*>(spec.indices.data()) + static_cast<size_t>(y) * spec.width,
                        spec.width);
    // Closing still writes the end of the file through GifWrite, so `out` is complete only after
    // it. The map is freed separately because giflib keeps its own copy.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

std::vector<uint8_t> WriteBmp(int width, int height, int bits, const std::vector<uint32_t>& pixels,
                              const std::vector<uint32_t>& palette) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12
    // bytes, 9 of them pixels.
    const uint32_t row = static_cast<uint32_t>((width * bits + 31) / 32 * 4);
    const uint32_t paletteBytes = static_cast<uint32_t>(palette.size() * 4);
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette; with 2
    // palette entries they start at 62.
    const uint32_t offset = 14 + 40 + paletteBytes;
    std::vector<uint8_t> out = {'B', 'M'};
    PutLE32(out, offset + row * static_cast<uint32_t>(height));
    PutLE32(out, 0);
    PutLE32(out, offset);
    PutLE32(out, 40);
    PutLE32(out, static_cast<uint32_t>(width));
    // A positive height marks the rows as stored bottom-up, which the pixel loop below has to
    // match.
    PutLE32(out, static_cast<uint32_t>(height));
    PutLE16(out, 1);
    PutLE16(out, static_cast<uint16_t>(bits));
    PutLE32(out, 0); // no compression
    PutLE32(out, row * static_cast<uint32_t>(height));
    PutLE32(out, 2835);
    PutLE32(out, 2835);
    PutLE32(out, static_cast<uint32_t>(palette.size()));
    PutLE32(out, 0);
    // Low byte first, 0x00RRGGBB comes out as blue, green, red, 0, the order of a BMP palette
    // entry.
    for (const uint32_t entry : palette)
        PutLE32(out, entry);
    for (int y = height - 1; y >= 0; --y) { // bottom row first
        const size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            // With 8 bits the pixel value is a palette index and only its low byte is kept.
            if (bits == 8) {
                out.push_back(static_cast<uint8_t>(p));
            } else {
                out.insert(out.end(), {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                                       static_cast<uint8_t>(p >> 16)});
                if (bits == 32) out.push_back(static_cast<uint8_t>(p >> 24));
            }
        }
        // Zero bytes fill the row up to its padded length.
        out.resize(start + row, 0);
    }
    return out;
}

std::vector<uint8_t> WriteRawPage(int width, int height, int kind, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out = {'R', 'A', 'W', ' '};
    PutLE32(out, static_cast<uint32_t>(width));
    PutLE32(out, static_cast<uint32_t>(height));
    PutLE32(out, static_cast<uint32_t>(kind));
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::vector<uint32_t> QuarteredPagePixels() {
    constexpr int kSide = 64;
    constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
    std::vector<uint32_t> p(kSide * kSide, 0xFFFF00FF);
    // The picture's corner is at index 16 * 64 + 16 = 1040; its pixel (8, 8), the first white one,
    // is at 24 * 64 + 24 = 1560.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            p[(16 + y) * kSide + 16 + x] = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
    return p;
}

} // namespace tarn::test
