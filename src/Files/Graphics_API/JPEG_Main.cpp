#include "Files/Graphics_API/JPEG_Main.h"

#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <gif_lib.h>

#include <csetjmp>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Platform/MemoryManager.h"

namespace {

// JPEG.

// The standard error manager, except that a fatal error jumps back to the decoder instead of ending
// the process, and messages go to the debug console.
struct JPEGError {
    jpeg_error_mgr manager;
    jmp_buf back;
};

void JPEG_ErrorExit(j_common_ptr info) {
    longjmp(reinterpret_cast<JPEGError*>(info->err)->back, 1);
}

void JPEG_OutputMessage(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    DebugConsole->Output("libjpeg: %s\n", text);
}

// The memory source: the whole file is the first buffer; once it is used up, the source supplies a
// fake end-of-image marker, so that a truncated file ends the image.
const JOCTET kFakeEnd[2] = {0xFF, JPEG_EOI};

void JPEG_InitSource(j_decompress_ptr) {}
void JPEG_TermSource(j_decompress_ptr) {}

boolean JPEG_FillInputBuffer(j_decompress_ptr info) {
    info->src->next_input_byte = kFakeEnd;
    info->src->bytes_in_buffer = sizeof kFakeEnd;
    return TRUE;
}

void JPEG_SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = info->src;
    const size_t skip =
        static_cast<size_t>(count) < src->bytes_in_buffer ? static_cast<size_t>(count) : src->bytes_in_buffer;
    src->next_input_byte += skip;
    src->bytes_in_buffer -= skip;
}

struct JPEGJob {
    jpeg_decompress_struct info;
    JPEGError error;
    jpeg_source_mgr source;
    JSAMPLE* row = nullptr;
    uint32_t* pixels = nullptr;
};

void Start(JPEGJob& job, const void* data, size_t size) {
    job.info.err = jpeg_std_error(&job.error.manager);
    job.error.manager.error_exit = JPEG_ErrorExit;
    job.error.manager.output_message = JPEG_OutputMessage;
    jpeg_create_decompress(&job.info);
    job.source.next_input_byte = static_cast<const JOCTET*>(data);
    job.source.bytes_in_buffer = size;
    job.source.init_source = JPEG_InitSource;
    job.source.fill_input_buffer = JPEG_FillInputBuffer;
    job.source.skip_input_data = JPEG_SkipInputData;
    job.source.resync_to_restart = jpeg_resync_to_restart;
    job.source.term_source = JPEG_TermSource;
    job.info.src = &job.source;
}

// False when no image header follows the tables.
bool ReadHeader(JPEGJob& job) {
    int answer;
    do {
        answer = jpeg_read_header(&job.info, FALSE);
    } while (answer == JPEG_HEADER_TABLES_ONLY);
    return answer == JPEG_HEADER_OK && Image_SizeAllowed(job.info.image_width, job.info.image_height);
}

uint32_t PackJPEG(const JSAMPLE* p, int components) {
    switch (components) {
    case 1:
        return 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[0]} << 8 | p[0];
    case 3:
        return 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    case 4:
        return uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    default:
        return 0;
    }
}

void DecodeRows(JPEGJob& job) {
    // Colour images come out of the decoder as blue, green, red and an opaque alpha, straight into
    // the pixels: the packing below would give the same bytes.
    const bool direct = job.info.out_color_space == JCS_RGB;
    if (direct) job.info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&job.info);
    const JDIMENSION width = job.info.output_width, height = job.info.output_height;
    const int components = job.info.output_components;
    if (!Image_SizeAllowed(width, height)) longjmp(job.error.back, 1);
    job.pixels = static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(Image_Bytes(width, height)), true));
    if (!direct)
        job.row = static_cast<JSAMPLE*>(MEM_ALLOC(size_t{width} * static_cast<size_t>(components), true));
    if (!job.pixels || (!direct && !job.row)) longjmp(job.error.back, 1);
    while (job.info.output_scanline < height) {
        uint32_t* out = job.pixels + size_t{job.info.output_scanline} * width;
        JSAMPROW rows[1] = {direct ? reinterpret_cast<JSAMPLE*>(out) : job.row};
        if (jpeg_read_scanlines(&job.info, rows, 1) != 1) break;
        if (direct) continue;
        for (JDIMENSION x = 0; x < width; ++x)
            out[x] = PackJPEG(job.row + size_t{x} * static_cast<size_t>(components), components);
    }
    jpeg_finish_decompress(&job.info);
}

// The error return point, in a frame that holds nothing with a destructor.
bool RunJPEG(JPEGJob& job, bool pixels) {
    if (setjmp(job.error.back)) return false;
    if (!ReadHeader(job)) return false;
    if (pixels) DecodeRows(job);
    return true;
}

// The image's size, and its pixels when asked for (null for the size alone).
bool DecodeJPEG(const void* data, size_t size, int& width, int& height, uint32_t** pixels) {
    width = height = -1;
    if (!data || size == 0) return false;
    JPEGJob job{};
    Start(job, data, size);
    const bool ok = RunJPEG(job, pixels != nullptr);
    if (ok) {
        width = static_cast<int>(pixels ? job.info.output_width : job.info.image_width);
        height = static_cast<int>(pixels ? job.info.output_height : job.info.image_height);
    }
    jpeg_destroy_decompress(&job.info);
    MemFree(job.row);
    if (pixels && ok)
        *pixels = job.pixels;
    else
        MemFree(job.pixels);
    return ok;
}

// GIF.

struct GIFSource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

int GIF_ReadCallback(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<GIFSource*>(gif->UserData);
    const size_t left = source->size - source->position;
    const size_t n = count > 0 ? (static_cast<size_t>(count) < left ? static_cast<size_t>(count) : left) : 0;
    std::memcpy(out, source->data + source->position, n);
    source->position += n;
    return static_cast<int>(n);
}

class GIFFile {
public:
    GIFFile(const void* data, size_t size) : source_{static_cast<const uint8_t*>(data), size, 0} {
        int error = 0;
        gif_ = data ? DGifOpen(&source_, GIF_ReadCallback, &error) : nullptr;
    }
    ~GIFFile() {
        int error = 0;
        if (gif_) DGifCloseFile(gif_, &error);
    }
    GIFFile(const GIFFile&) = delete;
    GIFFile& operator=(const GIFFile&) = delete;
    GifFileType* Get() const { return gif_; }
    GifFileType* operator->() const { return gif_; }
    explicit operator bool() const { return gif_ && Image_SizeAllowed(gif_->SWidth, gif_->SHeight); }

private:
    GIFSource source_;
    GifFileType* gif_;
};

// Reads the extensions before the first image (keeping the transparent index of its graphic-control
// extension) and the first image's descriptor; false when there is none or the file is damaged.
bool FindFirstImage(GIFFile& gif, int& transparent) {
    transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif.Get(), &type) == GIF_ERROR) return false;
        if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif.Get()) != GIF_ERROR;
        if (type != EXTENSION_RECORD_TYPE) return false;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif.Get(), &code, &block) == GIF_ERROR) return false;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            transparent = (block[1] & 1) ? block[4] : -1;
        while (block)
            if (DGifGetExtensionNext(gif.Get(), &block) == GIF_ERROR) return false;
    }
}

uint32_t GIFPixel(const ColorMapObject& map, int index, int transparent) {
    if (index >= map.ColorCount) return 0;
    const GifColorType& c = map.Colors[index];
    const uint32_t alpha = index == transparent ? 0 : 0xFF000000u;
    return alpha | uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
}

// The rows of the first image in file order (interlaced images in their four passes), each placed
// on the screen at the image's offset where it falls inside.
bool ReadRaster(GIFFile& gif, uint32_t* pixels, int transparent) {
    const GifImageDesc& image = gif->Image;
    const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || image.Width <= 0 || image.Height <= 0 ||
        !Image_SizeAllowed(image.Width, image.Height, 1))
        return false;
    MemPtr<uint8_t> row(static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(image.Width), false)));
    if (!row) return false;
    static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    const int passes = image.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = image.Interlace ? kStart[pass] : 0, step = image.Interlace ? kStep[pass] : 1;
        for (int y = start; y < image.Height; y += step) {
            if (DGifGetLine(gif.Get(), row.get(), image.Width) == GIF_ERROR) return false;
            const int64_t screenY = int64_t{image.Top} + y;
            if (screenY >= gif->SHeight) continue;
            uint32_t* out = pixels + screenY * gif->SWidth;
            for (int x = 0; x < image.Width; ++x) {
                const int64_t screenX = int64_t{image.Left} + x;
                if (screenX < gif->SWidth) out[screenX] = GIFPixel(*map, row.get()[x], transparent);
            }
        }
    }
    return true;
}

} // namespace

uint32_t* JPEG_Decode(const void* data, size_t size, int& width, int& height) {
    uint32_t* pixels = nullptr;
    return DecodeJPEG(data, size, width, height, &pixels) ? pixels : nullptr;
}

bool JPEG_GetSize(const void* data, size_t size, int& width, int& height) {
    return DecodeJPEG(data, size, width, height, nullptr);
}

uint32_t* GIF_Decode(const void* data, size_t size, int& width, int& height) {
    width = height = -1;
    GIFFile gif(data, size);
    int transparent = -1;
    if (!gif || !FindFirstImage(gif, transparent)) return nullptr;
    MemPtr<uint32_t> pixels(
        static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(Image_Bytes(gif->SWidth, gif->SHeight)), true)));
    if (!pixels || !ReadRaster(gif, pixels.get(), transparent)) return nullptr;
    width = gif->SWidth;
    height = gif->SHeight;
    return pixels.release();
}

bool GIF_GetSize(const void* data, size_t size, int& width, int& height) {
    GIFFile gif(data, size);
    width = gif ? gif->SWidth : -1;
    height = gif ? gif->SHeight : -1;
    return static_cast<bool>(gif);
}
