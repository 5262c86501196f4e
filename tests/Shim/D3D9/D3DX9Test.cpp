// The image loader: sizes, halving, mip chains and formats of textures made from image files, DDS
// files uploaded as they are, and locks that read texels back from the device.
#include "Shim/D3D9/D3DX9.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/OffscreenDevice.h"

namespace {

// A file format of the test: "TEST", width, height, one 0xAARRGGBB colour for every pixel. The
// decoder remembers how often it was asked to halve, and counts its decodings (some run on workers).
int g_halvings = -1;
std::atomic<int> g_decodes{0};

uint32_t Word(const void* data, size_t at) {
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(data) + at, 4);
    return v;
}

bool TestInfo(const void* data, size_t size, int& width, int& height, D3DXIMAGE_FILEFORMAT& format) {
    if (size != 16 || std::memcmp(data, "TEST", 4) != 0) return false;
    width = static_cast<int>(Word(data, 4));
    height = static_cast<int>(Word(data, 8));
    format = D3DXIFF_PNG;
    return true;
}

void Release(uint32_t* pixels) {
    delete[] pixels;
}

bool TestDecode(const void* data, size_t size, int halvings, D3DXDecodedImage& out) {
    int width = 0, height = 0;
    D3DXIMAGE_FILEFORMAT format;
    if (!TestInfo(data, size, width, height, format)) return false;
    ++g_decodes;
    g_halvings = halvings;
    out.width = width >> halvings;
    out.height = height >> halvings;
    out.pixels = new uint32_t[static_cast<size_t>(out.width) * out.height];
    std::fill_n(out.pixels, out.width * out.height, Word(data, 12));
    out.release = Release;
    return true;
}

std::vector<uint8_t> TestFile(uint32_t width, uint32_t height, uint32_t colour) {
    std::vector<uint8_t> file = {'T', 'E', 'S', 'T'};
    for (const uint32_t v : {width, height, colour})
        for (int shift = 0; shift < 32; shift += 8)
            file.push_back(static_cast<uint8_t>(v >> shift));
    return file;
}

// A 4 x 4 DDS file of one DXT5 block: opaque colour 0 (pure red in RGB565) everywhere.
std::vector<uint8_t> RedDds() {
    std::vector<uint8_t> file(128 + 16, 0);
    std::memcpy(file.data(), "DDS ", 4);
    const uint32_t fields[] = {124, 0x81007, 4, 4, 16, 0, 1};
    std::memcpy(file.data() + 4, fields, sizeof fields);
    const uint32_t format[] = {32, 4};
    std::memcpy(file.data() + 76, format, sizeof format);
    std::memcpy(file.data() + 84, "DXT5", 4);
    const uint8_t block[16] = {255, 255, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    std::memcpy(file.data() + 128, block, 16);
    return file;
}

class ImageLoader : public ::testing::Test {
protected:
    ImageLoader() : gpu(8, 8) { D3DX_SetImageDecoder({TestInfo, TestDecode}); }
    ~ImageLoader() override {
        D3DX_SetImageDecoder({});
        D3D9_SafeRelease(texture);
    }
    HRESULT Load(const std::vector<uint8_t>& file, UINT width = D3DX_DEFAULT, UINT height = D3DX_DEFAULT,
                 UINT levels = D3DX_DEFAULT, D3DFORMAT format = D3DX_DEFAULT_FORMAT) {
        D3D9_SafeRelease(texture);
        return D3DXCreateTextureFromFileInMemoryEx(gpu.Device(), file.data(), static_cast<UINT>(file.size()), width,
                                                   height, levels, 0, format, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                                   D3DX_DEFAULT, 0, &info, nullptr, &texture);
    }
    D3DSURFACE_DESC Level(UINT level) {
        D3DSURFACE_DESC desc{};
        texture->GetLevelDesc(level, &desc);
        return desc;
    }
    // The level's texels read through a lock.
    std::vector<uint32_t> Texels(UINT level) {
        const D3DSURFACE_DESC desc = Level(level);
        D3DLOCKED_RECT locked{};
        std::vector<uint32_t> out;
        if (FAILED(texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY))) return out;
        for (UINT y = 0; y < desc.Height; ++y)
            for (UINT x = 0; x < desc.Width; ++x)
                out.push_back(static_cast<const uint32_t*>(locked.pBits)[y * (locked.Pitch / 4) + x]);
        texture->UnlockRect(level);
        return out;
    }

    OffscreenDevice gpu;
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO info{};
};

TEST_F(ImageLoader, KeepsTheImageSizeWithAWholeMipChain) {
    ASSERT_EQ(Load(TestFile(6, 5, 0xFF336699)), D3D_OK);
    EXPECT_EQ(info.Width, 6u);
    EXPECT_EQ(info.Height, 5u);
    EXPECT_EQ(Level(0).Width, 6u) << "no rounding to powers of two";
    EXPECT_EQ(texture->GetLevelCount(), 3u);
    EXPECT_EQ(Texels(2), std::vector<uint32_t>(1, 0xFF336699)) << "the chain is filled from level 0";
    EXPECT_EQ(g_halvings, 0);
    ASSERT_EQ(Load(TestFile(6, 5, 0), D3DX_DEFAULT, D3DX_DEFAULT, 1), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 1u);
}

TEST_F(ImageLoader, HonoursASizeThatIsTheImageHalved) {
    ASSERT_EQ(Load(TestFile(64, 32, 0xFF000000), 16, 8), D3D_OK);
    EXPECT_EQ(g_halvings, 2);
    EXPECT_EQ(Level(0).Width, 16u);
    EXPECT_EQ(info.Width, 64u) << "the information gives the image's own size";
    ASSERT_EQ(Load(TestFile(64, 32, 0xFF000000), 20, 8), D3D_OK);
    EXPECT_EQ(g_halvings, 0) << "any other size is ignored";
    EXPECT_EQ(Level(0).Width, 64u);
}

TEST_F(ImageLoader, TakesAnImageDecodedAheadOnceAndDropsTheOthers) {
    const std::vector<uint8_t> file = TestFile(6, 5, 0xFF336699), other = TestFile(4, 4, 0xFF000000);
    const std::vector<uint8_t> unreadable(16, 0), dds = RedDds();
    g_decodes = 0;
    for (const std::vector<uint8_t>* f : {&file, &other, &unreadable, &dds})
        D3DX_DecodeAhead(f->data(), f->size());
    ASSERT_EQ(Load(file), D3D_OK);
    EXPECT_EQ(Texels(0), std::vector<uint32_t>(30, 0xFF336699));
    EXPECT_EQ(Texels(2), std::vector<uint32_t>(1, 0xFF336699)) << "the chain is filled from the pixels taken";
    ASSERT_EQ(Load(file), D3D_OK) << "taken once: the next texture decodes the image itself";
    EXPECT_EQ(Load(unreadable), D3DXERR_INVALIDDATA);
    ASSERT_EQ(Load(dds), D3D_OK) << "DDS blocks are never decoded";
    D3DX_DropDecodedAhead();
    EXPECT_EQ(g_decodes, 3) << "file twice and other once";
    ASSERT_EQ(Load(other), D3D_OK);
    EXPECT_EQ(g_decodes, 4) << "dropped: decoded again";
}

// More images than there are workers, their textures made at once and read back last first, one
// released unseen: each texture holds its own image's pixels, and no image is decoded twice.
TEST_F(ImageLoader, TexturesOfImagesDecodedAheadEachGetTheirOwnPixels) {
    std::vector<std::vector<uint8_t>> files;
    for (uint32_t i = 0; i < 12; ++i)
        files.push_back(TestFile(4, 3, 0xFF000000 | i * 0x100F01));
    g_decodes = 0;
    for (const std::vector<uint8_t>& f : files)
        D3DX_DecodeAhead(f.data(), f.size());
    std::vector<IDirect3DTexture9*> made;
    for (const std::vector<uint8_t>& f : files) {
        ASSERT_EQ(Load(f), D3D_OK);
        EXPECT_EQ(Level(0).Width, 4u);
        made.push_back(std::exchange(texture, nullptr));
    }
    D3D9_SafeRelease(made[5]);
    for (size_t i = made.size(); i-- > 0;) {
        if (!made[i]) continue;
        texture = made[i];
        EXPECT_EQ(Texels(0), std::vector<uint32_t>(12, 0xFF000000 | static_cast<uint32_t>(i) * 0x100F01))
            << i;
        EXPECT_EQ(Texels(2), std::vector<uint32_t>(1, 0xFF000000 | static_cast<uint32_t>(i) * 0x100F01)) << i;
        D3D9_SafeRelease(texture);
    }
    D3DX_DropDecodedAhead();
    EXPECT_LE(g_decodes, 12);
    EXPECT_GE(g_decodes, 11) << "the one released unseen may go undecoded";
}

// The decodings of "TEST" files, counted per image (by its colour), and a latch: while it is shut,
// every decoding waits at it after it has begun, except on a thread marked to pass. Decodings finish
// after the pixels are written; releases count the pixels freed.
class DecodeLatch {
public:
    void Reset(bool shut) {
        const std::lock_guard lock(mutex_);
        shut_ = shut;
        perImage_.clear();
        begun_ = finished_ = released_ = 0;
    }
    void Open() {
        {
            const std::lock_guard lock(mutex_);
            shut_ = false;
        }
        changed_.notify_all();
    }
    // True once `count` decodings have begun; false after a long wait, so a fault fails the test
    // rather than hanging it.
    bool WaitForBegun(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return begun_ >= count; });
    }
    int Begun() { return Read(begun_); }
    int Finished() { return Read(finished_); }
    int Released() { return Read(released_); }
    std::map<uint32_t, int> PerImage() {
        const std::lock_guard lock(mutex_);
        return perImage_;
    }

    static bool Decode(const void* data, size_t size, int halvings, D3DXDecodedImage& out);
    static void Release(uint32_t* pixels);
    static thread_local bool passes; // this thread's decodings never wait at the latch

private:
    int Read(const int& value) {
        const std::lock_guard lock(mutex_);
        return value;
    }
    void Begin(uint32_t colour) {
        std::unique_lock lock(mutex_);
        ++perImage_[colour];
        ++begun_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !shut_ || passes; });
    }
    void Count(int& value) {
        const std::lock_guard lock(mutex_);
        ++value;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool shut_ = false;
    std::map<uint32_t, int> perImage_;
    int begun_ = 0, finished_ = 0, released_ = 0;
};

DecodeLatch g_latch;
thread_local bool DecodeLatch::passes = false;

bool DecodeLatch::Decode(const void* data, size_t size, int halvings, D3DXDecodedImage& out) {
    int width = 0, height = 0;
    D3DXIMAGE_FILEFORMAT format;
    if (!TestInfo(data, size, width, height, format)) return false;
    g_latch.Begin(Word(data, 12));
    const bool ok = TestDecode(data, size, halvings, out);
    out.release = DecodeLatch::Release;
    g_latch.Count(g_latch.finished_);
    return ok;
}

void DecodeLatch::Release(uint32_t* pixels) {
    g_latch.Count(g_latch.released_);
    ::Release(pixels);
}

// Images decoded ahead by the worker pool, with the latch deciding when the workers' decodings end.
class DecodeAheadPool : public ImageLoader {
protected:
    DecodeAheadPool() {
        D3DX_SetImageDecoder({TestInfo, DecodeLatch::Decode});
        g_latch.Reset(true);
    }
    ~DecodeAheadPool() override { // nothing may still read the files once they go
        g_latch.Open();
        D3DX_DropDecodedAhead();
    }

    // `count` files of distinct colours (distinct from other rounds' by `round`), queued ahead.
    void QueueFiles(int count, uint32_t round) {
        files.clear();
        for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i)
            files.push_back(TestFile(3, 2, Colour(round, i)));
        for (const std::vector<uint8_t>& f : files)
            D3DX_DecodeAhead(f.data(), f.size());
    }
    static uint32_t Colour(uint32_t round, uint32_t i) { return 0xFF000000 | round << 16 | i; }
    // The round's `count` images, each counted once.
    static std::map<uint32_t, int> Once(uint32_t round, size_t count) {
        std::map<uint32_t, int> once;
        for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i)
            once[Colour(round, i)] = 1;
        return once;
    }
    // Each of the round's images decoded exactly once, and nothing else.
    void ExpectEachDecodedOnce(uint32_t round) { EXPECT_EQ(g_latch.PerImage(), Once(round, files.size())); }

    const int workers = static_cast<int>(std::max<size_t>(D3DX_DecodersBeside(), 1));
    std::vector<std::vector<uint8_t>> files;
};

// Every worker holds an image whose texture has taken it, and three more images wait unstarted when
// the drop comes: the drop decodes those three on its own thread, without waiting for the workers,
// and each image is decoded once however the workers and the drop meet.
TEST_F(DecodeAheadPool, ADropDecodesTheImagesNoWorkerBeganItself) {
    QueueFiles(workers, 1);
    ASSERT_TRUE(g_latch.WaitForBegun(workers));
    std::vector<IDirect3DTexture9*> made; // each owes the image a worker is decoding
    for (const std::vector<uint8_t>& f : files) {
        ASSERT_EQ(Load(f), D3D_OK);
        made.push_back(std::exchange(texture, nullptr));
    }
    const std::vector<std::vector<uint8_t>> taken = std::exchange(files, {});
    QueueFiles(3, 2);
    std::thread dropper([] {
        DecodeLatch::passes = true;
        D3DX_DropDecodedAhead();
    });
    dropper.join();
    EXPECT_EQ(g_latch.Begun(), workers + 3) << "no image decoded twice, none left undecoded";
    EXPECT_EQ(g_latch.Finished(), 3) << "the workers are still held";
    g_latch.Open();
    for (size_t i = 0; i < made.size(); ++i) {
        texture = made[i];
        EXPECT_EQ(Texels(0), std::vector<uint32_t>(6, Colour(1, static_cast<uint32_t>(i)))) << i;
        D3D9_SafeRelease(texture);
    }
    std::map<uint32_t, int> once = Once(1, taken.size());
    once.merge(Once(2, files.size()));
    EXPECT_EQ(g_latch.PerImage(), once);
}

// Every worker holds an image no texture took, and more wait unstarted, when the drop comes: it
// returns only after every one of them has been decoded, each once.
TEST_F(DecodeAheadPool, ADropWaitsForTheImagesMidDecode) {
    QueueFiles(workers + 3, 1);
    ASSERT_TRUE(g_latch.WaitForBegun(workers));
    EXPECT_EQ(g_latch.Begun(), workers) << "one image per worker, the rest queued";
    int finishedAtReturn = -1;
    std::promise<void> dropping;
    std::thread dropper([&] {
        DecodeLatch::passes = true;
        dropping.set_value();
        D3DX_DropDecodedAhead();
        finishedAtReturn = g_latch.Finished();
    });
    dropping.get_future().wait(); // a drop that does not wait mostly returns before the workers go on
    g_latch.Open();
    dropper.join();
    EXPECT_EQ(finishedAtReturn, workers + 3) << "the drop returned before every image was decoded";
    ExpectEachDecodedOnce(1);
}

// After a drop the pool still decodes: a second round, again more images than workers, is taken up
// by the workers, and each texture made from it holds its own image's pixels.
TEST_F(DecodeAheadPool, WorkersDecodeASecondRoundAfterADrop) {
    QueueFiles(workers + 1, 1);
    ASSERT_TRUE(g_latch.WaitForBegun(workers));
    g_latch.Open();
    D3DX_DropDecodedAhead();
    ExpectEachDecodedOnce(1);

    g_latch.Reset(true);
    QueueFiles(workers + 2, 2);
    ASSERT_TRUE(g_latch.WaitForBegun(workers)) << "no worker took the second round";
    g_latch.Open();
    for (auto i = static_cast<uint32_t>(files.size()); i-- > 0;) {
        ASSERT_EQ(Load(files[i]), D3D_OK);
        EXPECT_EQ(Texels(0), std::vector<uint32_t>(6, Colour(2, i))) << i;
    }
    D3D9_SafeRelease(texture);
    D3DX_DropDecodedAhead();
    ExpectEachDecodedOnce(2);
}

// At the end of the process the workers mid-decode finish, the images still queued are let go, and
// every pixel decoded is freed: the process ends with its own exit code instead of hanging or
// aborting on a thread left running.
void ExitWhileWorkersDecode(int workers) {
    std::atexit([] { // runs after the pool and its images are gone
        std::fprintf(stderr, "[begun=finished %d][freed all %d]", g_latch.Begun() == g_latch.Finished(),
                     g_latch.Finished() == g_latch.Released());
    });
    D3DX_SetImageDecoder({TestInfo, DecodeLatch::Decode});
    g_latch.Reset(true);
    static std::vector<std::vector<uint8_t>> files; // the bytes outlive the pool
    for (uint32_t i = 0; i < static_cast<uint32_t>(workers) + 2; ++i)
        files.push_back(TestFile(2, 2, 0xFF000000 | i));
    for (const std::vector<uint8_t>& f : files)
        D3DX_DecodeAhead(f.data(), f.size());
    if (!g_latch.WaitForBegun(workers)) std::_Exit(3);
    std::atexit([] { g_latch.Open(); }); // runs before the pool ends
    std::exit(7);
}

TEST(DecodeAheadPoolDeathTest, EndsWithTheProcessWhileWorkersDecode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int workers = static_cast<int>(std::max<size_t>(D3DX_DecodersBeside(), 1));
    EXPECT_EXIT(ExitWhileWorkersDecode(workers), testing::ExitedWithCode(7),
                "\\[begun=finished 1\\]\\[freed all 1\\]");
}

TEST_F(ImageLoader, CompressesWhenAskedAndUploadsDdsBlocksAsTheyAre) {
    ASSERT_EQ(Load(TestFile(8, 8, 0xFFFFFFFF), D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_DXT5), D3D_OK);
    EXPECT_EQ(Level(0).Format, D3DFMT_DXT5);
    ASSERT_EQ(Load(RedDds()), D3D_OK);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_DDS);
    EXPECT_EQ(info.Format, D3DFMT_DXT5);
    EXPECT_EQ(Level(0).Format, D3DFMT_DXT5);
    EXPECT_EQ(texture->GetLevelCount(), 1u) << "the file's own levels";
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(std::memcmp(locked.pBits, RedDds().data() + 128, 16), 0) << "the block reads back unchanged";
    texture->UnlockRect(0);
}

TEST_F(ImageLoader, RefusesWhatItCannotRead) {
    EXPECT_EQ(Load({'J', 'U', 'N', 'K'}), D3DXERR_INVALIDDATA);
    EXPECT_EQ(texture, nullptr);
    std::vector<uint8_t> dds = RedDds();
    dds.resize(130); // the block cut short
    EXPECT_EQ(Load(dds), D3DXERR_INVALIDDATA);
    EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(nullptr, 0, &info), D3DXERR_INVALIDDATA);
}

TEST_F(ImageLoader, LocksReadTheDeviceTexelsAndDiscardingLocksWriteThemWhole) {
    ASSERT_EQ(Load(TestFile(4, 4, 0xFF00FF00), D3DX_DEFAULT, D3DX_DEFAULT, 1), D3D_OK);
    const RECT corner{2, 2, 4, 4};
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, &corner, D3DLOCK_DISCARD), D3D_OK);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            static_cast<uint32_t*>(locked.pBits)[y * (locked.Pitch / 4) + x] = 0xFFFF0000;
    texture->UnlockRect(0);
    ASSERT_EQ(texture->LockRect(0, &locked, &corner, 0), D3D_OK) << "a lock that keeps the texels reads them";
    EXPECT_EQ(static_cast<uint32_t*>(locked.pBits)[0], 0xFFFF0000u);
    texture->UnlockRect(0);
    const std::vector<uint32_t> all = Texels(0);
    EXPECT_EQ(all[0], 0xFF00FF00u);
    EXPECT_EQ(all[15], 0xFFFF0000u);
    const uint32_t blue[2] = {0xFF0000FF, 0xFF0000FF};
    const RECT row{0, 0, 2, 1};
    ASSERT_EQ(texture->WriteRect(0, &row, blue, 8), D3D_OK);
    EXPECT_EQ(Texels(0)[1], 0xFF0000FFu);
}

} // namespace
