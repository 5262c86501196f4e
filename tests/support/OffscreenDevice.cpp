/*
 * Opens a borderless popup window, creates a Direct3D 9 device on it and copies surfaces of that
 * device into plain pixel vectors that tests can compare. The constructor builds window, interface
 * and device in that order, and a failure on the way leaves the device null, so a caller asks Ok()
 * first: SetPixelProjection and ReadBack use the device without checking it. The channel
 * comparison at the end works on the 0xAARRGGBB values that ReadBack returns.
 */
#include "support/OffscreenDevice.h"

#include "Shim/Win32/Win32Window.h"

#include <algorithm>
#include <cstdlib>

namespace {

LRESULT TestWindowProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

} // namespace

HWND TestWindow_Create(int width, int height) {
    static bool registered = false;
    // The flag keeps the result of the registration, so a failed attempt is tried again by the
    // next window and a successful one is not repeated.
    if (!registered) {
        WNDCLASSEXW wc{};
        wc.lpfnWndProc = TestWindowProc;
        wc.lpszClassName = "TarnTestWindow";
        registered = RegisterClassExW(&wc) != FALSE;
    }
    return CreateWindowExW(0, "TarnTestWindow", "test", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                           nullptr, nullptr);
}

void TestWindow_Destroy(HWND window) {
    DestroyWindow(window);
}

OffscreenDevice::OffscreenDevice(int width, int height) : width_(width), height_(height) {
    window_ = TestWindow_Create(width, height);
    d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    if (!window_ || !d3d_) return;
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = static_cast<UINT>(width);
    pp.BackBufferHeight = static_cast<UINT>(height);
    pp.BackBufferFormat = D3DFMT_A8R8G8B8;
    pp.BackBufferCount = 1;
    // In Direct3D 9 a copying swap goes with exactly one back buffer and leaves its contents in
    // place after a present.
    pp.SwapEffect = D3DSWAPEFFECT_COPY;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    if (FAILED(d3d_->CreateDevice(0, D3DDEVTYPE_HAL, window_, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp,
                                  &device_)))
        device_ = nullptr;
}

OffscreenDevice::~OffscreenDevice() {
    // The device goes before the interface that made it, and the window last, because the device
    // draws to it.
    D3D9_SafeRelease(device_);
    D3D9_SafeRelease(d3d_);
    if (window_) TestWindow_Destroy(window_);
}

void OffscreenDevice::SetPixelProjection(int width, int height) {
    // View: translate so the rectangle's centre is the origin; projection: 2/w, -2/h, depth 0..1,
    // shifted by half a pixel left and up as the runner's projection is.
    D3DMATRIX view{}, projection{};
    for (int i = 0; i < 4; ++i)
        view.m[i][i] = 1.0f;
    // Matrices take row vectors, so the translation sits in row 3. With a width of 640, x = 0
    // moves to -320 and x = 640 to 320, which the projection scales to -1 and 1.
    view.m[3][0] = -width / 2.0f;
    view.m[3][1] = -height / 2.0f;
    projection.m[0][0] = 2.0f / width;
    projection.m[1][1] = -2.0f / height;
    projection.m[2][2] = 1.0f;
    projection.m[3][3] = 1.0f;
    // The target spans 2 units, so one pixel is 2 / width and half a pixel 1 / width. The y term
    // is positive because up is positive after the projection.
    projection.m[3][0] = -1.0f / width;
    projection.m[3][1] = 1.0f / height;
    device_->SetTransform(D3DTS_VIEW, &view);
    device_->SetTransform(D3DTS_PROJECTION, &projection);
}

std::vector<uint32_t> OffscreenDevice::ReadBack(IDirect3DSurface9* surface) const {
    std::vector<uint32_t> pixels;
    IDirect3DSurface9* source = surface;
    if (!source && FAILED(device_->GetBackBuffer(0, 0, 0, &source))) return pixels;
    // GetBackBuffer hands over a reference, a surface passed in does not. Taking one here lets the
    // single Release at the end balance both cases.
    if (surface) source->AddRef();
    D3DSURFACE_DESC desc{};
    source->GetDesc(&desc);
    IDirect3DSurface9* memory = nullptr;
    // GetRenderTargetData copies only into a system-memory surface of the same size and format.
    // When any step fails, the result stays empty.
    if (SUCCEEDED(device_->CreateOffscreenPlainSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8,
                                                       D3DPOOL_SYSTEMMEM, &memory, nullptr)) &&
        SUCCEEDED(device_->GetRenderTargetData(source, memory))) {
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(memory->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            pixels.resize(static_cast<size_t>(desc.Width) * desc.Height);
            for (UINT y = 0; y < desc.Height; ++y) {
                // Pitch counts bytes and can exceed the visible row. With a width of 3 and a pitch
                // of 16, row 1 starts at element 4 of the locked memory but at element 3 of the
                // result.
                const auto* row =
                    static_cast<const uint32_t*>(locked.pBits) + static_cast<size_t>(y) * (locked.Pitch / 4);
                for (UINT x = 0; x < desc.Width; ++x)
                    pixels[static_cast<size_t>(y) * desc.Width + x] = row[x];
            }
            memory->UnlockRect();
        }
    }
    D3D9_SafeRelease(memory);
    source->Release();
    return pixels;
}

int ChannelDistance(uint32_t a, uint32_t b) {
    int largest = 0;
    // Channels become signed before the subtraction, so the order of the two pixels does not
    // matter: 0xFF102030 against 0xFF122030 gives 2 either way.
    for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
    return largest;
}

bool PixelNear(uint32_t actual, uint32_t expected, int tolerance) {
    return ChannelDistance(actual, expected) <= tolerance;
}
