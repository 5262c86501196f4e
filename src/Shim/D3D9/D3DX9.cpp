#include "Shim/D3D9/D3DX9.h"

#include "Shim/D3D9/GLDevice.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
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

// An image on its way through a worker's decoder; false when the decoder failed.
struct AheadImage {
    const void* data;
    size_t size;
    std::future<bool> decoded;
    D3DXDecodedImage image; // written by the worker, read once `decoded` is ready
};

std::vector<std::unique_ptr<AheadImage>>& Ahead() {
    static std::vector<std::unique_ptr<AheadImage>> ahead;
    return ahead;
}

// The pixels decoded ahead for exactly this image, waited for; false when there are none, or when
// the worker's decoder failed (the caller then decodes the image itself, failing as before).
bool TakeAhead(const void* data, size_t size, D3DXDecodedImage& out) {
    auto& ahead = Ahead();
    const auto found = std::find_if(ahead.begin(), ahead.end(), [&](const std::unique_ptr<AheadImage>& a) {
        return a->data == data && a->size == size;
    });
    if (found == ahead.end()) return false;
    const std::unique_ptr<AheadImage> image = std::move(*found);
    ahead.erase(found);
    if (!image->decoded.get() || !image->image.pixels) return false;
    out = image->image;
    return true;
}

} // namespace

void D3DX_SetImageDecoder(const D3DXImageDecoder& decoder) {
    Decoder() = decoder;
}

void D3DX_DecodeAhead(const void* data, size_t size) {
    const auto decode = Decoder().decode;
    DDSFile dds;
    if (!decode || !data || ReadDDS(data, size, dds)) return; // DDS blocks are uploaded as they are
    auto image = std::make_unique<AheadImage>(AheadImage{data, size, {}, {}});
    AheadImage* at = image.get();
    at->decoded = std::async(std::launch::async, [decode, at] { return decode(at->data, at->size, 0, at->image); });
    Ahead().push_back(std::move(image));
}

void D3DX_DropDecodedAhead() {
    for (const std::unique_ptr<AheadImage>& image : Ahead())
        if (image->decoded.get() && image->image.pixels && image->image.release) image->image.release(image->image.pixels);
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
    DecodedScope decoded;
    const int halvings = Halvings(image, width, height);
    const bool ready = halvings == 0 && TakeAhead(data, size, decoded.image);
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
    if (made->GetLevelCount() > 1) made->GenerateMipSubLevels();
    *texture = made;
    return D3D_OK;
}
