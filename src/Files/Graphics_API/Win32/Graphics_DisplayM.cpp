/*
 * Creates, resets and releases the Direct3D 9 device, and keeps the window, back buffer and render
 * sizes in step with it. All of it works on the one D3DDeviceState that GR_D3D_State returns.
 * GR_D3D_Init creates the device and then sets up states, view and the white texture. Settings
 * such as vsync and antialiasing are only recorded; they reach the device at the next
 * GR_D3D_Reset, which also takes up a pending size. Creation and reset both retry with simpler
 * parameters before they give up.
 */
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"

#include "Files/Base/Console.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Image_Main.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Support/Support_Digest.h"
#include "Shim/Win32/Win32Display.h"
#include "Shim/Win32/Win32MessageBox.h"
#include "Shim/Win32/Win32Window.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The presentation interval the flags ask for.
UINT Interval(bool vsync) {
    // The default interval waits for the display's vertical retrace, the immediate one does not.
    // Alternate synchronisation forces the wait even with vsync off.
    return (GR_D3D_State().alternateSync || vsync) ? D3DPRESENT_INTERVAL_DEFAULT
                                                   : D3DPRESENT_INTERVAL_IMMEDIATE;
}

// Reads the first adapter's description, so the adapters must be enumerated before. The intel
// setting switches both workarounds on by itself; vanillaGFX stops only the detection by name.
void VendorCheck() {
    D3DDeviceState& d = GR_D3D_State();
    const GraphicsSettings& s = GR_Settings();
    if (s.intel) d.manualClear = d.oneBatchPerBuffer = true;
    if (s.vanillaGFX || d.adapters.empty()) return;
    std::string description = d.adapters[0].description;
    // Lower case on both sides makes a description such as "Intel(R) HD Graphics" match.
    std::transform(description.begin(), description.end(), description.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (description.find("intel") == std::string::npos) return;
    d.manualClear = d.oneBatchPerBuffer = true;
    DebugConsole->Output("Switching to manual clears\n");
}

HRESULT Create(D3DDeviceState& d, DWORD behaviour) {
    // The error code counts as a failure like any other, so CreateWithFallbacks runs through its
    // attempts and reports it.
    if (d.adapters.empty()) return D3DERR_NOTAVAILABLE;
    // The ordinal comes from the list because enumeration skips adapters: the first entry need not
    // be adapter 0.
    return d.d3d->CreateDevice(static_cast<UINT>(d.adapters[0].ordinal), D3DDEVTYPE_HAL, d.window, behaviour,
                               &d.present, &d.device);
}

void CentreWindow(int width, int height) {
    const RECT r = GR_Window_CentredRect(width, height);
    SetWindowPos(GR_D3D_State().window, HWND_NOTOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
    GR_D3D_SetRenderSize(width, height);
}

// Colour, depth and stencil; acts inside a scene only.
void ClearAll() {
    GR_D3D_Clear(0, 1.0f, 0, 7);
}

} // namespace

D3DDeviceState& GR_D3D_State() {
    static D3DDeviceState state;
    return state;
}

bool GR_D3D_Init(HWND window, int width, int height, uint32_t flags) {
    D3DDeviceState& d = GR_D3D_State();
    Image_RegisterWithLoader();
    const GraphicsSettings& s = GR_Settings();
    d.softwareVertexProcessing = s.software;
    // Once on, the flag survives a further initialisation; only a failed creation or reset turns
    // it off in this code.
    d.alternateSync = d.alternateSync || s.manualVSync || s.alternateSyncMethod > 0;
    GR_Batch_State().method = GR_Batch_MethodFromSettings();
    RECT client{};
    GetClientRect(window, &client);
    // The render size starts no larger than the window's client area: 1024x768 asked for in an
    // 800x600 client gives 800x600.
    d.renderWidth = std::min(width, static_cast<int>(client.right - client.left));
    d.renderHeight = std::min(height, static_cast<int>(client.bottom - client.top));
    const int depth = GR_Display_GetColourDepth();
    if (depth != 16 && depth != 32) {
        GR_D3D_InfoBox(
            "This program requires 16-bit (High Color) or 32-bit (Full Color) mode. Please change this in "
            "your display properties and run again.");
        return false;
    }
    // A failed creation does not return at once. The steps below still run, and those here that
    // need a device test for it; the result is returned at the end.
    const bool created = GR_D3D_CreateDevice(window, d.renderWidth, d.renderHeight, flags);
    GR_Transform_State().slots[2] = Matrix_Identity();
    GR_Texture_FreeAll();
    // The defaults must be in place before GR_D3D_RestoreStates, which sends states to the device.
    GR_RenderStates().SetDefaults();
    GR_D3D_RestoreStates();
    ClearAll();
    if (d.device) {
        // Queued drawing goes out before the viewport and view change under it.
        GraphicsFlush();
        GR_D3D_SetViewport(0, 0, d.deviceWidth, d.deviceHeight);
        GR_D3D_SetView(0, 0, static_cast<float>(d.deviceWidth), static_cast<float>(d.deviceHeight), 0);
    }
    GR_D3D_InitTiming();
    // Comes after GR_Texture_FreeAll, which would otherwise take the new texture with it. An
    // existing white texture is kept.
    if (!GR_Texture_Exists(d.whiteTexture) && d.device) {
        const uint32_t white = 0xFFFFFFFFu;
        d.whiteTexture = GR_Texture_CreateFromPixels(1, 1, &white, 4);
        d.whiteTextureRecord = GR_Texture_Record(d.whiteTexture);
    }
    DebugOverlayInit();
    return created;
}

namespace {
// The Direct3D 9 interface: the Ex interface where a compositor is present, the plain one on a legacy
// system.
bool CreateInterface(D3DDeviceState& d) {
    D3D9_SetIdentifierDigest(MD5_Digest);
    if (d.legacySystem) {
        DebugConsole->Output("Create D3D9 interface\n");
        d.d3d = Direct3DCreate9(D3D_SDK_VERSION);
        if (!d.d3d) {
            GR_D3D_InfoBox("Failed to create Direct3D 9 device");
            return false;
        }
        // An Ex device refuses resources in the managed pool, so this is on for the plain
        // interface and off for the Ex one.
        d.managedPool = 1;
        return true;
    }
    DebugConsole->Output("Create D3D9Ex interface\n");
    if (FAILED(Direct3DCreate9Ex(D3D_SDK_VERSION, &d.d3dEx))) {
        GR_D3D_InfoBox("Failed to create Direct3D 9ex device");
        return false;
    }
    // Both pointers name the same object and share one reference, so GR_D3D_Release releases it
    // once, through d3d, and clears both.
    d.d3d = d.d3dEx;
    d.managedPool = 0;
    return true;
}

void PreparePresentation(D3DDeviceState& d, int width, int height, bool fullscreen) {
    // Zeroing first gives every field not named below its default, such as the device window,
    // which then is the focus window passed to CreateDevice.
    d.present = {};
    d.present.BackBufferWidth = static_cast<UINT>(width);
    d.present.BackBufferHeight = static_cast<UINT>(height);
    d.present.BackBufferFormat = D3DFMT_A8R8G8B8;
    d.present.EnableAutoDepthStencil = TRUE;
    d.present.AutoDepthStencilFormat = D3DFMT_D24S8;
    d.present.MultiSampleType = D3DMULTISAMPLE_NONE;
    d.present.PresentationInterval = Interval(d.vsync);
    // A flip-ex swap chain needs at least two back buffers, while the copy swap effect allows only
    // one, so count and effect must change together.
    d.present.BackBufferCount = d.alternateSync ? 2 : 1;
    d.present.SwapEffect = d.alternateSync ? D3DSWAPEFFECT_FLIPEX : D3DSWAPEFFECT_COPY;
    d.chosenSwapEffect = d.present.SwapEffect;
    d.multisampleLevel = 0;
    d.present.Windowed = fullscreen ? FALSE : TRUE;
    d.fullscreen = fullscreen;
}

// The device as asked; then without the alternate synchronisation; then with a 16-bit depth
// buffer, a discarding swap and software vertex processing.
HRESULT CreateWithFallbacks(D3DDeviceState& d, DWORD behaviour) {
    DebugConsole->Output("Creating D3D device - ARGB=32bit, D24S8, SwapEffect=Copy, %s\n",
                         (behaviour & D3DCREATE_SOFTWARE_VERTEXPROCESSING) ? "Software vertex processing"
                                                                           : "Hardware vertex processing");
    HRESULT hr = Create(d, behaviour);
    // This attempt is made only if alternate synchronisation was on. The flag is cleared before
    // Interval is called, so that vsync alone decides the interval.
    if (FAILED(hr) && d.alternateSync) {
        d.alternateSync = false;
        d.present.PresentationInterval = Interval(d.vsync);
        d.present.BackBufferCount = 1;
        d.present.SwapEffect = D3DSWAPEFFECT_COPY;
        hr = Create(d, behaviour);
    }
    if (SUCCEEDED(hr)) return hr;
    // The last attempt gives up the stencil buffer too, as D16 holds depth only.
    d.present.AutoDepthStencilFormat = D3DFMT_D16;
    d.present.SwapEffect = D3DSWAPEFFECT_DISCARD;
    DebugConsole->Output(
        "Creating D3D device - ARGB=32bit, D16, SwapEffect=Discard, Software Vertex Processing\n");
    // The FPU flag is in every attempt: without it, Direct3D may switch the x87 unit to single
    // precision and change the results of double arithmetic on this thread.
    return Create(d, D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE);
}

void ReadCaps(D3DDeviceState& d) {
    DebugConsole->Output("Get Device Caps\n");
    d.device->GetDeviceCaps(&d.caps);
    d.multisampleMask = 0;
    // The sample counts are powers of two, so each serves as its own bit: support for 2, 4 and 8
    // gives a mask of 14.
    for (int samples : {2, 4, 8, 16}) {
        if (SUCCEEDED(d.d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8, TRUE, samples,
                                                        nullptr)))
            d.multisampleMask |= samples;
    }
    // At most 4 targets are used, even if the device reports 8.
    d.renderTargetLimit = std::min<int>(static_cast<int>(d.caps.NumSimultaneousRTs), 4);
}
} // namespace

// The flag bits are 1 full screen, 2 vsync, 4 software vertex processing, 8 interpolation and 16
// keep aspect. So 11 asks for full screen with vsync and interpolation. The order matters: the
// interface lists the adapters, and the first adapter then decides the vendor workarounds and the
// full-screen size.
bool GR_D3D_CreateDevice(HWND window, int width, int height, uint32_t flags) {
    D3DDeviceState& d = GR_D3D_State();
    d.window = window;
    // A compositor is taken to be present (the Desktop Window Manager's place).
    DebugConsole->Output("Enable DwmEnableMMCSS\n");
    // Set before CreateInterface, which chooses the Ex interface by it.
    d.legacySystem = false;
    d.vsync = (flags & 2) != 0;
    d.interpolation = (flags & 8) != 0;
    for (uint8_t& f : GR_LegacyStates().interpolation)
        f = d.interpolation;
    d.keepAspect = (flags & 16) != 0;
    const bool software = (flags & 4) || d.softwareVertexProcessing;
    const DWORD behaviour = software ? (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE)
                                     : (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE);
    if (!CreateInterface(d)) return false;
    DebugConsole->Output("Enumerate Adapters\n");
    GR_D3D_EnumerateAdapters();
    VendorCheck();
    // Full screen ignores the size asked for and takes the desktop's; without an adapter the given
    // size stays.
    if ((flags & 1) && !d.adapters.empty()) {
        width = d.adapters[0].desktopWidth;
        height = d.adapters[0].desktopHeight;
    }
    DebugConsole->Output("Selected Resolution: %dx%d\n", width, height);
    DebugConsole->Output("Prepare to create device\n");
    PreparePresentation(d, width, height, (flags & 1) != 0);
    if (FAILED(CreateWithFallbacks(d, behaviour))) {
        // The runner ends the process with exit code -1 when initialisation fails.
        GR_D3D_InfoBox(
            "Failed to create Direct3D Device. Please check that your drivers are up-to-date. "
            "Alternatively try switching your computer to a lower resolution to reduce graphics memory "
            "requirements.");
        // The null pointer is what the rest of GR_D3D_Init tests. The interface stays until
        // GR_D3D_Release.
        d.device = nullptr;
        return false;
    }
    DebugConsole->Output("Creating screen render target\n");
    d.deviceWidth = width;
    d.deviceHeight = height;
    ReadCaps(d);
    // -1 means that no size is waiting for a reset.
    d.pendingWidth = d.pendingHeight = -1;
    DebugConsole->Output("Graphics initialisation end...\n");
    return true;
}

// Rebuilds the list from nothing, so pointers to earlier entries become invalid. Without an
// interface the list ends up empty. Adapters without a hardware device are left out, which is why
// a position in the list can differ from the ordinal.
void GR_D3D_EnumerateAdapters() {
    D3DDeviceState& d = GR_D3D_State();
    d.adapters.clear();
    const UINT count = d.d3d ? d.d3d->GetAdapterCount() : 0;
    for (UINT ordinal = 0; ordinal < count; ++ordinal) {
        AdapterInfo a;
        if (FAILED(d.d3d->GetDeviceCaps(ordinal, D3DDEVTYPE_HAL, &a.caps)) ||
            a.caps.DeviceType != D3DDEVTYPE_HAL)
            continue;
        D3DADAPTER_IDENTIFIER9 id{};
        d.d3d->GetAdapterIdentifier(ordinal, 0, &id);
        a.description = id.Description;
        a.deviceName = id.DeviceName;
        a.headsInGroup = static_cast<int>(a.caps.NumberOfAdaptersInGroup);
        a.ordinal = static_cast<int>(ordinal);
        DEVMODEW mode{};
        if (EnumDisplaySettingsExW(a.deviceName.c_str(), ENUM_CURRENT_SETTINGS, &mode, 0)) {
            a.desktopX = mode.dmPosition.x;
            a.desktopY = mode.dmPosition.y;
            a.desktopWidth = static_cast<int>(mode.dmPelsWidth);
            a.desktopHeight = static_cast<int>(mode.dmPelsHeight);
            a.desktopBits = static_cast<int>(mode.dmBitsPerPel);
            a.desktopFrequency = static_cast<int>(mode.dmDisplayFrequency);
            a.interlaced = (mode.dmFields & DM_DISPLAYFLAGS) && (mode.dmDisplayFlags & DM_INTERLACED);
        }
        a.monitor = d.d3d->GetAdapterMonitor(ordinal);
        // Goes through the mode numbers until the system has no more. Only 16-bit and 32-bit modes
        // are kept, and each stores its own number n, because skipped modes leave gaps.
        for (DWORD n = 0; EnumDisplaySettingsExW(a.deviceName.c_str(), n, &mode, 0); ++n) {
            if (mode.dmBitsPerPel != 16 && mode.dmBitsPerPel != 32) continue;
            a.modes.push_back(
                {static_cast<int16_t>(mode.dmPelsWidth), static_cast<int16_t>(mode.dmPelsHeight),
                 static_cast<uint8_t>(mode.dmBitsPerPel), static_cast<uint8_t>(mode.dmDisplayFrequency),
                 static_cast<int16_t>(n), static_cast<int32_t>(ordinal)});
        }
        // Marks a desktop that is taller than wide, such as 1080x1920.
        if (a.desktopWidth < a.desktopHeight) a.flags |= 1;
        // Direct3D reports 0 adapters in the group for a subordinate head of a multi-head card;
        // the master reports the full number.
        if (a.headsInGroup == 0) {
            a.flags |= 2;
            a.masterOrdinal = static_cast<int>(a.caps.MasterAdapterOrdinal);
        }
        d.adapters.push_back(std::move(a));
    }
    // Linking waits until the list is complete, because a push_back may move the entries and leave
    // the pointers dangling.
    for (AdapterInfo& a : d.adapters) {
        if (!(a.flags & 2)) continue;
        for (AdapterInfo& m : d.adapters) {
            if (m.ordinal != a.masterOrdinal) continue;
            a.master = &m;
            // Each subordinate goes in right behind its master. With master 0 and subordinates 1
            // and 2, the chain is first 0, 1 and then 0, 2, 1.
            a.nextSubordinate = m.nextSubordinate;
            m.nextSubordinate = &a;
        }
    }
}

namespace {
// Leaving full screen brings back the size the window had before it (unless another size is
// pending); true when the windowed style must be put back.
bool TakeFullscreenExit(D3DDeviceState& d) {
    // An exit width of -1 means there is nothing to bring back. The size is used once and cleared
    // below, so a second reset does not apply it again.
    if (d.fullscreen || d.fullscreenExitWidth == -1) return false;
    if (d.pendingWidth == -1) {
        d.pendingWidth = d.fullscreenExitWidth;
        d.pendingHeight = d.fullscreenExitHeight;
    }
    d.fullscreenExitWidth = d.fullscreenExitHeight = -1;
    return true;
}

// The back buffer's size and the window's style for the reset: the desktop in full screen; in a
// window the pending size, else the windowed size.
void PrepareResetSize(D3DDeviceState& d, bool pending, bool restoreStyle) {
    const WindowState& w = GR_Window_State();
    int width = pending ? d.pendingWidth : d.deviceWidth, height = pending ? d.pendingHeight : d.deviceHeight;
    if (d.fullscreen) {
        d.present.Windowed = FALSE;
        SetWindowLongW(d.window, GWL_STYLE, static_cast<LONG>(w.fullscreenStyle | WS_VISIBLE));
        // The desktop size wins over a pending one here; ApplyResetSizes keeps the pending size
        // for the window's return.
        if (!d.adapters.empty()) width = d.adapters[0].desktopWidth, height = d.adapters[0].desktopHeight;
        d.deviceWidth = width;
        d.deviceHeight = height;
    } else {
        d.present.Windowed = TRUE;
        if (restoreStyle)
            SetWindowLongW(d.window, GWL_STYLE, static_cast<LONG>(w.windowedStyle | WS_VISIBLE));
        // Without a pending size the window goes back to its stored size, whatever the device had
        // in full screen.
        if (!pending) {
            width = d.windowedWidth, height = d.windowedHeight;
            d.clientWidth = d.windowedWidth, d.clientHeight = d.windowedHeight;
        }
    }
    d.present.BackBufferWidth = static_cast<UINT>(width);
    d.present.BackBufferHeight = static_cast<UINT>(height);
}

// The reset as prepared; then without the alternate synchronisation; then with a discarding swap
// and no multisampling.
bool ResetWithFallbacks(D3DDeviceState& d) {
    HRESULT hr = d.device->Reset(&d.present);
    if (FAILED(hr)) {
        ErrorConsole->Output("Reset() Failed: %X\n", static_cast<unsigned>(hr));
        // The first retry only makes sense with alternate synchronisation on. The flag is cleared
        // for good, so later resets do not try it again.
        if (d.alternateSync) {
            d.alternateSync = false;
            d.present.PresentationInterval = Interval(d.vsync);
            d.present.SwapEffect = d.chosenSwapEffect;
            d.present.BackBufferCount = 1;
            hr = d.device->Reset(&d.present);
        }
    }
    if (SUCCEEDED(hr)) return true;
    // Multisampling and the swap effect are also changed in the stored state, so that the next
    // reset starts from these values.
    d.chosenSwapEffect = d.present.SwapEffect = D3DSWAPEFFECT_DISCARD;
    d.multisampleLevel = d.present.MultiSampleType = 0;
    ErrorConsole->Output("Change SWAP+Multisample type effect, try Reset() again\n");
    return SUCCEEDED(d.device->Reset(&d.present));
}

// The sizes after a reset; a window that the user did not resize is centred again.
void ApplyResetSizes(D3DDeviceState& d, bool pending) {
    if (pending) {
        // In full screen PrepareResetSize has already set the device size to the desktop's, so the
        // pending size must not replace it.
        if (!d.fullscreen) d.deviceWidth = d.pendingWidth, d.deviceHeight = d.pendingHeight;
        GR_D3D_SetRenderSize(d.deviceWidth, d.deviceHeight);
    }
    if (!d.fullscreen) {
        // A pending 800x600 becomes the windowed size here and then the client and device size as
        // well.
        if (pending) d.windowedWidth = d.pendingWidth, d.windowedHeight = d.pendingHeight;
        const int width = d.windowedWidth, height = d.windowedHeight;
        d.clientWidth = d.deviceWidth = width;
        d.clientHeight = d.deviceHeight = height;
        // A window the user has just dragged to a size stays where it is. CentreWindow also sets
        // the render size, which returns early if nothing changed.
        if (!d.resizedByUser) CentreWindow(width, height);
    } else if (pending) {
        // Nothing visible changes in full screen; the size is remembered for the time the window
        // comes back.
        d.windowedWidth = d.pendingWidth, d.windowedHeight = d.pendingHeight;
    }
    d.resizedByUser = false;
}
} // namespace

// Returns false without a device or when every attempt fails. The pending size is cleared only
// after success, so a failed reset leaves it for the next call.
bool GR_D3D_Reset() {
    D3DDeviceState& d = GR_D3D_State();
    // Direct3D refuses a reset while render targets from the default pool are still held, so they
    // are popped first.
    GR_RenderTarget_PopAll();
    const bool restoreStyle = TakeFullscreenExit(d);
    D3DDISPLAYMODE mode{};
    if (!d.device || !d.d3d || FAILED(d.d3d->GetAdapterDisplayMode(0, &mode))) return false;
    // A level the display format does not support is dropped before the reset, and with it the
    // discarding swap effect that multisampling needs.
    if (FAILED(d.d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, mode.Format, TRUE, d.multisampleLevel,
                                                 nullptr))) {
        d.multisampleLevel = 0;
        d.chosenSwapEffect = D3DSWAPEFFECT_COPY;
    }
    d.present.PresentationInterval = Interval(d.vsync);
    // Read after TakeFullscreenExit, which may have filled in the pending size.
    const bool pending = d.pendingWidth != -1;
    PrepareResetSize(d, pending, restoreStyle);
    if (d.present.SwapEffect != D3DSWAPEFFECT_FLIPEX) {
        d.present.BackBufferCount = d.alternateSync ? 2 : 1;
        d.present.SwapEffect = d.alternateSync ? D3DSWAPEFFECT_FLIPEX : d.chosenSwapEffect;
    }
    d.present.MultiSampleType = d.multisampleLevel;
    if (!ResetWithFallbacks(d)) return false;
    ApplyResetSizes(d, pending);
    const int saved = GR_Frame_State().sceneDepth;
    GR_Frame_State().sceneDepth = 1; // the clear acts inside a scene only
    ClearAll();
    GR_Frame_State().sceneDepth = saved;
    d.pendingWidth = d.pendingHeight = -1;
    // A reset puts the device's states back to their defaults, so they must all be sent again.
    GR_D3D_RestoreStates();
    return true;
}

bool GR_D3D_ResetAndRestore() {
    // The surfaces go before the reset, for which they must not hold on to device memory. The
    // callback is optional.
    if (GR_Settings().surfaceFreeAll) GR_Settings().surfaceFreeAll();
    if (!GR_D3D_Reset()) return false;
    // Unlike the clear inside GR_D3D_Reset, this one runs with the real scene depth, so it acts
    // only if a scene is open.
    ClearAll();
    if (GR_Settings().layerMode)
        GR_RenderStates().Invalidate();
    else
        GR_D3D_RestoreStates();
    return true;
}

void GR_D3D_RestoreStates() {
    D3DDeviceState& d = GR_D3D_State();
    if (!d.device) return;
    LegacyStateFlags& legacy = GR_LegacyStates();
    RenderStateManager& rs = GR_RenderStates();
    d.device->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    rs.SetRenderState(12, 1);
    // State 1 is switched on only if both flags are set; 3D mode alone leaves it off.
    rs.SetRenderState(1, (legacy.mode3D && legacy.hidden) ? 1 : 0);
    // The stored fog, its ARGB colour as it is.
    const bool fog = legacy.fogEnabled;
    // The mask drops the top byte, so the fog colour is passed on as 24 bits.
    const uint32_t colour = Colour_SwapRedBlue(legacy.fogColour) & 0xFFFFFFu;
    GR_D3D_SetFog(fog, static_cast<int>(colour), static_cast<int>(legacy.fogStart),
                  static_cast<int>(legacy.fogEnd));
    GR_Batch_State().textureStage = 0; // until a shader is set again
    GR_D3D_SetTexture(0, nullptr);
    GR_D3D_SetInterpolation(d.interpolation);
    GraphicsFlush();
    GR_D3D_SetTextureStageBlend(true);
    GR_D3D_SetRepeat(legacy.repeat[0] != 0);
    rs.Invalidate();
}

void GR_D3D_ExitFullscreen() {
    D3DDeviceState& d = GR_D3D_State();
    GR_D3D_ShowPendingWindow();
    if (!d.fullscreen) return;
    // Cleared before the reset, because TakeFullscreenExit and PrepareResetSize choose the
    // windowed path by this flag.
    d.fullscreen = false;
    // An open frame must end before the device is reset and is started again afterwards, whether
    // or not the reset succeeded.
    const bool inScene = GR_Frame_State().sceneDepth == 1;
    if (inScene) End_Frame(false);
    GR_D3D_Reset();
    if (inScene) Start_Frame();
}

// Everything that holds device resources goes first and the device last. The texture id and its
// record are cleared together, so neither outlives the texture.
void GR_D3D_Quit() {
    D3DDeviceState& d = GR_D3D_State();
    GR_Texture_Free(d.whiteTexture);
    d.whiteTexture = -1;
    d.whiteTextureRecord = nullptr;
    DebugOverlay_Free();
    if (GR_Settings().surfaceFreeAll) GR_Settings().surfaceFreeAll();
    GR_Batch_FreeAll();
    GR_D3D_Release();
}

void GR_D3D_Release() {
    D3DDeviceState& d = GR_D3D_State();
    GR_RenderTarget_PopAll();
    if (d.device) {
        // Releases until the count reaches 0, which also drops references held elsewhere. Nothing
        // may release the device or use it after this.
        while (d.device->Release() > 0) {
        }
        d.device = nullptr;
    }
    if (d.d3d) d.d3d->Release();
    d.d3d = nullptr;
    d.d3dEx = nullptr;
    // A texture created later could get the same address and be taken for the one still bound.
    d.lastBoundTexture = nullptr;
    d.fullscreenExitWidth = d.fullscreenExitHeight = -1;
}

// Takes effect at the next reset, which also checks that the device supports the level. Level 4 is
// stored with the discarding swap effect, the only one Direct3D allows with multisampling; level 3
// turns multisampling off and brings back the copying one.
void GR_D3D_SetAntiAlias(int level) {
    D3DDeviceState& d = GR_D3D_State();
    const bool valid = level == 2 || level == 4 || level == 8 || level == 16;
    d.multisampleLevel = valid ? level : 0;
    d.chosenSwapEffect = valid ? D3DSWAPEFFECT_DISCARD : D3DSWAPEFFECT_COPY;
}

// The running device keeps its interval until GR_D3D_Reset works it out from this flag.
void GR_D3D_SetVSync(bool flag) {
    GR_D3D_State().vsync = flag;
}

void GR_D3D_SetRenderSize(int width, int height) {
    D3DDeviceState& d = GR_D3D_State();
    // Each side is limited by itself: 2560x1000 on a 1920x1080 display becomes 1920x1000.
    width = std::min(width, GR_Display_GetWidth());
    height = std::min(height, GR_Display_GetHeight());
    if (width == d.renderWidth && height == d.renderHeight) return;
    d.renderWidth = width;
    d.renderHeight = height;
    // Drawing queued for the old size must go out before the viewport changes. The early return
    // above spares this flush when the size stays the same.
    GraphicsFlush();
    GR_D3D_SetViewport(0, 0, width, height);
    GR_D3D_SetView(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
}

void GR_D3D_GetRenderSize(int& width, int& height) {
    width = GR_D3D_State().renderWidth;
    height = GR_D3D_State().renderHeight;
}

// This can differ from the render size, which is limited to the display and, at the start, to the
// client area.
void GR_D3D_GetBackBufferSize(int& width, int& height) {
    width = GR_D3D_State().deviceWidth;
    height = GR_D3D_State().deviceHeight;
}

bool GR_D3D_ShadersSupported() {
    const D3DCAPS9& caps = GR_D3D_State().caps;
    // The low 16 bits hold the major version in the upper byte and the minor one in the lower.
    // 0xFFFE0300 masks to 0x0300 and passes; a pixel shader version of 1.4 gives 0x0104 and fails.
    return (caps.VertexShaderVersion & 0xFFFF) >= 0x0200 && (caps.PixelShaderVersion & 0xFFFF) >= 0x0200;
}

void GR_D3D_InfoBox(const char* text) {
    // The box has no owner window, so it can be shown before a device exists. The call returns
    // only when the user closes it.
    MessageBoxW(nullptr, text, GR_Settings().gameTitle.c_str(), MB_OK | MB_ICONINFORMATION);
}

void GR_D3D_PrintFPSStats() {
    DebugOverlay_PrintFPSStats();
}
