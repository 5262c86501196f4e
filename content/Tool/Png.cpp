/*
 * Converts between Image pixels and PNG bytes in memory through libpng's simplified API, with RGBA
 * on the Image side. A libpng failure is thrown as a runtime_error carrying its message.
 */
#include "Tool/Png.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

std::vector<uint8_t> Png_Encode(const Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the byte count it needs in size; the second call does
    // the writing.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encoding failed: ") + png.message);
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encoding failed: ") + png.message);
    // size now holds the count really written, so the buffer is cut to it.
    bytes.resize(size);
    png_image_free(&png);
    return bytes;
}

Image Png_Decode(const std::vector<uint8_t>& bytes) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        throw std::runtime_error(std::string("PNG decoding failed: ") + png.message);
    // Set after the header is read, because that read fills in the file's own format; finish_read
    // converts to this one.
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG decoding failed: ") + png.message);
    return image;
}
