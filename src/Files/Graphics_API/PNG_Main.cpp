/*
 * Decodes a PNG held in memory through libpng into one block of 32-bit pixels, or reads only its
 * size. Both paths go through ReadPNG, which checks the signature, builds the libpng structures
 * and reads under a setjmp return point; a failure ends in Discard, which frees whatever was
 * built. A full decode leaves its state in the thread's g_held, and later loads on that thread
 * return that image, whatever data they are given, until PNG_Free.
 */
#include "Files/Graphics_API/PNG_Main.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Platform/MemoryManager.h"

namespace {

// Null pointers mark what is not built yet, so Discard can run at any stage. The sizes stay -1
// until the header is accepted.
struct PNGDecoderState {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    int width = -1, height = -1;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    uint32_t* pixels = nullptr;
    png_bytep* rows = nullptr;
};

// The held image, one per thread: texture pages may be decoded on worker threads.
thread_local PNGDecoderState* g_held = nullptr;

void PNG_ReadCallback(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<PNGDecoderState*>(png_get_io_ptr(png));
    // position never passes size, so the subtraction cannot wrap. png_error does not return: with
    // size 100 and position 90, a request for 11 bytes ends the decode before the copy.
    if (count > state->size - state->position) png_error(png, "read past the end of the data");
    std::memcpy(out, state->data + state->position, count);
    state->position += count;
}

// libpng's messages go to the debug console; an error jumps back to the decoder's return point.
void PNG_Warning(png_structp, png_const_charp message) {
    DebugConsole->Output("libpng warning: %s\n", message);
}

void PNG_Error(png_structp png, png_const_charp message) {
    DebugConsole->Output("libpng error: %s\n", message);
    // libpng forbids an error handler to return; the jump lands at the setjmp in ReadPNGSteps.
    png_longjmp(png, 1);
}

// Leaves the pixels alone, so that PNG_Load can drop libpng's structures and keep the image.
void DestroyStructures(PNGDecoderState& state) {
    if (state.png) png_destroy_read_struct(&state.png, &state.info, &state.endInfo);
    state.png = nullptr;
    state.info = state.endInfo = nullptr;
}

void Discard(PNGDecoderState& state) {
    DestroyStructures(state);
    MemFree(state.pixels);
    MemFree(state.rows);
    state.pixels = nullptr;
    state.rows = nullptr;
}

// Steps 1 to 4 of both sequences: the signature, the structures, the header and the transformations
// that make every image 8-bit blue, green, red, alpha. Runs under the caller's error return point.
void ReadInfoAndTransform(PNGDecoderState& state) {
    png_structp png = state.png;
    png_set_read_fn(png, &state, PNG_ReadCallback);
    // StartRead has already compared the 8 signature bytes, so reading starts behind them and
    // libpng is told not to expect them.
    state.position = 8;
    png_set_sig_bytes(png, 8);
    png_read_info(png, state.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0;
    png_get_IHDR(png, state.info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
    // Refused here, before ReadPNGSteps sizes any memory from the header's numbers.
    if (!Image_SizeAllowed(width, height)) png_error(png, "image too large");
    const bool palette = colourType == PNG_COLOR_TYPE_PALETTE;
    const bool grey = colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
    bool transparency = false;
    if (palette) {
        png_bytep alpha = nullptr;
        int count = 0;
        transparency = png_get_tRNS(png, state.info, &alpha, &count, nullptr) != 0 && count > 0;
    }
    if (depth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (grey) png_set_gray_to_rgb(png);
    // Only images without alpha of their own get an opaque one. A palette with a tRNS chunk gains
    // its alpha when the palette is expanded, so a filler there would be one too many.
    if ((palette && !transparency) || colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_RGB)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    if (palette) png_set_palette_to_rgb(png);
    // Grey images are left out: their three colour channels are equal, so swapping red and blue
    // changes nothing.
    if (colourType == PNG_COLOR_TYPE_RGB || palette || colourType == PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, state.info);
    // ReadPNGSteps allocates exactly width * 4 bytes a row; a longer row from libpng would write
    // past its end.
    if (png_get_rowbytes(png, state.info) != size_t{width} * 4) png_error(png, "unexpected row size");
    state.width = static_cast<int>(width);
    state.height = static_cast<int>(height);
}

bool StartRead(PNGDecoderState& state, const void* data, size_t size) {
    state.data = static_cast<const uint8_t*>(data);
    state.size = size;
    if (!data || size < 8 || png_sig_cmp(state.data, 0, 8) != 0) {
        DebugConsole->Output("Not a PNG\n");
        return false;
    }
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PNG_Error, PNG_Warning);
    if (state.png) state.info = png_create_info_struct(state.png);
    if (state.info) state.endInfo = png_create_info_struct(state.png);
    // Each structure is created only if the one before it exists, so the last one stands for all
    // three.
    return state.endInfo != nullptr;
}

// The error return point is set up here, in a frame that holds nothing with a destructor: a libpng
// error jumps back to it.
bool ReadPNGSteps(PNGDecoderState& state, bool pixels) {
    // An error returns here a second time with a non-zero value. The pointers to free live in the
    // caller's state, not in this frame, so ReadPNG still finds them after the jump.
    if (setjmp(png_jmpbuf(state.png))) return false;
    ReadInfoAndTransform(state);
    if (!pixels) return true;
    const size_t rowBytes = static_cast<size_t>(state.width) * 4;
    state.pixels = static_cast<uint32_t*>(MEM_ALLOC(rowBytes * static_cast<size_t>(state.height), false));
    state.rows =
        static_cast<png_bytep*>(MEM_ALLOC(sizeof(png_bytep) * static_cast<size_t>(state.height), false));
    if (!state.pixels || !state.rows) png_error(state.png, "out of memory");
    // The row pointers cut one block into rows, top row first; png_read_image fills them and runs
    // all interlace passes itself.
    for (int y = 0; y < state.height; ++y)
        state.rows[y] = reinterpret_cast<png_bytep>(state.pixels) + rowBytes * static_cast<size_t>(y);
    png_read_image(state.png, state.rows);
    return true;
}

bool ReadPNG(PNGDecoderState& state, const void* data, size_t size, bool pixels) {
    const bool ok = StartRead(state, data, size) && ReadPNGSteps(state, pixels);
    if (!ok) {
        Discard(state);
        state.width = state.height = -1;
        DebugConsole->Output("ReadPNG :: a PNG error occured\n");
    }
    return ok;
}

} // namespace

// A scale of 8 gives 3 and 6 gives 1, because the 3 that is left is odd; 3 gives 0.
int PNG_ScaleHalvings() {
    int halvings = 0;
    for (int scale = GR_Texture_GetGlobalScale(); scale > 1 && scale % 2 == 0; scale /= 2)
        ++halvings;
    return halvings;
}

uint32_t* PNG_Load(const void* data, size_t size, int& width, int& height, bool useTextureScale) {
    if (!g_held) {
        auto* state = MemNew<PNGDecoderState>();
        if (!ReadPNG(*state, data, size, true)) {
            MemDelete(state);
            width = height = -1;
            return nullptr;
        }
        DestroyStructures(*state);
        g_held = state;
        // Scaling happens once, at decoding: a held image is returned as it is, whatever
        // useTextureScale says in a later call.
        PNG_Halve(state->pixels, state->width, state->height, useTextureScale ? PNG_ScaleHalvings() : 0);
    }
    width = g_held->width;
    height = g_held->height;
    return g_held->pixels;
}

// Acts on the calling thread's image, so it must run on the thread that loaded it.
void PNG_Free() {
    if (!g_held) return;
    Discard(*g_held);
    MemDelete(g_held);
    g_held = nullptr;
}

bool PNG_GetSize(const void* data, size_t size, int& width, int& height, bool useTextureScale) {
    PNGDecoderState state;
    const bool ok = ReadPNG(state, data, size, false);
    Discard(state);
    const int scale = useTextureScale ? GR_Texture_GetGlobalScale() : 1;
    width = ok ? state.width / scale : -1;
    height = ok ? state.height / scale : -1;
    return ok;
}

void PNG_Halve(uint32_t* pixels, int& width, int& height, int times) {
    // Asked to halve 5x4 three times, this gives 2x2, then 1x1, and stops there.
    for (; times > 0 && width >= 2 && height >= 2; --times) {
        const int w = width / 2, h = height / 2;
        PNG_Downscale2x2(w, h, pixels, width, height, pixels);
        width = w;
        height = h;
    }
}

void PNG_Downscale2x2(int destinationWidth, int destinationHeight, uint32_t* destination, int sourceWidth,
                      int sourceHeight, const uint32_t* source) {
    if (destinationWidth <= 0 || destinationHeight <= 0) return;
    // The source must be at least twice the destination each way, or the neighbour at column + 1
    // could lie outside it. From 5 columns to 2 the step is 163840 (2.5), so the pairs start at
    // columns 0 and 2.
    const int64_t sx = int64_t{sourceWidth} * 65536 / destinationWidth;
    const int64_t sy = int64_t{sourceHeight} * 65536 / destinationHeight;
    for (int y = 0; y < destinationHeight; ++y) {
        const int64_t row = (y * sy) >> 16;
        const uint32_t* top = source + row * sourceWidth;
        const uint32_t* bottom = top + sourceWidth;
        uint32_t* out = destination + int64_t{y} * destinationWidth;
        for (int x = 0; x < destinationWidth; ++x) {
            const int64_t column = (x * sx) >> 16;
            const uint32_t a = top[column], b = top[column + 1], c = bottom[column], d = bottom[column + 1];
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Four channels add up to at most 1020, which shifts down to 255 and cannot spill
                // into the next channel.
                const uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) +
                                     ((d >> shift) & 0xFF);
                pixel |= (sum >> 2) << shift;
            }
            // In place this overwrites no pixel that is still to be read, since the write index
            // never gets ahead of the read index.
            out[x] = pixel;
        }
    }
}
