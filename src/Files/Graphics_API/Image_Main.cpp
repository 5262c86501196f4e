/*
 * Tells what kind of image a block of memory holds from its first bytes and hands it to the
 * matching decoder, so no file name or extension plays a part. Image_Decode and Image_GetSize both
 * switch on Image_Kind, and decoded pixels end up in a memory manager block that the caller owns.
 * Image_RegisterWithLoader gives the D3DX loader the same two paths as callbacks, along with a
 * release function that matches the allocation.
 */
#include "Files/Graphics_API/Image_Main.h"

#include <cstring>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/Graphics_API/JPEG_Main.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "Files/Platform/TBitmap.h"
#include "Platform/MemoryManager.h"
#include "Shim/D3D9/D3DX9.h"

namespace {

// The size test comes before the compare, so data shorter than a signature is no match and is not
// read past its end.
bool Starts(const void* data, size_t size, const char* bytes, size_t count) {
    return data && size >= count && std::memcmp(data, bytes, count) == 0;
}

uint32_t* CopyPixels(const void* pixels, int width, int height) {
    const size_t bytes = static_cast<size_t>(Image_Bytes(width, height));
    auto* copy = static_cast<uint32_t*>(MEM_ALLOC(bytes, false));
    if (copy) std::memcpy(copy, pixels, bytes);
    return copy;
}

uint32_t* DecodePNG(const void* data, size_t size, int& width, int& height) {
    // The scope object lives until the return value has been computed, so the copy is finished
    // before the scope ends.
    const PNGImageScope held;
    const uint32_t* pixels = PNG_Load(data, size, width, height, false);
    return pixels ? CopyPixels(pixels, width, height) : nullptr;
}

// A BMP as opaque pixels (24-bit and 32-bit files, and 8-bit files through their palette).
MemPtr<CBitmap32> ReadBMP(const void* data, size_t size) {
    TBitmap bitmap;
    bitmap.LoadFromStream(static_cast<const uint8_t*>(data), size);
    return CBitmap32::CreateFromAnyBitmap(bitmap, false, false);
}

uint32_t* DecodeBMP(const void* data, size_t size, int& width, int& height) {
    const MemPtr<CBitmap32> image = ReadBMP(data, size);
    if (!image->IsValid()) return nullptr;
    width = image->GetWidth();
    height = image->GetHeight();
    return CopyPixels(image->Pixels(), width, height);
}

bool LoaderInfo(const void* data, size_t size, int& width, int& height, D3DXIMAGE_FILEFORMAT& format) {
    // Indexed by ImageKind, so the order must follow the enum: GIF is 3 and gives D3DXIFF_GIF.
    // None is 0 and reads as PNG, but Image_GetSize then returns false.
    static constexpr D3DXIMAGE_FILEFORMAT kFormats[] = {D3DXIFF_PNG, D3DXIFF_PNG, D3DXIFF_JPG, D3DXIFF_GIF,
                                                        D3DXIFF_BMP};
    format = kFormats[static_cast<int>(Image_Kind(data, size))];
    return Image_GetSize(data, size, width, height);
}

// The loader gets this with the pixels, because a MEM_ALLOC block has to go back through MemFree.
void LoaderRelease(uint32_t* pixels) {
    MemFree(pixels);
}

bool LoaderDecode(const void* data, size_t size, int halvings, D3DXDecodedImage& out) {
    out.pixels = Image_Decode(data, size, out.width, out.height, halvings);
    out.release = LoaderRelease;
    return out.pixels != nullptr;
}

} // namespace

ImageKind Image_Kind(const void* data, size_t size) {
    if (Starts(data, size, "\x89PNG", 4)) return ImageKind::PNG;
    if (Starts(data, size, "\xFF\xD8\xFF", 3)) return ImageKind::JPEG;
    if (Starts(data, size, "GIF8", 4)) return ImageKind::GIF;
    if (Starts(data, size, "BM", 2)) return ImageKind::BMP;
    return ImageKind::None;
}

uint32_t* Image_DecodeAsset(const void* data, size_t size, int& width, int& height) {
    // Set here as well as in Image_Decode, since a BMP returns null without getting that far.
    width = height = -1;
    return Image_Kind(data, size) == ImageKind::BMP ? nullptr : Image_Decode(data, size, width, height);
}

uint32_t* Image_Decode(const void* data, size_t size, int& width, int& height, int halvings) {
    width = height = -1;
    uint32_t* pixels = nullptr;
    switch (Image_Kind(data, size)) {
    case ImageKind::PNG:
        pixels = DecodePNG(data, size, width, height);
        break;
    case ImageKind::JPEG:
        pixels = JPEG_Decode(data, size, width, height);
        break;
    case ImageKind::GIF:
        pixels = GIF_Decode(data, size, width, height);
        break;
    case ImageKind::BMP:
        pixels = DecodeBMP(data, size, width, height);
        break;
    case ImageKind::None:
        break;
    }
    // Runs after the switch, so the halvings apply to each kind alike and not just to PNG.
    if (pixels) PNG_Halve(pixels, width, height, halvings);
    return pixels;
}

bool Image_GetSize(const void* data, size_t size, int& width, int& height) {
    width = height = -1;
    switch (Image_Kind(data, size)) {
    case ImageKind::PNG:
        return PNG_GetSize(data, size, width, height, false);
    case ImageKind::JPEG:
        return JPEG_GetSize(data, size, width, height);
    case ImageKind::GIF:
        return GIF_GetSize(data, size, width, height);
    case ImageKind::BMP: {
        // Unlike the other kinds, a BMP is converted in full just to learn its size, so this costs
        // as much as decoding it.
        const MemPtr<CBitmap32> image = ReadBMP(data, size);
        width = image->IsValid() ? image->GetWidth() : -1;
        height = image->IsValid() ? image->GetHeight() : -1;
        return image->IsValid();
    }
    case ImageKind::None:
        break;
    }
    return false;
}

void Image_RegisterWithLoader() {
    D3DX_SetImageDecoder({LoaderInfo, LoaderDecode});
}
