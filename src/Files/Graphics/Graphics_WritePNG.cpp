/*
 * Encodes 32-bit pixels as a PNG in memory through libpng, then hands the finished bytes to the
 * file writer. Device pixels are first put into file order in place and then take the same route.
 * Encode splits the libpng work into phases, each with its own error return point, so a failure in
 * any of them comes back as false before a folder or file is touched. The output buffer belongs to
 * write_png_file and is released on each way out of it.
 */
#include "Files/Graphics/Graphics_WritePNG.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Win32/Support_FileM.h"
#include "Platform/MemoryManager.h"

namespace {

// The encoded file, grown through the memory manager (libpng's callbacks cannot throw).
struct PNGOutput {
    uint8_t* data = nullptr;
    size_t size = 0, capacity = 0;
    ~PNGOutput() { MemFree(data); }
};

// Capacity starts at 65536 and doubles until the bytes fit: with 65000 used and 1000 arriving it
// becomes 131072.
void AppendToOutput(png_structp png, png_bytep bytes, png_size_t count) {
    auto* out = static_cast<PNGOutput*>(png_get_io_ptr(png));
    // Written as a subtraction because size never exceeds capacity, while size plus count could
    // overflow.
    if (count > out->capacity - out->size) {
        size_t capacity = out->capacity ? out->capacity : 65536;
        while (capacity - out->size < count)
            capacity *= 2;
        void* grown = MEM_REALLOC(out->data, capacity);
        // png_error does not return. The old block is still in out->data at this point, so the
        // destructor frees it.
        if (!grown) png_error(png, "out of memory");
        out->data = static_cast<uint8_t*>(grown);
        out->capacity = capacity;
    }
    std::memcpy(out->data + out->size, bytes, count);
    out->size += count;
}

// A real function is needed although there is nothing to flush: given null, libpng installs its
// own flush, which treats the io pointer as a FILE.
void FlushNothing(png_structp) {}

// libpng's messages go to the debug console; an error jumps back to the phase's return point.
void PNGMessage(png_structp, png_const_charp message) {
    DebugConsole->Output("libpng: %s\n", message);
}

// libpng requires that an error handler does not return; the jump lands in the Phase that is
// currently running.
void PNGError(png_structp png, png_const_charp message) {
    PNGMessage(png, message);
    png_longjmp(png, 1);
}

// One phase under libpng's error return point (in a frame that holds nothing with a destructor): an
// error logs the phase's message and fails it.
template <typename Step>
bool Phase(png_structp png, const char* message, Step step) {
    // Set again for every phase, since the frame that made the previous setjmp has returned and
    // jumping into it would be undefined.
    if (setjmp(png_jmpbuf(png))) {
        DebugConsole->Output("%s", message);
        return false;
    }
    step();
    return true;
}

bool Encode(PNGOutput& out, const uint8_t* pixels, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGError, PNGMessage);
    if (!png) {
        DebugConsole->Output("[write_png_file] png_create_write_struct failed\n");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        DebugConsole->Output("[write_png_file] png_create_info_struct failed\n");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    auto** rows = static_cast<png_bytep*>(MEM_ALLOC(sizeof(png_bytep) * static_cast<size_t>(height), false));
    // From here on failure travels through ok: later phases are skipped, libpng is not asked to
    // write again after an error, and the cleanup at the end still runs.
    bool ok = rows != nullptr;
    for (int y = 0; ok && y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    ok = ok && Phase(png, "[write_png_file] Error during init_io\n",
                     [&] { png_set_write_fn(png, &out, AppendToOutput, FlushNothing); });
    ok = ok && Phase(png, "[write_png_file] Error during writing header\n", [&] {
             png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                          PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                          PNG_FILTER_TYPE_DEFAULT);
             png_write_info(png, info);
         });
    ok = ok && Phase(png, "[write_png_file] Error during writing bytes", [&] { png_write_image(png, rows); });
    ok = ok && Phase(png, "[write_png_file] Error during end of write", [&] { png_write_end(png, nullptr); });
    MemFree(rows);
    png_destroy_write_struct(&png, &info);
    return ok;
}

} // namespace

bool write_png_file(const char* fileName, const uint8_t* pixels, int width, int height) {
    // The size test must come before Encode, whose casts and row offsets rely on positive, bounded
    // dimensions.
    if (!fileName || !pixels || !Image_SizeAllowed(width, height)) return false;
    const std::string path = MapSavePath(fileName);
    if (path.empty()) return false;
    PNGOutput out;
    if (!Encode(out, pixels, width, height)) return false;
    File_CreateDirectoryFor(path.c_str());
    return WriteFileReplacing(path, out.data, out.size);
}

bool write_png_device_pixels(const char* fileName, uint32_t* pixels, int width, int height, bool opaque) {
    const uint32_t alpha = opaque ? 0xFF000000u : 0;
    // The caller's buffer stays in file order afterwards, so passing it in again would swap red
    // and blue back. It must hold width times height pixels. Opaque red, 0xFFFF0000 in device
    // order, becomes 0xFF0000FF.
    for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i)
        pixels[i] = Colour_SwapRedBlue(pixels[i]) | alpha;
    return write_png_file(fileName, reinterpret_cast<const uint8_t*>(pixels), width, height);
}
