#include "Files/Graphics_API/Win32/TexturesM.h"

#include "Files/Base/Console.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace {

int RoundedSide(int size, int limit) {
    int side = 1;
    while (side < size) {
        if (side * 2 > limit) return limit;
        side *= 2;
    }
    return side;
}

} // namespace

int GR_TextureObject_GetMaxSize() {
    const D3DCAPS9& caps = GR_D3D_State().caps;
    if (caps.MaxTextureWidth == 0 || caps.MaxTextureHeight == 0) return 8192;
    return static_cast<int>(std::min(caps.MaxTextureWidth, caps.MaxTextureHeight));
}

TextureObject* GR_TextureObject_CreateFromRGBA(const uint32_t* pixels, int width, int height) {
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (!device || !pixels || width <= 0 || height <= 0) return nullptr;
    const int limit = GR_TextureObject_GetMaxSize();
    const int w = RoundedSide(width, limit), h = RoundedSide(height, limit);
    const D3DPOOL pool = GR_D3D_State().managedPool ? D3DPOOL_MANAGED : D3DPOOL_DEFAULT;
    IDirect3DTexture9* texture = nullptr;
    const HRESULT hr = device->CreateTexture(static_cast<UINT>(w), static_cast<UINT>(h), 1, 0,
                                             D3DFMT_A8R8G8B8, pool, &texture, nullptr);
    if (FAILED(hr)) {
        DebugConsole->Output("CreateTexture failed - %08x\n", static_cast<unsigned>(hr));
        return nullptr;
    }
    D3DLOCKED_RECT locked{};
    if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) {
        texture->Release();
        return nullptr;
    }
    const int rows = std::min(height, h), columns = std::min(width, w);
    for (int y = 0; y < rows; ++y)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch,
                    pixels + static_cast<size_t>(y) * width, static_cast<size_t>(columns) * 4);
    texture->UnlockRect(0);
    auto* object = MemNew<TextureObject>();
    object->texture = texture;
    texture->GetSurfaceLevel(0, &object->surface);
    object->width = w;
    object->height = h;
    return object;
}

void GR_TextureObject_Free(TextureObject* object) {
    if (!object) return;
    if (GR_D3D_State().device) {
        // Forget it wherever it is bound.
        for (DWORD stage = 0; stage < 8; ++stage)
            GR_D3D_State().device->SetTexture(stage, nullptr);
    }
    D3D9_SafeRelease(object->surface);
    D3D9_SafeRelease(object->texture);
    MemDelete(object);
}

void GR_D3D_SetTexture(int stage, const TextureObject* object) {
    D3DDeviceState& state = GR_D3D_State();
    if (stage < 0 || stage > 8 || !state.device) return;
    IDirect3DTexture9* texture = object ? object->texture : nullptr;
    state.device->SetTexture(static_cast<DWORD>(stage), texture);
    if (texture && texture != state.lastBoundTexture) {
        ++state.textureSwaps;
        state.lastBoundTexture = texture;
    }
}

void GR_D3D_SetTextureStageBlend(bool modulate) {
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (!device) return;
    if (modulate) {
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    } else {
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    }
}
