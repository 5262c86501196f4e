// Texture objects made from texture pages and image files, and the first-use build of on-demand
// objects.
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TextureDeviceM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Shim/D3D9/D3DX9.h"

namespace {

// "RAW " pages hold rows of pixels after a 16-byte header; a page converted to the device's byte
// order is marked "RAWD", so that a second pass over the same bytes leaves it as it is.
constexpr uint32_t kRawHeader = 16;

bool StartsWith(const uint8_t* data, uint32_t size, const char* magic) {
    return data && size >= 4 && std::memcmp(data, magic, 4) == 0;
}

bool IsRawPage(const uint8_t* data, uint32_t size) {
    return StartsWith(data, size, "RAW ") || StartsWith(data, size, "RAWD");
}

bool IsPNGPage(const uint8_t* data, uint32_t size) {
    return StartsWith(data, size, "\x89PNG");
}

struct RawPage {
    int width = 0, height = 0;
    int formatCode = kTextureFormatA8R8G8B8;
    uint8_t* pixels = nullptr;
};

uint32_t HeaderWord(const uint8_t* data, uint32_t at) {
    uint32_t v;
    std::memcpy(&v, data + at, 4);
    return v;
}

// The header checked against the page's bound: kind 0 (32 bits per pixel) or 1 (16 bits), a size
// that the bytes hold. False, with a debug line, for anything else.
bool ReadRawPage(uint8_t* data, uint32_t size, RawPage& page) {
    const uint32_t width = size >= kRawHeader ? HeaderWord(data, 4) : 0;
    const uint32_t height = size >= kRawHeader ? HeaderWord(data, 8) : 0;
    const uint32_t kind = size >= kRawHeader ? HeaderWord(data, 12) : 2;
    const int bytes = kind == 0 ? 4 : 2;
    if (kind > 1 || !Image_SizeAllowed(width, height, bytes) ||
        kRawHeader + Image_Bytes(width, height, bytes) > int64_t{size}) {
        DebugConsole->Output("RAW texture page with a bad header (%u x %u, kind %u, %u bytes)\n", width,
                             height, kind, size);
        return false;
    }
    page = {static_cast<int>(width), static_cast<int>(height),
            kind == 0 ? kTextureFormatA8R8G8B8 : kTextureFormatA4R4G4B4, data + kRawHeader};
    return true;
}

// Red, green, blue, alpha bytes become blue, green, red, alpha; 16-bit words 0xBGRA become 0xARGB.
// Done once: the page is marked converted.
void ConvertRawPage(uint8_t* data, const RawPage& page) {
    if (data[3] == 'D') return;
    const size_t count = static_cast<size_t>(page.width) * static_cast<size_t>(page.height);
    uint8_t* p = page.pixels;
    if (page.formatCode == kTextureFormatA8R8G8B8) {
        for (size_t i = 0; i < count; ++i, p += 4)
            std::swap(p[0], p[2]);
    } else {
        for (size_t i = 0; i < count; ++i, p += 2) {
            uint16_t w;
            std::memcpy(&w, p, 2);
            w = static_cast<uint16_t>((w & 0xF) << 12 | (w & 0xF0) << 4 | (w & 0xF00) >> 4 | (w >> 12));
            std::memcpy(p, &w, 2);
        }
    }
    data[3] = 'D';
}

TextureImageInfo InfoFromLoader(const D3DXIMAGE_INFO& image, int formatCode) {
    TextureImageInfo info;
    info.width = static_cast<int>(image.Width);
    info.height = static_cast<int>(image.Height);
    info.bitsPerPixel = 32;
    info.mipLevels = static_cast<int>(image.MipLevels);
    info.formatCode = formatCode;
    info.resourceType = image.ResourceType;
    info.fileFormat = image.ImageFileFormat;
    return info;
}

// A page object of on-demand mode: only its page data until its first use.
TextureObject* PageObject(uint8_t* data, uint32_t size, int width, int height, int formatCode) {
    TextureObject* object = GR_TextureObject_Init(width, height, 1);
    if (!TextureObject_KeepPageData(object, data, size)) {
        GR_TextureObject_Free(object);
        return nullptr;
    }
    object->formatCode = formatCode;
    GR_TextureObject_SetPoolMode(object, GR_TextureObject_DevicePool());
    return object;
}

TextureObject* CreateFromRawPage(uint8_t* data, uint32_t size, TextureImageInfo& info) {
    RawPage page;
    if (!ReadRawPage(data, size, page)) return nullptr;
    info = {};
    info.width = page.width;
    info.height = page.height;
    info.bitsPerPixel = page.formatCode == kTextureFormatA8R8G8B8 ? 32 : 16;
    info.formatCode = page.formatCode;
    info.resourceType = -1;
    ConvertRawPage(data, page);
    if (GR_Texture_OnDemand()) return PageObject(data, size, page.width, page.height, page.formatCode);
    // The texture keeps the page's own size: its texel size is 1 / the page's size, as for image pages.
    TextureObject* object = TextureObject_CreateSized(page.width, page.height, 0, page.formatCode, false);
    if (object) GR_TextureObject_Upload(object, 0, page.width, page.height, page.pixels);
    return object;
}

// Loads an image file through the image loader: the format of the code (DXT5 in compressed mode),
// the device's pool, the object's levels or a full chain, and the size asked for (0: the image's).
HRESULT LoadImageTexture(int formatCode, const uint8_t* data, uint32_t size, int levels, int width,
                         int height, IDirect3DTexture9** texture, D3DXIMAGE_INFO* info) {
    const bool compressed = GR_Texture_CompressedMode();
    const auto side = [compressed](int n) {
        return compressed || n <= 0 ? D3DX_DEFAULT : static_cast<UINT>(n);
    };
    return D3DXCreateTextureFromFileInMemoryEx(
        GR_D3D_State().device, data, size, side(width), side(height),
        levels > 0 ? static_cast<UINT>(levels) : D3DX_DEFAULT, 0,
        compressed ? D3DFMT_DXT5 : GR_TextureObject_DeviceFormat(formatCode), GR_TextureObject_DevicePool(),
        compressed ? D3DX_FILTER_LINEAR : D3DX_DEFAULT, D3DX_DEFAULT, 0, info, nullptr, texture);
}

} // namespace

// A device that draws no pixels makes its textures without the images' pixels: nothing to decode.
void GR_TextureObject_DecodePageAhead(const uint8_t* data, uint32_t size) {
    const IDirect3DDevice9* device = GR_D3D_State().device;
    if (!GR_Texture_OnDemand() && device && device->DrawsPixels() && IsPNGPage(data, size))
        D3DX_DecodeAhead(data, size);
}

void GR_TextureObject_DropPagesAhead() {
    D3DX_DropDecodedAhead();
}

void GR_TextureObject_ReadPNGSize(TextureObject* object) {
    if (!object) return;
    int width = 0, height = 0;
    if (PNG_GetSize(object->pageData, object->pageSize, width, height, true)) {
        object->width = width;
        object->height = height;
    } else {
        DebugConsole->Output("an error occured\n");
    }
    object->formatCode = kTextureFormatA8R8G8B8;
}

TextureObject* GR_TextureObject_CreateFromPage(uint8_t* data, uint32_t size, TextureImageInfo& info,
                                               int formatCode) {
    info = {};
    if (IsRawPage(data, size)) return CreateFromRawPage(data, size, info);
    if (GR_Texture_OnDemand() && IsPNGPage(data, size)) {
        TextureObject* object = PageObject(data, size, 1, 1, kTextureFormatA8R8G8B8);
        if (!object) return nullptr;
        GR_TextureObject_ReadPNGSize(object);
        info.width = object->width;
        info.height = object->height;
        info.formatCode = object->formatCode;
        info.bitsPerPixel = 32;
        return object;
    }
    if (GR_Texture_OnDemand()) {
        D3DXIMAGE_INFO image{};
        if (FAILED(D3DXGetImageInfoFromFileInMemory(data, size, &image))) return nullptr;
        info = InfoFromLoader(image, formatCode);
        return PageObject(data, size, info.width, info.height, formatCode);
    }
    // Immediate mode: the image loader makes the texture now, with a complete mip chain.
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO image{};
    const bool loaded = SUCCEEDED(LoadImageTexture(formatCode, data, size, 0, 0, 0, &texture, &image));
    info = InfoFromLoader(image, formatCode);
    TextureObject* object = GR_TextureObject_InitFromD3D(loaded ? texture : nullptr, info.width, info.height,
                                                         info.mipLevels, formatCode);
    if (loaded) {
        texture->GetSurfaceLevel(0, &object->colourSurface);
        GR_TextureObject_SetPoolMode(object, GR_TextureObject_DevicePool());
    }
    return object;
}

void SetupD3DTexture(TextureObject* object) {
    if (!object || object->texture) return;
    const int bytes = GR_TextureObject_BytesPerPixel(object->formatCode);
    HRESULT hr = D3D_OK;
    if (object->pageData && !IsRawPage(object->pageData, object->pageSize)) {
        // An image file; a PNG page's size is already scaled (its header size was divided when it was
        // read), any other page is scaled here.
        const int scale = IsPNGPage(object->pageData, object->pageSize) ? 1 : GR_Texture_GetGlobalScale();
        if (FAILED(LoadImageTexture(object->formatCode, object->pageData, object->pageSize, object->levels,
                                    object->width / scale, object->height / scale, &object->texture,
                                    nullptr)))
            return;
    } else if (object->pageData || object->pixels) {
        const uint8_t* rows = object->pageData ? object->pageData + kRawHeader
                                               : reinterpret_cast<const uint8_t*>(object->pixels);
        hr = TextureDevice_Create(object, false, object->levels);
        if (SUCCEEDED(hr) && !TextureDevice_Fill(object, 0, rows, static_cast<size_t>(object->width) * bytes))
            hr = E_FAIL;
        if (SUCCEEDED(hr) && object->texture->GetLevelCount() > 1) object->texture->GenerateMipSubLevels();
    } else {
        hr = TextureDevice_Create(object, true, 1); // a render target
    }
    if (FAILED(hr)) {
        DebugConsole->Output("SetupD3DTexture failed - %08x\n", static_cast<unsigned>(hr));
        D3D9_SafeRelease(object->colourSurface);
        D3D9_SafeRelease(object->depthSurface);
        D3D9_SafeRelease(object->texture);
        return;
    }
    if (object->texture && !object->colourSurface)
        object->texture->GetSurfaceLevel(0, &object->colourSurface);
}
