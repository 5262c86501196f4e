/*
 * Brings up the runner's window and device for a test, draws textured quads through its batch and
 * reads pixels back. The constructor sets the global settings and window state before it creates
 * the window and device; the destructor takes these down first and only then resets the globals to
 * defaults. DrawTextureWhole and ReadScreen work on the current global device, and the class's
 * methods forward to them.
 */
#include "support/RunnerDevice.h"

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_FunctionsM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"
#include "Shim/Win32/Win32Messages.h"

RunnerDevice::RunnerDevice(int width, int height) {
    GR_Settings() = GraphicsSettings{};
    GR_Settings().gameTitle = "Tarn test";
    GR_Settings().defaultWidth = width;
    GR_Settings().defaultHeight = height;
    GR_Window_State() = WindowState{};
    CreateMainWindow(width, height);
    // The frame starts only when the device came up, so ok_ stands for both and tells the
    // destructor whether there is a frame to end.
    ok_ = GR_D3D_Init(GR_Window_State().window, width, height, 0) && Start_Frame();
    GR_D3D_SetInterpolation(false);
}

RunnerDevice::~RunnerDevice() {
    if (ok_) End_Frame(false);
    GR_D3D_Quit();
    GR_Window_Destroy(GR_Window_State().window);
    Win32_PumpMessages();
    GR_Settings() = GraphicsSettings{};
    GR_D3D_State() = D3DDeviceState{};
    GR_Window_State() = WindowState{};
}

void RunnerDevice::Blend(bool on) {
    GR_RenderStates().SetRenderState(12, on ? 1 : 0);
}

void RunnerDevice::Clear(uint32_t argb) {
    // The colour goes in with red and blue exchanged: 0xFF112233 is passed on as 0xFF332211.
    GR_D3D_Clear(Colour_SwapRedBlue(argb), 1.0f, 0, 7);
}

void DrawTextureWhole(TextureObject* texture, float x, float y, float width, float height) {
    struct Vertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    // 24 is the size of Vertex (six 4-byte fields) and 6 the number of vertices written below;
    // both must follow a change to the struct or the loop.
    auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(4, texture, 24, 6));
    if (!v) return;
    const float r = x + width, b = y + height;
    const Vertex corners[4] = {{x, y, 0, 0xFFFFFFFF, 0, 0},
                               {r, y, 0, 0xFFFFFFFF, 1, 0},
                               {x, b, 0, 0xFFFFFFFF, 0, 1},
                               {r, b, 0, 0xFFFFFFFF, 1, 1}};
    // Two triangles that share the diagonal from top right to bottom left: corners 0, 1, 2 and
    // then 2, 1, 3.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i)
        v[i] = corners[order[i]];
}

std::vector<uint32_t> ReadScreen(int x, int y, int width, int height) {
    std::vector<uint32_t> pixels;
    const D3DDeviceState& d = GR_D3D_State();
    const MemPtr<uint32_t> block(GR_D3D_ReadBackBuffer(d.deviceWidth, d.deviceHeight, x, y, width, height));
    // A read that gives no block yields an empty vector.
    if (block) pixels.assign(block.get(), block.get() + static_cast<size_t>(width) * height);
    return pixels;
}
