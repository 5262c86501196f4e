// The Direct3D interface over SDL's displays: one adapter per display, every adapter a hardware
// device on which the OpenGL device can be made.
#include "Shim/D3D9/D3D9.h"
#include "Shim/D3D9/GLDevice.h"
#include "Shim/Win32/Win32Display.h"
#include "Shim/Win32/Win32Window.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <memory>

namespace {

// Holds no display state of its own: the adapter index is SDL's display index, and the count is
// asked for again at each check, so an index accepted once can be refused later if displays go
// away.
class GLInterface final : public IDirect3D9Ex {
public:
    UINT GetAdapterCount() override {
        const int n = SDL_GetNumVideoDisplays();
        // SDL reports failure as a negative number; cast directly it would become a huge count and
        // let bad indices through.
        return n > 0 ? static_cast<UINT>(n) : 0;
    }

    HRESULT GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* id) override {
        if (!id || adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
        *id = {};
        std::snprintf(id->Driver, sizeof id->Driver, "OpenGL 3.3 core");
        const char* display = SDL_GetDisplayName(static_cast<int>(adapter));
        // SDL may have no name for the display, and a null must not reach %s.
        std::snprintf(id->Description, sizeof id->Description, "OpenGL on %s (%s)",
                      display ? display : "display", SDL_GetCurrentVideoDriver());
        std::snprintf(id->DeviceName, sizeof id->DeviceName, "%s",
                      Win32_DisplayDeviceName(static_cast<int>(adapter)).c_str());
        // Comes after the clearing above, which would otherwise wipe the driver version and device
        // identifier.
        D3D9_FillDriverIdentity(*id);
        return D3D_OK;
    }

    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override {
        // Only the hardware device type is offered; CreateDevice applies the same test, so both
        // agree on what exists.
        if (!caps || adapter >= GetAdapterCount() || type != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
        GL_FillCaps(*caps, adapter, 8192);
        return D3D_OK;
    }

    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
        return GL_DisplayMode(static_cast<int>(adapter), mode);
    }

    HMONITOR GetAdapterMonitor(UINT adapter) override {
        // The handle is the index plus one, so that adapter 0 does not look like the null returned
        // for a bad index. It is a number in pointer form and must not be dereferenced.
        return adapter < GetAdapterCount() ? reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(adapter) + 1)
                                           : nullptr;
    }

    // Mesa's software renderer and common drivers offer up to 4 or 8 samples; the count asked for
    // must not pass what OpenGL reports once a context exists, so only 2 and 4 are promised.
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE, D3DFORMAT, BOOL, int samples,
                                       DWORD* quality) override {
        if (adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
        // Written before the sample count is judged, so a refused count also reports 1.
        if (quality) *quality = 1;
        return (samples == 0 || samples == 2 || samples == 4) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND window, DWORD, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice9** device) override {
        if (!params || !device || adapter >= GetAdapterCount() || type != D3DDEVTYPE_HAL)
            return D3DERR_INVALIDCALL;
        // Create reports through hr, which is returned unchanged; the device pointer is
        // overwritten whatever the result.
        HRESULT hr = D3D_OK;
        *device = GLDevice::Create(window, *params, &hr);
        return hr;
    }
};

} // namespace

D3D9_InterfaceFactory& D3D9_Factory() {
    // Constant initialisation means a factory set from another file's static initialiser is not
    // overwritten later. Callers install one by assigning through the returned reference.
    static constinit D3D9_InterfaceFactory factory = nullptr;
    return factory;
}

namespace {
IDirect3D9Ex* MakeInterface() {
    // Looked up at every creation, so changing the factory affects only interfaces made
    // afterwards.
    if (const D3D9_InterfaceFactory factory = D3D9_Factory()) return factory();
    // The object starts with one reference, which passes to the caller; from here Release, not the
    // unique_ptr, destroys it.
    return std::make_unique<GLInterface>().release();
}
} // namespace

IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
    // The version is compared first, so a mismatch returns without starting video. Video must
    // start even when a factory is set.
    if (sdkVersion != D3D_SDK_VERSION || !Win32_InitVideo()) return nullptr;
    return MakeInterface();
}

HRESULT Direct3DCreate9Ex(UINT sdkVersion, IDirect3D9Ex** out) {
    // A failure here leaves the caller's pointer untouched.
    if (!out || sdkVersion != D3D_SDK_VERSION || !Win32_InitVideo()) return D3DERR_NOTAVAILABLE;
    *out = MakeInterface();
    // A factory may return null; the caller then gets a null pointer together with the error.
    return *out ? D3D_OK : D3DERR_NOTAVAILABLE;
}
