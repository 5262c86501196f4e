/*
 * Creates, binds and frees texture objects, which are held in one global linked list without a
 * lock. In immediate mode creation makes the device texture at once; in on-demand mode the texture
 * pointer stays null until binding or prefetching has SetupD3DTexture build it from page data, the
 * pixel copy or, with neither, as a render target. The pool flag is set before any pixels are
 * filled in, since it decides their route to the device. Teardown runs in a fixed order: pending
 * drawing and bindings go first, then the device references, then memory and the list entry.
 */
#include "Files/Graphics_API/Win32/TexturesM.h"

#include <algorithm>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Graphics_API/Win32/TextureDeviceM.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Runner/Runner_Game.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"

namespace {

// Every texture object, newest first.
TextureObject* g_objects = nullptr;

// Smallest power of two that holds the size, capped at the limit: 100 gives 128, while 5000 under
// a limit of 6000 gives 6000, not a power of two. Zero and negative sizes give 1.
int RoundedSide(int size, int limit) {
    int side = 1;
    while (side < size) {
        if (side * 2 > limit) return limit;
        side *= 2;
    }
    return side;
}

// Walks the links themselves rather than the objects, so removing the head needs no special case.
void Unlink(TextureObject* object) {
    for (TextureObject** p = &g_objects; *p; p = &(*p)->next) {
        if (*p == object) {
            *p = object->next;
            return;
        }
    }
}

// Leaves the object without a texture, the state from which SetupD3DTexture can build it again.
void ReleaseDevice(TextureObject* object) {
    D3DDeviceState& d = GR_D3D_State();
    // A later texture could be given the same address, and GR_D3D_SetTexture would then take it
    // for the one already bound.
    if (object->texture && object->texture == d.lastBoundTexture) d.lastBoundTexture = nullptr;
    D3D9_SafeRelease(object->colourSurface);
    D3D9_SafeRelease(object->depthSurface);
    D3D9_SafeRelease(object->texture);
    object->flags &= ~kTextureOwnTarget;
}

// The batch draws what it holds of the object, the device and the render-target slots let go of it.
void Forget(TextureObject* object) {
    // Vertices waiting in the batch still refer to this texture, so they must be drawn before it
    // is released.
    if (GR_Batch_State().texture == object) GraphicsFlush();
    if (IDirect3DDevice9* device = GR_D3D_State().device) {
        // The stage a texture was bound to is not remembered, so all eight are cleared.
        for (DWORD stage = 0; stage < 8; ++stage)
            device->SetTexture(stage, nullptr);
    }
    GR_RenderTarget_Forget(object);
}

// The system-memory copy: width x height x 4 bytes, cleared, at a 16-byte boundary.
bool AllocateCopy(TextureObject* object) {
    if (!Image_SizeAllowed(object->width, object->height)) return false;
    // The 16 spare bytes leave room to move the start forward by up to 15: an allocation at 0x1008
    // puts the pixels at 0x1010. MemFree needs the original address, which is why both pointers
    // are kept.
    object->pixelAllocation =
        MEM_ALLOC(static_cast<size_t>(Image_Bytes(object->width, object->height)) + 16, true);
    if (!object->pixelAllocation) return false;
    const auto address = reinterpret_cast<uintptr_t>(object->pixelAllocation);
    object->pixels = reinterpret_cast<uint32_t*>((address + 15) & ~uintptr_t{15});
    return true;
}

} // namespace

bool GR_Texture_OnDemand() {
    return Option_Runner().createTexturesOnDemand;
}

bool GR_Texture_CompressedMode() {
    return CommandLine().compressTextures;
}

// One pool serves all plain textures. Render targets ignore this choice, as Direct3D 9 allows them
// only in the default pool.
D3DPOOL GR_TextureObject_DevicePool() {
    return GR_D3D_State().managedPool ? D3DPOOL_MANAGED : D3DPOOL_DEFAULT;
}

D3DFORMAT GR_TextureObject_DeviceFormat(int formatCode) {
    switch (formatCode) {
    case kTextureFormatDefault:
        return -1;
    case 1:
        return D3DFMT_DXT1;
    case 2:
        return D3DFMT_DXT2;
    case 3:
        return D3DFMT_DXT3;
    case 4:
        return D3DFMT_DXT4;
    case 5:
        return D3DFMT_DXT5;
    case kTextureFormatA8R8G8B8:
        return D3DFMT_A8R8G8B8;
    case kTextureFormatD32:
        return D3DFMT_D32;
    case kTextureFormatD24S8:
        return D3DFMT_D24S8;
    case kTextureFormatR16F:
        return D3DFMT_R16F;
    case kTextureFormatR32F:
        return D3DFMT_R32F;
    case kTextureFormatA4R4G4B4:
        return D3DFMT_A4R4G4B4;
    default:
        // Any other code passes through unchanged, so a Direct3D format value can be used
        // directly.
        return formatCode;
    }
}

int GR_TextureObject_BytesPerPixel(int formatCode) {
    return formatCode == kTextureFormatA4R4G4B4 ? 2 : 4;
}

// The smaller of the two limits applies to both sides. Caps still at zero fall back to 8192, so
// rounding never works with a limit of zero.
int GR_TextureObject_GetMaxSize() {
    const D3DCAPS9& caps = GR_D3D_State().caps;
    if (caps.MaxTextureWidth == 0 || caps.MaxTextureHeight == 0) return 8192;
    return static_cast<int>(std::min(caps.MaxTextureWidth, caps.MaxTextureHeight));
}

// Only links a new object into the list; copy, pool flag and device texture are left to the
// caller. It must end in GR_TextureObject_Free, which takes it out of the list again.
TextureObject* GR_TextureObject_Init(int width, int height, int levels) {
    auto* object = MemNew<TextureObject>();
    object->width = width;
    object->height = height;
    object->levels = levels;
    object->next = g_objects;
    g_objects = object;
    return object;
}

// Takes over the caller's reference without adding one, and freeing the object releases it. The
// texture may be null, which gives an object with a size but nothing to draw.
TextureObject* GR_TextureObject_InitFromD3D(IDirect3DTexture9* texture, int width, int height, int levels,
                                            int formatCode) {
    TextureObject* object = GR_TextureObject_Init(width, height, levels);
    object->texture = texture;
    object->formatCode = formatCode;
    return object;
}

TextureObject* GR_TextureObject_First() {
    return g_objects;
}

void GR_TextureObject_SetPoolMode(TextureObject* object, D3DPOOL pool) {
    if (!object) return;
    // Both flags are cleared first so that exactly one remains; any pool other than the default
    // one counts as managed.
    object->flags = (object->flags & ~(kTextureDefaultPool | kTextureManagedPool)) |
                    (pool == D3DPOOL_DEFAULT ? kTextureDefaultPool : kTextureManagedPool);
}

// The object must hold no texture or surfaces on entry, because their pointers are overwritten
// without a release.
HRESULT TextureDevice_Create(TextureObject* object, bool renderTarget, int levels) {
    const D3DDeviceState& d = GR_D3D_State();
    if (!d.device) return D3DERR_INVALIDCALL;
    const D3DFORMAT format = GR_TextureObject_DeviceFormat(object->formatCode);
    const auto w = static_cast<UINT>(object->width), h = static_cast<UINT>(object->height);
    HRESULT hr = d.device->CreateTexture(
        w, h, static_cast<UINT>(levels), renderTarget ? D3DUSAGE_RENDERTARGET : 0, format,
        renderTarget ? D3DPOOL_DEFAULT : GR_TextureObject_DevicePool(), &object->texture, nullptr);
    if (SUCCEEDED(hr) && renderTarget) {
        // Without multisampling the target draws into the texture's own level 0, so that resolving it
        // copies nothing.
        const int samples = d.present.MultiSampleType;
        // Types 0 and 1 count as no multisampling here. From 2 up, drawing goes to a separate
        // surface that must be resolved into the texture before it can be sampled.
        if (samples >= 2) {
            hr = d.device->CreateRenderTarget(w, h, format, samples, 0, FALSE, &object->colourSurface,
                                              nullptr);
            object->flags |= kTextureOwnTarget;
        }
        if (SUCCEEDED(hr)) {
            // Direct3D requires the depth surface to match the colour surface's sample count, so
            // both use the same value.
            const D3DFORMAT depth =
                d.present.AutoDepthStencilFormat ? d.present.AutoDepthStencilFormat : D3DFMT_D24S8;
            hr = d.device->CreateDepthStencilSurface(w, h, depth, samples, 0, TRUE, &object->depthSurface,
                                                     nullptr);
        }
    }
    if (FAILED(hr)) {
        ReleaseDevice(object);
        return hr;
    }
    // GetSurfaceLevel adds a reference, so the surface is released separately from its texture.
    if (!object->colourSurface) object->texture->GetSurfaceLevel(0, &object->colourSurface);
    return hr;
}

TextureObject* TextureObject_CreateSized(int width, int height, uint32_t flags, int formatCode, bool round) {
    const bool target = (flags & kTextureCreateTarget) != 0;
    const bool onDemand = GR_Texture_OnDemand();
    // Rounding comes before the size check. On-demand objects and render targets keep the size
    // asked for.
    if (round && !target && !onDemand) {
        const int limit = GR_TextureObject_GetMaxSize();
        width = RoundedSide(width, limit);
        height = RoundedSide(height, limit);
    }
    if (!Image_SizeAllowed(width, height)) return nullptr;
    TextureObject* object = GR_TextureObject_Init(width, height, 1);
    object->formatCode = formatCode;
    // An on-demand target gets no copy, and having neither copy nor page data is what makes
    // SetupD3DTexture build it as a render target.
    if (!(target && onDemand) && !AllocateCopy(object)) {
        GR_TextureObject_Free(object);
        return nullptr;
    }
    GR_TextureObject_SetPoolMode(object, target ? D3DPOOL_DEFAULT : GR_TextureObject_DevicePool());
    if (onDemand) return object;
    const HRESULT hr = TextureDevice_Create(object, target, 1);
    if (FAILED(hr)) {
        DebugConsole->Output("CreateTexture failed - %08x\n", static_cast<unsigned>(hr));
        GR_TextureObject_Free(object);
        return nullptr;
    }
    return object;
}

TextureObject* GR_TextureObject_Create(int width, int height, uint32_t flags, int formatCode) {
    return TextureObject_CreateSized(width, height, flags, formatCode, true);
}

// A copy is needed because the caller's buffer may be gone by the first use. Null data is accepted
// and not owned; after a failed copy ownership is false too, so freeing the object has nothing to
// release.
bool TextureObject_KeepPageData(TextureObject* object, uint8_t* data, uint32_t size) {
    object->pageSize = size;
    object->ownsPageData = data && !GameData_Contains(data) && !GR_BuiltinImages_Contains(data);
    if (!object->ownsPageData) {
        object->pageData = data;
        return true;
    }
    object->pageData = static_cast<uint8_t*>(MEM_ALLOC(size, false));
    if (object->pageData) std::memcpy(object->pageData, data, size);
    object->ownsPageData = object->pageData != nullptr;
    return object->pageData != nullptr;
}

// A failed build leaves the texture null, so the next use tries again.
void GR_TextureObject_EnsureCreated(TextureObject* object) {
    if (object && GR_Texture_OnDemand() && !object->texture) SetupD3DTexture(object);
}

void GR_TextureObject_Prefetch(TextureObject* object) {
    GR_TextureObject_EnsureCreated(object);
}

void GR_TextureObject_ReleaseD3D(TextureObject* object) {
    // Immediate mode keeps its textures because nothing would rebuild them on use. On-demand
    // render targets are rebuilt too, but without their former picture.
    if (!object || !GR_Texture_OnDemand()) return;
    Forget(object);
    ReleaseDevice(object);
}

bool GR_TextureObject_Free(TextureObject* object) {
    if (!object) return true;
    // A surface that the render-target code still holds as saved cannot go; false tells the caller
    // that the object remains alive and listed.
    if (GR_RenderTarget_IsSaved(object)) {
        constexpr const char* kMessage =
            "Cannot free this surface - call surface_reset_target before calling surface_free\n";
        if (GR_Settings().runtimeError)
            GR_Settings().runtimeError(kMessage);
        else
            ErrorConsole->Output("%s", kMessage);
        return false;
    }
    // The batch must draw while the texture still exists, and unlinking reads the object's next
    // pointer, so deletion comes last.
    Forget(object);
    ReleaseDevice(object);
    if (object->ownsPageData) MemFree(object->pageData);
    MemFree(object->pixelAllocation);
    Unlink(object);
    MemDelete(object);
    return true;
}

void GR_D3D_SetTexture(int stage, TextureObject* object) {
    D3DDeviceState& state = GR_D3D_State();
    if (stage < 0 || stage > 8 || !state.device) return;
    if (object) {
        GR_TextureObject_EnsureCreated(object);
        // Resolving needs an existing texture, so it follows the build; sampling then sees what
        // was drawn to the target.
        if (object->flags & kTextureDirty) GR_TextureObject_ResolveTarget(object);
    }
    IDirect3DTexture9* texture = object ? object->texture : nullptr;
    state.device->SetTexture(static_cast<DWORD>(stage), texture);
    // Counts changes of texture, not calls, with one memory for all stages. Binding null leaves
    // that memory alone, so A, null, A counts a single swap.
    if (texture && texture != state.lastBoundTexture) {
        ++state.textureSwaps;
        state.lastBoundTexture = texture;
    }
}

void GR_D3D_SetTextureStageBlend(bool modulate) {
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (!device) return;
    if (modulate) {
        // Colour and alpha are each the product of texture and vertex values: 0.5 in both gives
        // 0.25.
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    } else {
        // Takes the first argument alone, ignoring vertex colour. The argument itself is not set
        // here: it is the texture both by Direct3D's default and after the other branch.
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    }
}
