// Images into textures. Decoding through the runner (PNG_Load, JPEG_Decode) against the libraries'
// own fastest paths on the same bytes (libpng's simplified API to BGRA, libjpeg-turbo straight to
// BGRA); a texture page made by GR_Texture_CreateFromPage against that decode plus one glTexImage2D
// (and glGenerateMipmap, as the page gets a full chain); GR_TextureObject_Upload and a 32 x 32
// GR_TextureObject_UpdateRegion against plain glTexSubImage2D of the same rectangles, each to a
// glFinish. The last case loads 64 MB of pages and reports the process's resident memory.
// Run under SDL's offscreen driver: SDL_VIDEODRIVER=offscreen build/release/bench/bench_images
#include <png.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/JPEG_Main.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Platform/MemoryManager.h"
#include "Shim/D3D9/GLDevice.h"
#include "support/ImageFiles.h"

// Last: libjpeg's headers define TRUE and FALSE as macros.
#include <cstdio>
#include <jpeglib.h>

namespace {

using namespace tarn::test;

// A picture with structure and a little noise, so that the files compress as real art does.
uint8_t Sample(int x, int y, int channel) {
    // The products wrap at 32 bits and the shift keeps the top four, so the noise lies between 0
    // and 15.
    const uint32_t noise = (static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u) >> 28;
    // Bands that step every 7 columns and 5 rows, steeper in higher channels, plus a slow curve
    // and the noise. For x = 14, y = 10, channel 1 that is 4 * 2 * 3 = 24, plus 140 >> 6 = 2, plus
    // noise 10, so 36. Larger sums wrap at 256.
    return static_cast<uint8_t>(((x / 7 + y / 5) * (channel + 1) * 3 + (x * y >> 6) + noise) & 0xFF);
}

// Interleaved samples, row by row from the top. A fourth channel is alpha, which falls from 255 to
// 192 and starts again every 64 columns, so no pixel is fully transparent.
std::vector<uint8_t> Samples(int width, int height, int channels) {
    std::vector<uint8_t> s;
    s.reserve(static_cast<size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                s.push_back(c == 3 ? static_cast<uint8_t>(255 - (x & 63)) : Sample(x, y, c));
    return s;
}

// One byte per pixel, used as a palette index. Palette has 256 entries, so no sample can point
// outside it.
std::vector<uint8_t> PaletteSamples(int width, int height) {
    std::vector<uint8_t> s;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.push_back(Sample(x, y, 0));
    return s;
}

// 256 RGB triples. The third component wraps: entry 100 is 100, 155 and 300 - 256 = 44.
std::vector<uint8_t> Palette() {
    std::vector<uint8_t> p;
    for (int i = 0; i < 256; ++i)
        p.insert(p.end(),
                 {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)});
    return p;
}

// The values serve both as benchmark arguments and as indexes into the four cached files in
// PngFile, so a new kind needs a larger array there and a case of its own.
enum ImageKind { kRGBA1024, kPalette1024, kGrey1024, kRGB2048 };

// Builds a file the first time its kind is asked for and returns the cached one after that; an
// empty vector means not made yet. Callers fetch it before their loop, so encoding is not timed.
// The array is static and fixed in size, so the references stay valid.
const std::vector<uint8_t>& PngFile(int kind) {
    static std::vector<uint8_t> files[4];
    std::vector<uint8_t>& file = files[kind];
    if (file.empty()) {
        switch (kind) {
        case kRGBA1024:
            file = WritePng({.width = 1024,
                             .height = 1024,
                             .colourType = PNG_COLOR_TYPE_RGB_ALPHA,
                             .samples = Samples(1024, 1024, 4)});
            break;
        case kPalette1024:
            file = WritePng({.width = 1024,
                             .height = 1024,
                             .colourType = PNG_COLOR_TYPE_PALETTE,
                             .samples = PaletteSamples(1024, 1024),
                             .palette = Palette()});
            break;
        case kGrey1024:
            file = WritePng({.width = 1024,
                             .height = 1024,
                             .colourType = PNG_COLOR_TYPE_GRAY,
                             .samples = Samples(1024, 1024, 1)});
            break;
        // Covers kRGB2048, the one kind without a case label.
        default:
            file = WritePng({.width = 2048,
                             .height = 2048,
                             .colourType = PNG_COLOR_TYPE_RGB,
                             .samples = Samples(2048, 2048, 3)});
            break;
        }
    }
    return file;
}

// Encoded on the first call and shared by both JPEG benchmarks, so they decode the same bytes.
const std::vector<uint8_t>& JpegFile() {
    static const std::vector<uint8_t> file = WriteJpeg(1024, 1024, 3, Samples(1024, 1024, 3), 90);
    return file;
}

// Applied to both PNG benchmarks, so that their results line up kind by kind.
void SetImageArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("image")
        ->Arg(kRGBA1024)
        ->Arg(kPalette1024)
        ->Arg(kGrey1024)
        ->Arg(kRGB2048)
        ->Unit(benchmark::kMillisecond);
}

void PngLoad(benchmark::State& state) {
    const std::vector<uint8_t>& file = PngFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int w = 0, h = 0;
        // Declared before the load and inside the loop, so it outlives the use of the result and
        // ends with the iteration, its destructor being part of the measured time.
        const PNGImageScope held;
        benchmark::DoNotOptimize(PNG_Load(file.data(), file.size(), w, h, false));
    }
}

// libpng's simplified API, decoding to BGRA into a buffer it does not have to allocate twice.
bool SimplifiedDecode(const std::vector<uint8_t>& file, std::vector<uint8_t>& out, png_uint_32& width,
                      png_uint_32& height) {
    png_image image{};
    // libpng rejects a png_image whose version is not set; the other fields must start at zero.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
    // The format has to be chosen after the header is read and before the size is computed,
    // because PNG_IMAGE_SIZE depends on it: 1024 x 1024 in BGRA takes 4,194,304 bytes.
    image.format = PNG_FORMAT_BGRA;
    out.resize(PNG_IMAGE_SIZE(image));
    width = image.width;
    height = image.height;
    // A row stride of 0 means tightly packed rows from the top. Background and colour map are
    // null, as the output keeps its alpha and is not palettised. The call also frees what the
    // begin call allocated.
    return png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0;
}

void PngSimplified(benchmark::State& state) {
    const std::vector<uint8_t>& file = PngFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new vector for each iteration, so allocating and zero-filling the output counts
        // towards the decode.
        std::vector<uint8_t> out;
        png_uint_32 w = 0, h = 0;
        if (!SimplifiedDecode(file, out, w, h)) state.SkipWithError("libpng refused the file");
        benchmark::DoNotOptimize(out.data());
    }
}

void JpegDecode(benchmark::State& state) {
    const std::vector<uint8_t>& file = JpegFile();
    for (auto _ : state) {
        int w = 0, h = 0;
        // The caller owns the decoded pixels. They are freed inside the loop, so the release is
        // timed as it is for the vector in JpegTurboBGRA.
        MemFree(JPEG_Decode(file.data(), file.size(), w, h));
    }
}

void JpegTurboBGRA(benchmark::State& state) {
    const std::vector<uint8_t>& file = JpegFile();
    for (auto _ : state) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr error{};
        // The error manager must be in place before the decompressor is created. The standard one
        // ends the process on a fatal error, so no return code is tested below.
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, file.data(), file.size());
        jpeg_read_header(&info, TRUE);
        // Reading the header sets a default output colour space, so the override goes after it and
        // before jpeg_start_decompress, which fixes the output format.
        info.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&info);
        std::vector<uint8_t> out(static_cast<size_t>(info.output_width) * info.output_height * 4);
        while (info.output_scanline < info.output_height) {
            // jpeg_read_scanlines advances output_scanline, which both ends the loop and places
            // the next row: row 10 of a 1024-wide image starts at byte 40,960.
            JSAMPROW row = out.data() + static_cast<size_t>(info.output_scanline) * info.output_width * 4;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(out.data());
    }
}

// The device: the runner's window and GR_D3D_Init once for the program.
bool Open() {
    // Success alone is remembered. After a failure the next benchmark tries again, and each caller
    // skips itself when the result is false.
    static bool open = false;
    if (open) return true;
    GR_Settings().gameTitle = "images";
    // The window has to exist first, as GR_D3D_Init takes its handle.
    CreateMainWindow(64, 64);
    open = GR_D3D_Init(GR_Window_State().window, 64, 64, 0);
    return open;
}

// Makes the device's context current before handing out the GL functions, so that direct GL calls
// act on the context the runner draws with. Open must have succeeded, as the device pointer is
// used without a test.
GLApi& Context() {
    static_cast<GLDevice*>(GR_D3D_State().device)->MakeCurrent();
    return GL();
}

void CreateFromPage(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("no device");
    // A copy, so that nothing done to the page's bytes can reach the cached file the other
    // benchmarks use.
    std::vector<uint8_t> file = PngFile(kRGB2048);
    for (auto _ : state) {
        const int id = GR_Texture_CreateFromPage(file.data(), static_cast<uint32_t>(file.size()));
        // GL may return before an upload is done; waiting here puts the whole of it inside the
        // measured time.
        Context().Finish();
        // The texture is freed with the clock stopped: releasing it is not part of the comparison,
        // but keeping it would use more memory with each iteration.
        state.PauseTiming();
        GR_Texture_Free(id);
        state.ResumeTiming();
    }
}

void DecodeAndTexImage(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("no device");
    const std::vector<uint8_t>& file = PngFile(kRGB2048);
    // Fetched once, since nothing in the loop goes through the runner and could change the current
    // context.
    GLApi& gl = Context();
    for (auto _ : state) {
        std::vector<uint8_t> pixels;
        png_uint_32 w = 0, h = 0;
        SimplifiedDecode(file, pixels, w, h);
        GLuint name = 0;
        gl.GenTextures(1, &name);
        gl.BindTexture(GL_TEXTURE_2D, name);
        // GL_BGRA matches the byte order that SimplifiedDecode writes. Rows of four-byte pixels
        // also meet GL's default alignment, so no unpack setting is needed.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
                      GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        gl.GenerateMipmap(GL_TEXTURE_2D);
        gl.Finish();
        state.PauseTiming();
        gl.DeleteTextures(1, &name);
        state.ResumeTiming();
    }
}

std::vector<uint32_t> Pixels(int width, int height) {
    const std::vector<uint8_t> s = Samples(width, height, 4);
    std::vector<uint32_t> p(static_cast<size_t>(width) * height);
    // Sizes match, as both hold width * height * 4 bytes. Copying bytes keeps their order in
    // memory, whatever the machine's byte order.
    std::memcpy(p.data(), s.data(), s.size());
    return p;
}

// A 1024 x 1024 texture in the pool the benchmark's argument names: 0 the default pool (an Ex device,
// as the runner makes), 1 the managed pool. The pool goes back to the default at the end.
class PoolTexture {
public:
    // The pool is set before the texture is created, which is when the choice has to be known.
    // pixels is an initializer, so it is filled before the body passes it on; its length goes over
    // in bytes, 4 per element.
    explicit PoolTexture(const benchmark::State& state) : pixels(Pixels(1024, 1024)) {
        GR_D3D_State().managedPool = static_cast<int>(state.range(0));
        id_ = GR_Texture_CreateFromPixels(1024, 1024, pixels.data(), pixels.size() * 4);
        object = GR_Texture_Get(id_);
    }
    // Frees the texture before the pool setting goes back, so that its release happens under the
    // setting it was made with.
    ~PoolTexture() {
        GR_Texture_Free(id_);
        GR_D3D_State().managedPool = 0;
    }
    const std::vector<uint32_t> pixels;
    // Not owned here: it is looked up from id_ and must not be used after the destructor has freed
    // that id.
    TextureObject* object;

private:
    int id_;
};

void Upload(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("no device");
    const PoolTexture texture(state);
    for (auto _ : state) {
        GR_TextureObject_Upload(texture.object, 0, 1024, 1024, texture.pixels.data());
        Context().Finish();
    }
}

void UpdateRegion(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("no device");
    const PoolTexture texture(state);
    int n = 0;
    for (auto _ : state) {
        // Walks the texture in 32 x 32 tiles, left to right and then down: n = 33 gives x = 32, y
        // = 32, and n = 1024 is back at the corner. The rectangle stays inside the texture.
        const int x = (n * 32) % 1024, y = (n / 32 * 32) % 1024;
        ++n;
        GR_TextureObject_UpdateRegion(texture.object, x, y, 32, 32);
        Context().Finish();
    }
}

// Plain glTexSubImage2D of a width x height rectangle of a 1024 x 1024 texture, to a glFinish.
void TexSubImage(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("no device");
    const int side = static_cast<int>(state.range(0));
    const std::vector<uint32_t> pixels = Pixels(1024, 1024);
    GLApi& gl = Context();
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1024, 1024, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    // Tells GL that source rows are 1024 pixels apart; otherwise it would take a 32-wide rectangle
    // from consecutive pixels of one row.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 1024);
    int n = 0;
    for (auto _ : state) {
        // With side 32 this is the same walk as in UpdateRegion. With side 1024 both remainders
        // are 0, so the whole texture is replaced each time.
        const int x = (n * side) % 1024, y = (n / 32 * side) % 1024;
        ++n;
        gl.BindTexture(GL_TEXTURE_2D, name);
        // The source pointer moves to the same rectangle in the picture: x = 32, y = 32 starts at
        // pixel 32 * 1024 + 32 = 32,800.
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, side, side, GL_BGRA, GL_UNSIGNED_BYTE,
                         pixels.data() + static_cast<size_t>(y) * 1024 + x);
        gl.Finish();
    }
    // The context is shared with the runner's own uploads, which would read their rows wrongly if
    // the row length stayed set.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.DeleteTextures(1, &name);
}

// The second number in statm is the resident size in pages, counted here as 4,096 bytes each:
// 1,000 pages are 4,096,000 bytes. If the file can't be read the result is 0.
int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// 16 PNG pages of 1024 x 1024 RGBA (64 MB of pixels) made at once, as a game's pages at load.
void ResidentAfterPages(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("no device");
    std::vector<uint8_t> file = PngFile(kRGBA1024);
    // The 16 copies exist before the first reading, so the compressed files are not counted in the
    // growth.
    std::vector<std::vector<uint8_t>> pages(16, file);
    for (auto _ : state) {
        const int64_t before = ResidentBytes();
        std::vector<int> ids;
        for (std::vector<uint8_t>& page : pages)
            ids.push_back(GR_Texture_CreateFromPage(page.data(), static_cast<uint32_t>(page.size())));
        // Waits for outstanding uploads, so the second reading is not taken while the driver is
        // still working.
        Context().Finish();
        // Read while the 16 textures are still alive. The difference is in units of 1,048,576
        // bytes, the same as the fixed 64 beside it (16 pages of 4 MB).
        state.counters["resident_MB"] = static_cast<double>(ResidentBytes() - before) / (1 << 20);
        state.counters["pixels_MB"] = 64;
        for (const int id : ids)
            GR_Texture_Free(id);
    }
}

} // namespace

BENCHMARK(PngLoad)->Apply(SetImageArgs);
BENCHMARK(PngSimplified)->Apply(SetImageArgs);
BENCHMARK(JpegDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegTurboBGRA)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateFromPage)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeAndTexImage)->Unit(benchmark::kMillisecond);
BENCHMARK(Upload)->ArgName("managed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(TexSubImage)->ArgName("side")->Arg(1024)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateRegion)->ArgName("managed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// One iteration, because a second one could reuse memory left from the first and show less growth.
BENCHMARK(ResidentAfterPages)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
