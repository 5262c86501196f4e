/*
 * Runs a device frame from start to finish: Start_Frame opens the scene, and End_Frame closes it,
 * paces it and presents it. The scene functions share FrameState, whose sceneDepth is 0 outside a
 * scene and 1 inside, so a second begin or an end without a begin does nothing, and a clear works
 * only in between. Closing the scene draws what is still batched before the render targets change.
 * The pacing carries its last end time and drift from one frame to the next. The pixel reads copy
 * from the back buffer and do not look at sceneDepth.
 */
#include "Files/Graphics_API/Graphics_Frame.h"

#include "Files/Debug/DebugOverlay_Markers.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Debug/Profiler.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_FunctionsM.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Support/Support_Timing.h"
#include "Platform/MemoryManager.h"
#include "Shim/Win32/Win32Window.h"

#include <algorithm>
#include <cstring>

namespace {

// Clears by drawing a quad over the whole viewport; the shader, render states and three transforms
// are set aside first and put back afterwards.
void ManualClear(uint32_t colour, float depth, int flags) {
    IDirect3DDevice9* device = GR_D3D_State().device;
    TransformState& t = GR_Transform_State();
    RenderStateManager& rs = GR_RenderStates();
    const Matrix4 saved[3] = {t.slots[0], t.slots[1], t.slots[2]};
    rs.Push();
    ShaderRecord* const shader = Shader_Active(); // the clear is drawn without it
    Shader_Bind(nullptr);
    rs.SetRenderState(1, 1);
    rs.SetRenderState(9, 8);
    rs.SetRenderState(12, 0);
    rs.SetRenderState(5, 0);
    rs.SetRenderState(21, 0);
    rs.SetRenderState(8, 0);
    // State 24 follows the colour bit and state 4 the depth bit: flags 1 gives 15 and 0, flags 2
    // gives 0 and 1. The stencil bit is not read here.
    rs.SetRenderState(24, (flags & 1) ? 15 : 0);
    rs.SetRenderState(4, (flags & 2) ? 1 : 0);
    t.halfPixel = false;
    const Matrix4 identity = Matrix_Identity();
    for (int slot = 0; slot < 3; ++slot)
        GR_D3D_SetTransform(slot, identity);
    // With more than one target, each is drawn into alone on slot 0 (the first with the depth-stencil
    // surface), between a push and a pop of the targets.
    IDirect3DSurface9* targets[kRenderTargetSlots] = {};
    IDirect3DSurface9* depthSurface = nullptr;
    const int limit = std::clamp(GR_D3D_State().renderTargetLimit, 1, kRenderTargetSlots);
    int count = 0;
    for (int i = 0; i < limit; ++i) {
        // Targets are packed to the front, so count is also the next free entry. Each successful
        // get adds a reference, which the release loop below gives back.
        if (SUCCEEDED(device->GetRenderTarget(static_cast<DWORD>(i), &targets[count]))) ++count;
    }
    device->GetDepthStencilSurface(&depthSurface);
    const bool several = count > 1 && GR_RenderTarget_Push();
    for (int i = 1; several && i < count; ++i)
        device->SetRenderTarget(static_cast<DWORD>(i), nullptr);
    struct V {
        float x, y, z;
        uint32_t c;
    };
    for (int i = 0; i < std::max(count, 1); ++i) {
        if (several) {
            device->SetRenderTarget(0, targets[i]);
            device->SetDepthStencilSurface(i == 0 ? depthSurface : nullptr);
        }
        // Under identity matrices the corners at -1 and 1 are the viewport's edges, and depth
        // passes through unchanged.
        auto* v = static_cast<V*>(GR_Batch_AllocVerts(5, nullptr, 16, 4));
        if (v) {
            const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
            for (int k = 0; k < 4; ++k)
                v[k] = {corners[k][0], corners[k][1], depth, colour};
        }
        // Must come before the next target is bound: the quads share one batch key, so they would
        // otherwise merge into a single draw on the last target.
        GraphicsFlush();
    }
    if (several) GR_RenderTarget_Pop();
    for (IDirect3DSurface9*& s : targets)
        D3D9_SafeRelease(s);
    D3D9_SafeRelease(depthSurface);
    rs.Pop();
    for (int slot = 0; slot < 3; ++slot)
        GR_D3D_SetTransform(slot, saved[slot]);
    Shader_Bind(shader);
    // Comes after the transforms and the shader are back, so that the refresh does not work from
    // the identity matrices.
    Shader_RefreshMatrices();
    t.halfPixel = true;
}

} // namespace

FrameState& GR_Frame_State() {
    static FrameState state;
    return state;
}

bool Start_Frame() {
    const ProfilerScope phase(kProfileEngine, kPhaseStartFrame);
    if (!GR_D3D_State().device) return false;
    GR_D3D_BeginScene();
    return true;
}

bool End_Frame(bool present) {
    const ProfilerScope phase(kProfileEngine, kPhaseEndFrame);
    if (!GR_D3D_State().device) return false;
    GR_D3D_EndScene();
    ++GR_Frame_State().overlayFrame;
    // The measured time covers the pacing wait as well as the present.
    const int64_t t0 = Timing_Time();
    GR_D3D_WaitForVBlank();
    if (present) GR_D3D_Present();
    GR_Frame_State().presentTime = Timing_Time() - t0;
    return true;
}

void GR_D3D_BeginScene() {
    D3DDeviceState& d = GR_D3D_State();
    FrameState& f = GR_Frame_State();
    if (!d.device || f.sceneDepth != 0) return;
    const HRESULT level = d.device->TestCooperativeLevel();
    // A device ready for reset is restored at once; one that is still lost is tried only when
    // legacySystem is off.
    if (level == D3DERR_DEVICENOTRESET || (level == D3DERR_DEVICELOST && !d.legacySystem))
        GR_D3D_ResetAndRestore();
    d.device->BeginScene();
    GR_RenderTarget_PopAll();
    RECT client{};
    if (GetClientRect(d.window, &client)) {
        d.clientWidth = client.right - client.left;
        d.clientHeight = client.bottom - client.top;
    }
    f.sceneDepth = 1;
    TimingMarkerReset(); // and the frame's draw calls and texture swaps
}

void GR_D3D_EndScene() {
    D3DDeviceState& d = GR_D3D_State();
    FrameState& f = GR_Frame_State();
    if (!d.device || f.sceneDepth != 1) return;
    // Vertices still batched belong to the target bound now, so they are drawn before the targets
    // are popped.
    GraphicsFlush();
    const int64_t now = Timing_Time();
    f.frameTime = now - f.lastTick;
    f.lastTick = now;
    // From here on GR_D3D_Clear does nothing, even while the overlay is drawn.
    f.sceneDepth = 0;
    GraphicsFlush();
    // Whatever the frame left pushed is popped, so that every saved reference is released and the
    // back buffer is bound again.
    GR_RenderTarget_PopAll();
    DebugOverlay(); // over the back buffer
    GraphicsFlush();
    GR_Batch_EndFrame();
    d.device->EndScene();
    GR_RenderTarget_PopAll();
}

bool GR_D3D_Present() {
    IDirect3DDevice9* device = GR_D3D_State().device;
    GR_D3D_ShowPendingWindow();
    return device && SUCCEEDED(device->Present(nullptr, nullptr, nullptr, nullptr));
}

// Sleeps through most of the time left in the frame, then polls the raster until vertical blank.
// Times are in microseconds: a frameRate of 30 gives a target of 33333.
void GR_D3D_WaitForVBlank() {
    D3DDeviceState& d = GR_D3D_State();
    FrameState& f = GR_Frame_State();
    if (!d.alternateSync || !d.vsync || GR_Window_State().deferredReset == 1) return;
    double period = 16666.666;
    if (!d.adapters.empty() && d.adapters[0].desktopFrequency > 0) {
        period = 1000000.0 / d.adapters[0].desktopFrequency;
        if (d.adapters[0].interlaced) period /= 2;
    }
    const int64_t target = static_cast<int64_t>(1000000.0 / std::max(f.frameRate, 1));
    const int64_t previous = f.lastFrameEnd;
    const int64_t now = Timing_Time();
    // On the first call elapsed becomes 0, while previous stays negative and keeps the drift from
    // being updated.
    if (f.lastFrameEnd < 0) f.lastFrameEnd = now;
    const int64_t elapsed = now - f.lastFrameEnd;
    if (elapsed - f.drift < target) {
        // Wakes 0.9 of a refresh period early and leaves the rest to the polling loop. At 60 Hz,
        // with target 33333, elapsed 10000 and no drift, the sleep is about 33333 - 15000 - 10000
        // = 8333.
        const int64_t wait =
            static_cast<int64_t>(target - 0.9 * period - static_cast<double>(elapsed) + f.drift);
        Timing_Sleep(std::clamp<int64_t>(wait, 0, 1000000));
        D3DRASTER_STATUS status{};
        // A failing status query also ends the loop, so a lost device cannot hang it.
        while (d.device && SUCCEEDED(d.device->GetRasterStatus(0, &status)) && !status.InVBlank) {
        }
    }
    const int64_t end = Timing_Time();
    f.lastFrameEnd = end;
    if (previous >= 0) {
        const int64_t p = static_cast<int64_t>(period);
        // Carries the error into the next frame: a frame of 34000 against 33333 adds -667, so the
        // next wait is that much shorter. The clamp limits the correction after a long stall to
        // one refresh period.
        f.drift = std::clamp<int64_t>(f.drift + target - (end - previous), -p, p);
    }
}

void GR_D3D_Clear(uint32_t colour, float depth, uint32_t, int flags) {
    D3DDeviceState& d = GR_D3D_State();
    if (!d.device || flags == 0 || GR_Frame_State().sceneDepth != 1) return;
    // Earlier vertices must reach the target before the clear, or they would appear on top of it.
    GraphicsFlush();
    const uint32_t deviceColour = Colour_SwapRedBlue(colour);
    if (!d.manualClear) {
        DWORD clear = 0;
        if (flags & 1) clear |= D3DCLEAR_TARGET;
        if (flags & 2) clear |= D3DCLEAR_ZBUFFER;
        if (flags & 4) clear |= D3DCLEAR_STENCIL;
        d.device->Clear(0, nullptr, clear, deviceColour, 1.0f, 0);
        return;
    }
    ManualClear(deviceColour, depth, flags);
}

// Sets the starting point for the first frameTime, which would otherwise be measured from clock
// value 0.
void GR_D3D_InitTiming() {
    FrameState& f = GR_Frame_State();
    f.sceneDepth = 0;
    f.lastTick = Timing_Time();
}

MemPtr<TBitmap> GR_D3D_ScreenGrab(int x, int y, int width, int height) {
    const TransformState& t = GR_Transform_State();
    x = std::max(x, 0);
    y = std::max(y, 0);
    // Cut in 64 bits, so a far-off x gives a negative width and no bitmap instead of overflowing.
    // With viewWidth 640, x 600 and width 100, 40 columns remain.
    width = std::min<int64_t>(width, static_cast<int64_t>(t.viewWidth) - x);
    height = std::min<int64_t>(height, static_cast<int64_t>(t.viewHeight) - y);
    if (width < 1 || height < 1) return nullptr;
    const D3DDeviceState& d = GR_D3D_State();
    const MemPtr<uint32_t> pixels(GR_D3D_ReadBackBuffer(d.renderWidth, d.renderHeight, x, y, width, height));
    if (!pixels) return nullptr;
    return TBitmap_FromPixels32(pixels.get(), width, height);
}

uint32_t GR_D3D_GetPixel(int x, int y) {
    const D3DDeviceState& d = GR_D3D_State();
    int width = 1, height = 1;
    // The block belongs to this function and is freed once its single pixel is copied out.
    uint32_t* block = GR_D3D_ReadBackBuffer(d.renderWidth, d.renderHeight, x, y, width, height);
    if (!block) return 0;
    const uint32_t pixel = Colour_SwapRedBlue(block[0]);
    MemFree(block);
    return pixel;
}
