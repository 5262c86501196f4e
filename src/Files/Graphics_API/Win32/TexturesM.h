// Texture objects: one device texture each with its surfaces, a system-memory copy of its pixels
// where it has one and, in on-demand mode, the page data it is built from at first use. Every object
// sits on one list, newest first.
//
// Two run-wide switches shape them: on-demand mode ("CreateTexturesOnDemand" of options.ini), in
// which device textures are made at first use and can be released again, and compressed-texture
// mode ("-compresstextures"), in which image pages become DXT5 textures.
#pragma once

#include "Shim/D3D9/D3D9.h"

#include <cstddef>
#include <cstdint>

// Format codes and the device format each selects (codes above 11 are device format numbers).
enum TextureFormatCode : int {
    kTextureFormatDefault = 0, // the image loader's own
    kTextureFormatDXT1 = 1,
    kTextureFormatDXT5 = 5,
    kTextureFormatA8R8G8B8 = 6,
    kTextureFormatD32 = 7,
    kTextureFormatD24S8 = 8,
    kTextureFormatR16F = 9,
    kTextureFormatR32F = 10,
    kTextureFormatA4R4G4B4 = 11,
};

// Object flags.
inline constexpr uint32_t kTextureDirty = 0x1;           // a render target drawn into since its resolve
inline constexpr uint32_t kTextureDefaultPool = 0x10000; // exactly one pool bit once it has a pool
inline constexpr uint32_t kTextureManagedPool = 0x20000;
inline constexpr uint32_t kTextureOwnTarget = 0x40000; // the colour surface is not the texture's level 0
// Creation flags of GR_TextureObject_Create: only the render-target bit changes what is made.
inline constexpr uint32_t kTextureCreateTarget = 0x2, kTextureCreateDepthOff = 0x4,
                          kTextureCreateSpecial = 0x8;

struct TextureObject {
    int formatCode = kTextureFormatDefault;
    int width = 0, height = 0; // the device texture's size
    int levels = 1;            // mip levels to create
    uint32_t flags = 0;
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* colourSurface = nullptr; // a render target's own surface, else level 0
    IDirect3DSurface9* depthSurface = nullptr;  // render targets only
    void* pixelAllocation = nullptr;            // width x height x 4 + 16 bytes
    uint32_t* pixels = nullptr;                 // the system-memory copy, 16-byte aligned
    uint8_t* pageData = nullptr;                // on-demand mode: the page image it is built from
    uint32_t pageSize = 0;
    bool ownsPageData = false; // a copy of page data that the game data and the built-in images do not hold
    TextureObject* next = nullptr;
};

// What the page and pixel constructors report; callers read only the width and height.
struct TextureImageInfo {
    int width = 0, height = 0;
    int bitsPerPixel = 0;
    int mipLevels = 0;
    int formatCode = 0;
    int resourceType = -1; // -1 for pages the runner decodes itself
    int fileFormat = 0;
};

bool GR_Texture_OnDemand();
bool GR_Texture_CompressedMode();
// The device's texture pool: managed on a plain device, default on an Ex device.
D3DPOOL GR_TextureObject_DevicePool();
D3DFORMAT GR_TextureObject_DeviceFormat(int formatCode);
// 2 for format 11, else 4.
int GR_TextureObject_BytesPerPixel(int formatCode);

// Links a new object (all other fields cleared) at the head of the list.
TextureObject* GR_TextureObject_Init(int width, int height, int levels);
TextureObject* GR_TextureObject_InitFromD3D(IDirect3DTexture9* texture, int width, int height, int levels,
                                            int formatCode);
// The newest object; the list follows `next`.
TextureObject* GR_TextureObject_First();

// Sizes round up to powers of two within the device limit, except for render targets and in
// on-demand mode. None on failure ("CreateTexture failed - %08x" on the debug console).
TextureObject* GR_TextureObject_Create(int width, int height, uint32_t flags, int formatCode);
TextureObject* GR_TextureObject_CreateFromRGBA(const uint32_t* pixels, int width, int height,
                                               TextureImageInfo& info);
// A texture page: "RAW " pixels, a PNG or any image file the loader reads. RAW pages are converted to
// the device's byte order in the page data, once per load of the bytes.
TextureObject* GR_TextureObject_CreateFromPage(uint8_t* data, uint32_t size, TextureImageInfo& info,
                                               int formatCode);
// Immediate mode: starts decoding a PNG page on a worker thread for its GR_TextureObject_CreateFromPage,
// which follows on this thread; nothing in on-demand mode, without a device, or for other pages.
void GR_TextureObject_DecodePageAhead(const uint8_t* data, uint32_t size);
// Frees the pages decoded ahead that no creation took.
void GR_TextureObject_DropPagesAhead();
// On-demand mode: builds the device texture of an object that has none.
void SetupD3DTexture(TextureObject* object);
void GR_TextureObject_EnsureCreated(TextureObject* object);
void GR_TextureObject_Prefetch(TextureObject* object);
// On-demand mode: forgets the object wherever it is bound and releases its device resources; the page
// data and the system-memory copy stay, so the next use builds it again.
void GR_TextureObject_ReleaseD3D(TextureObject* object);
bool GR_TextureObject_Upload(TextureObject* object, int level, int width, int height, const void* pixels);
// Pushes a rectangle of the system-memory copy to the device texture.
bool GR_TextureObject_UpdateRegion(TextureObject* object, int x, int y, int width, int height);
// False, with a runtime error and the object kept, while the object is saved on the target stack.
bool GR_TextureObject_Free(TextureObject* object);
int GR_TextureObject_GetMaxSize();
// An on-demand PNG page's size from its header (divided by the texture scale).
void GR_TextureObject_ReadPNGSize(TextureObject* object);
void GR_TextureObject_SetPoolMode(TextureObject* object, D3DPOOL pool);

// Binds an object's device texture, or nothing, on a stage 0 to 8 (in on-demand mode the texture is
// made first; a dirty render target is resolved first); counts texture swaps.
void GR_D3D_SetTexture(int stage, TextureObject* object);
// Stage 0: modulate texture and diffuse colour (true) or select the texture (false).
void GR_D3D_SetTextureStageBlend(bool modulate);
