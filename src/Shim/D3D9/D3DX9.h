// The image half of D3DX 9: textures made from image files in memory. DDS files with DXT1 to DXT5
// blocks are uploaded as they are; every other file goes to the image decoder the runner registers
// (one decoding path for the whole program). A texture keeps the image's own size (no rounding to
// powers of two); a requested size that is the image halved n times is honoured by decoding at that
// size, any other requested size is ignored. The default level count builds the whole mip chain.
#pragma once

#include "Shim/D3D9/D3D9.h"

#include <cstddef>
#include <cstdint>

constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr D3DFORMAT D3DX_DEFAULT_FORMAT = -1; // the format of the file
constexpr DWORD D3DX_FILTER_NONE = 1, D3DX_FILTER_POINT = 2, D3DX_FILTER_LINEAR = 3, D3DX_FILTER_BOX = 5;
constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

enum D3DXIMAGE_FILEFORMAT {
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_PNG = 3,
    D3DXIFF_DDS = 4,
    D3DXIFF_GIF = 100, // not a D3DX format: decoded by the runner
};

constexpr D3DRESOURCETYPE D3DRTYPE_TEXTURE = 3;

struct D3DXIMAGE_INFO {
    UINT Width, Height, Depth, MipLevels;
    D3DFORMAT Format;
    D3DRESOURCETYPE ResourceType;
    D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

// Decoded pixels handed to the loader; `release` gives them back.
struct D3DXDecodedImage {
    uint32_t* pixels = nullptr; // rows top first, bytes blue, green, red, alpha
    int width = 0, height = 0;
    void (*release)(uint32_t* pixels) = nullptr;
};

struct D3DXImageDecoder {
    // The size and file format of an image; false when the decoder cannot read the data.
    bool (*info)(const void* data, size_t size, int& width, int& height,
                 D3DXIMAGE_FILEFORMAT& format) = nullptr;
    // The pixels, halved `halvings` times; false when they cannot be decoded.
    bool (*decode)(const void* data, size_t size, int halvings, D3DXDecodedImage& out) = nullptr;
};
void D3DX_SetImageDecoder(const D3DXImageDecoder& decoder);

// Decoding ahead: the decoder runs on worker threads for an image whose texture is made soon after
// at the image's own size, and D3DXCreateTextureFromFileInMemoryEx takes those pixels instead of
// decoding the image again. On the OpenGL device a PNG's texture is made at once, its level 0 owed
// until its first use, which waits for the pixels (or decodes them then, when no worker has begun);
// a PNG whose pixels cannot be decoded then leaves a texture that draws as none. Called on the main
// thread; the decoder must be safe to run on several threads at once for such images. The images'
// bytes must stay until the texture has its pixels or is released, or the decoded pixels are dropped.
void D3DX_DecodeAhead(const void* data, size_t size);
// The images that may be decoded at once beside the thread that draws: one fewer than the cores, at
// most seven; none on a single core. Counted once.
size_t D3DX_DecodersBeside();
// Waits for every image decoded ahead that no texture took, and frees its pixels.
void D3DX_DropDecodedAhead();

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, UINT size, D3DXIMAGE_INFO* info);
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colourKey,
                                            D3DXIMAGE_INFO* info, void* palette, IDirect3DTexture9** texture);
