#include "Shim/D3D9/D3DX9.h"

#include "Shim/D3D9/GLDevice.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

D3DXImageDecoder& Decoder() {
    static D3DXImageDecoder decoder;
    return decoder;
}

uint32_t Read32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A DDS file of DXT1 to DXT5 blocks: "DDS ", the 124-byte header, then the levels' blocks.
struct DDSFile {
    UINT width = 0, height = 0, levels = 1;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    const uint8_t* blocks = nullptr;
    size_t size = 0; // bytes of blocks
};

constexpr size_t kDDSHeader = 4 + 124;

size_t LevelBytes(const GLFormatInfo& f, UINT width, UINT height, UINT level) {
    const int w = static_cast<int>(std::max(width >> level, 1u)),
              h = static_cast<int>(std::max(height >> level, 1u));
    return static_cast<size_t>(GL_RowPitch(f, w)) * GL_RowCount(f, h);
}

bool ReadDDS(const void* data, size_t size, DDSFile& dds) {
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p || size < kDDSHeader || std::memcmp(p, "DDS ", 4) != 0 || Read32(p + 4) != 124) return false;
    dds.height = Read32(p + 4 + 8);
    dds.width = Read32(p + 4 + 12);
    dds.levels = std::max<UINT>(Read32(p + 4 + 24), 1);
    dds.format = static_cast<D3DFORMAT>(Read32(p + 4 + 80));
    const GLFormatInfo* f = GL_FindFormat(dds.format);
    if (!f || !f->compressed || dds.width == 0 || dds.height == 0 || dds.width > 32767 || dds.height > 32767)
        return false;
    dds.blocks = p + kDDSHeader;
    dds.size = size - kDDSHeader;
    size_t needed = 0;
    UINT levels = 0;
    while (levels < dds.levels && levels < 16) { // the levels the file holds whole
        const size_t bytes = LevelBytes(*f, dds.width, dds.height, levels);
        if (needed + bytes > dds.size) break;
        needed += bytes;
        ++levels;
    }
    dds.levels = levels;
    return levels > 0;
}

bool ReadInfo(const void* data, size_t size, D3DXIMAGE_INFO& info) {
    DDSFile dds;
    if (ReadDDS(data, size, dds)) {
        info = {dds.width, dds.height, 1, dds.levels, dds.format, D3DRTYPE_TEXTURE, D3DXIFF_DDS};
        return true;
    }
    int width = 0, height = 0;
    D3DXIMAGE_FILEFORMAT format = D3DXIFF_PNG;
    if (!Decoder().info || !Decoder().info(data, size, width, height, format) || width <= 0 || height <= 0)
        return false;
    info = {static_cast<UINT>(width), static_cast<UINT>(height), 1,     1,
            D3DFMT_A8R8G8B8,          D3DRTYPE_TEXTURE,          format};
    return true;
}

// How often the image must be halved to reach the requested size; 0 for the image's own size or a
// size that no halving gives.
int Halvings(const D3DXIMAGE_INFO& info, UINT width, UINT height) {
    const bool given = width != 0 && width != D3DX_DEFAULT && height != 0 && height != D3DX_DEFAULT;
    if (!given) return 0;
    for (int n = 1; n < 16; ++n)
        if ((info.Width >> n) == width && (info.Height >> n) == height) return n;
    return 0;
}

// Writes each level's blocks through a discarding lock.
HRESULT UploadDDS(IDirect3DTexture9* texture, const DDSFile& dds) {
    const GLFormatInfo& f = *GL_FindFormat(dds.format);
    const uint8_t* from = dds.blocks;
    for (UINT level = 0; level < texture->GetLevelCount() && level < dds.levels; ++level) {
        D3DLOCKED_RECT locked{};
        if (FAILED(texture->LockRect(level, &locked, nullptr, D3DLOCK_DISCARD))) return E_FAIL;
        const int w = static_cast<int>(std::max(dds.width >> level, 1u));
        const int h = static_cast<int>(std::max(dds.height >> level, 1u));
        const int pitch = GL_RowPitch(f, w);
        for (int row = 0; row < GL_RowCount(f, h); ++row)
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                        from + static_cast<size_t>(row) * pitch, static_cast<size_t>(pitch));
        texture->UnlockRect(level);
        from += LevelBytes(f, dds.width, dds.height, level);
    }
    return D3D_OK;
}

// Level 0 from decoded pixels: straight to the OpenGL texture (the driver compresses when the
// format asks), else through a discarding lock of a 32-bit texture.
HRESULT UploadPixels(IDirect3DTexture9* texture, const D3DXDecodedImage& image) {
    const int pitch = image.width * 4;
    if (auto* gl = dynamic_cast<GLTexture*>(texture)) return gl->WritePixels(0, image.pixels, pitch);
    D3DSURFACE_DESC desc{};
    if (FAILED(texture->GetLevelDesc(0, &desc)) ||
        (desc.Format != D3DFMT_A8R8G8B8 && desc.Format != D3DFMT_X8R8G8B8))
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked{};
    if (FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD))) return E_FAIL;
    for (int row = 0; row < image.height; ++row)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                    image.pixels + static_cast<size_t>(row) * image.width, static_cast<size_t>(pitch));
    texture->UnlockRect(0);
    return D3D_OK;
}

// Releases decoded pixels at the end of the scope.
struct DecodedScope {
    D3DXDecodedImage image;
    ~DecodedScope() {
        if (image.pixels && image.release) image.release(image.pixels);
    }
};

using DecodeFunction = decltype(D3DXImageDecoder::decode);

// An image decoded ahead: queued, being decoded (by a worker, or by the thread that needed it before
// any worker took it), or decoded (`decoded` false when the decoder failed).
struct AheadImage {
    enum class State { kQueued, kDecoding, kDone };
    AheadImage(const void* d, size_t n, DecodeFunction f) : data(d), size(n), decode(f) {}
    ~AheadImage() {
        if (image.pixels && image.release) image.release(image.pixels);
    }
    AheadImage(const AheadImage&) = delete;
    AheadImage& operator=(const AheadImage&) = delete;

    // Decodes the image here when no one has begun it.
    void DecodeIfQueued() {
        {
            const std::lock_guard lock(mutex);
            if (state != State::kQueued) return;
            state = State::kDecoding;
        }
        D3DXDecodedImage out;
        const bool ok = decode(data, size, 0, out);
        const std::lock_guard lock(mutex);
        image = out;
        decoded = ok && out.pixels;
        state = State::kDone;
        done.notify_all();
    }
    // Leaves it undecoded unless someone has begun it, then waits until it is done.
    void Cancel() {
        std::unique_lock lock(mutex);
        if (state == State::kQueued) state = State::kDone;
        done.wait(lock, [this] { return state == State::kDone; });
    }
    // Decodes it here unless someone has begun it, then waits until it is done; false when the
    // decoder failed.
    bool Wait() {
        DecodeIfQueued();
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return state == State::kDone; });
        return decoded;
    }

    const void* const data;
    const size_t size;
    const DecodeFunction decode;
    std::mutex mutex;
    std::condition_variable done;
    State state = State::kQueued;
    bool decoded = false;
    D3DXDecodedImage image; // written under the mutex, read once done
};

// The worker threads that decode the queued images, first queued first: at most one fewer than the
// cores (at least one, at most seven), started when the first image is queued and waiting for more
// until the end. An image that no worker has begun when it is needed is decoded by the thread that
// needs it.
class AheadWorkers {
public:
    AheadWorkers() = default;
    ~AheadWorkers() {
        {
            const std::lock_guard lock(mutex_);
            queue_.clear();
            ending_ = true;
        }
        queued_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }
    AheadWorkers(const AheadWorkers&) = delete;
    AheadWorkers& operator=(const AheadWorkers&) = delete;

    void Queue(std::shared_ptr<AheadImage> image) {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(image));
            if (workers_.empty()) Start();
        }
        queued_.notify_one();
    }

private:
    // The workers, started when the first image is queued; called under the mutex.
    void Start() {
        const size_t most = std::max<size_t>(D3DX_DecodersBeside(), 1);
        try {
            for (size_t i = 0; i < most; ++i)
                workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // Fewer threads: an image no worker takes waits for the thread that needs it.
        }
    }
    void Work() {
        for (;;) {
            std::shared_ptr<AheadImage> image;
            {
                std::unique_lock lock(mutex_);
                queued_.wait(lock, [this] { return ending_ || !queue_.empty(); });
                if (ending_) return;
                image = std::move(queue_.front());
                queue_.pop_front();
            }
            image->DecodeIfQueued();
        }
    }

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<AheadImage>> queue_;
    std::vector<std::thread> workers_;
    bool ending_ = false;
};

AheadWorkers& Workers() {
    static AheadWorkers workers;
    return workers;
}

// The images decoded ahead that no texture has taken yet.
std::vector<std::shared_ptr<AheadImage>>& Ahead() {
    static std::vector<std::shared_ptr<AheadImage>> ahead;
    return ahead;
}

// The image decoded ahead for exactly these bytes, taken from the list; none when there is none.
std::shared_ptr<AheadImage> TakeAhead(const void* data, size_t size) {
    auto& ahead = Ahead();
    const auto found = std::find_if(ahead.begin(), ahead.end(), [&](const std::shared_ptr<AheadImage>& a) {
        return a->data == data && a->size == size;
    });
    if (found == ahead.end()) return nullptr;
    std::shared_ptr<AheadImage> image = std::move(*found);
    ahead.erase(found);
    return image;
}

// Level 0 of a texture from an image decoded ahead, of the texture's size.
class OwedAheadTexels final : public GLOwedTexels {
public:
    OwedAheadTexels(std::shared_ptr<AheadImage> image, UINT width, UINT height)
        : image_(std::move(image)), width_(width), height_(height) {}
    ~OwedAheadTexels() override { image_->Cancel(); } // the bytes a worker reads belong to others
    OwedAheadTexels(const OwedAheadTexels&) = delete;
    OwedAheadTexels& operator=(const OwedAheadTexels&) = delete;
    const void* Wait() override {
        const D3DXDecodedImage& image = image_->image;
        const bool fits = image_->Wait() && static_cast<UINT>(image.width) == width_ &&
                          static_cast<UINT>(image.height) == height_;
        return fits ? image.pixels : nullptr;
    }

private:
    std::shared_ptr<AheadImage> image_;
    const UINT width_, height_;
};

// A texture made from an image with levels above 0 has them built from level 0.
void AskForChain(IDirect3DTexture9& made) {
    if (made.GetLevelCount() > 1) made.GenerateMipSubLevels();
}

// A texture of the image's own size on the OpenGL device whose level 0 comes from the image decoded
// ahead when the texture is first used (the whole chain when it has levels).
// False when the device cannot make such a texture.
bool CreateOwingTexture(GLDevice& device, const D3DXIMAGE_INFO& image, UINT levels, D3DFORMAT format,
                        D3DPOOL pool, const std::shared_ptr<AheadImage>& ahead, IDirect3DTexture9** texture) {
    IDirect3DTexture9* made = nullptr;
    if (FAILED(device.CreateOwingTexture(image.Width, image.Height, levels, format, pool,
                                         std::make_unique<OwedAheadTexels>(ahead, image.Width, image.Height),
                                         &made)))
        return false;
    AskForChain(*made);
    *texture = made;
    return true;
}

} // namespace

void D3DX_SetImageDecoder(const D3DXImageDecoder& decoder) {
    Decoder() = decoder;
}

size_t D3DX_DecodersBeside() {
    static const size_t beside = [] {
        const unsigned cores = std::thread::hardware_concurrency();
        return std::clamp<size_t>(cores > 1 ? cores - 1 : 0, 0, 7);
    }();
    return beside;
}

void D3DX_DecodeAhead(const void* data, size_t size) {
    const auto decode = Decoder().decode;
    DDSFile dds;
    if (!decode || !data || ReadDDS(data, size, dds)) return; // DDS blocks are uploaded as they are
    auto image = std::make_shared<AheadImage>(data, size, decode);
    Ahead().push_back(image);
    Workers().Queue(std::move(image));
}

void D3DX_DropDecodedAhead() {
    for (const std::shared_ptr<AheadImage>& image : Ahead())
        image->Wait();
    Ahead().clear();
}

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, UINT size, D3DXIMAGE_INFO* info) {
    D3DXIMAGE_INFO found{};
    if (!ReadInfo(data, size, found)) return D3DXERR_INVALIDDATA;
    if (info) *info = found;
    return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD, DWORD, D3DCOLOR, D3DXIMAGE_INFO* info, void*,
                                            IDirect3DTexture9** texture) {
    if (!device || !texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    D3DXIMAGE_INFO image{};
    if (!ReadInfo(data, size, image)) return D3DXERR_INVALIDDATA;
    if (info) *info = image;
    if (format == D3DX_DEFAULT_FORMAT || format == D3DFMT_UNKNOWN) format = image.Format;
    const UINT levels = mipLevels == D3DX_DEFAULT ? 0 : mipLevels;

    DDSFile dds;
    if (ReadDDS(data, size, dds)) {
        IDirect3DTexture9* made = nullptr;
        const HRESULT hr = device->CreateTexture(dds.width, dds.height, levels == 0 ? dds.levels : levels,
                                                 usage, dds.format, pool, &made, nullptr);
        if (FAILED(hr)) return hr;
        if (FAILED(UploadDDS(made, dds))) {
            made->Release();
            return D3DXERR_INVALIDDATA;
        }
        *texture = made;
        return D3D_OK;
    }

    if (!device->DrawsPixels()) {
        // Nothing will ever read the pixels: the texture is made at the size the image would have.
        const int halvings = Halvings(image, width, height);
        return device->CreateTexture(std::max<UINT>(1, image.Width >> halvings),
                                     std::max<UINT>(1, image.Height >> halvings), levels, usage, format, pool,
                                     texture, nullptr);
    }
    const int halvings = Halvings(image, width, height);
    const std::shared_ptr<AheadImage> ahead = halvings == 0 ? TakeAhead(data, size) : nullptr;
    auto* gl = dynamic_cast<GLDevice*>(device);
    if (ahead && image.ImageFileFormat == D3DXIFF_PNG && gl && usage == 0 &&
        CreateOwingTexture(*gl, image, levels, format, pool, ahead, texture))
        return D3D_OK;
    DecodedScope decoded;
    const bool ready = ahead && ahead->Wait();
    if (ready) decoded.image = std::exchange(ahead->image, {});
    if (!ready && (!Decoder().decode || !Decoder().decode(data, size, halvings, decoded.image) ||
                   !decoded.image.pixels))
        return D3DXERR_INVALIDDATA;
    IDirect3DTexture9* made = nullptr;
    const HRESULT hr =
        device->CreateTexture(static_cast<UINT>(decoded.image.width), static_cast<UINT>(decoded.image.height),
                              levels, usage, format, pool, &made, nullptr);
    if (FAILED(hr)) return hr;
    if (FAILED(UploadPixels(made, decoded.image))) {
        made->Release();
        return D3DXERR_INVALIDDATA;
    }
    AskForChain(*made);
    *texture = made;
    return D3D_OK;
}
