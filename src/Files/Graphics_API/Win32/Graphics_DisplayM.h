// The one Direct3D device of the process: creation with its fallbacks, adapters and display modes,
// reset, release, and the display queries behind the display builtins.
#pragma once

#include "Shim/D3D9/D3D9.h"

#include <cstdint>
#include <string>
#include <vector>

struct DisplayModeInfo {
    int16_t width, height;
    uint8_t bitsPerPixel, refreshRate;
    int16_t modeNumber;
    int32_t adapterOrdinal;
};

struct AdapterInfo {
    int flags = 0; // bit 0: desktop taller than wide; bit 1: subordinate head
    int headsInGroup = 0;
    D3DCAPS9 caps{};
    std::string description, deviceName;
    std::vector<DisplayModeInfo> modes;
    int desktopX = 0, desktopY = 0, desktopWidth = 640, desktopHeight = 480, desktopBits = 8,
        desktopFrequency = 60;
    bool interlaced = false;
    HMONITOR monitor = nullptr;
    int ordinal = 0;
    int masterOrdinal = -1;
    AdapterInfo* master = nullptr;
    AdapterInfo* nextSubordinate = nullptr;
};

struct TextureRecord;

struct D3DDeviceState {
    IDirect3D9* d3d = nullptr;
    IDirect3D9Ex* d3dEx = nullptr;
    IDirect3DDevice9* device = nullptr;
    HWND window = nullptr;
    D3DCAPS9 caps{};
    D3DPRESENT_PARAMETERS present{};
    int chosenSwapEffect = D3DSWAPEFFECT_COPY;
    int multisampleLevel = 0;
    int multisampleMask = 0;
    bool vsync = false;
    bool alternateSync = false;
    bool legacySystem = true;
    bool softwareVertexProcessing = false;
    int managedPool = 1;
    bool fullscreen = false;
    int deviceWidth = 0, deviceHeight = 0;
    int renderWidth = 0, renderHeight = 0;
    int clientWidth = 0, clientHeight = 0;
    int pendingWidth = -1, pendingHeight = -1;
    int windowedWidth = 0, windowedHeight = 0;
    int fullscreenExitWidth = -1, fullscreenExitHeight = -1;
    bool resizedByUser = false;
    bool keepAspect = false;
    bool interpolation = false;
    int renderTargetLimit = 1;
    std::vector<AdapterInfo> adapters;
    int whiteTexture = -1;
    TextureRecord* whiteTextureRecord = nullptr;
    bool manualClear = false;
    bool oneBatchPerBuffer = false;
    int textureSwaps = 0; // device textures bound that differ from the one before (debug overlay)
    const IDirect3DTexture9* lastBoundTexture = nullptr;
};

D3DDeviceState& GR_D3D_State();

bool GR_D3D_Init(HWND window, int width, int height, uint32_t flags);
bool GR_D3D_CreateDevice(HWND window, int width, int height, uint32_t flags);
void GR_D3D_EnumerateAdapters();
bool GR_D3D_Reset();
bool GR_D3D_ResetAndRestore();
void GR_D3D_RestoreStates();
void GR_D3D_ExitFullscreen();
void GR_D3D_Quit();
void GR_D3D_Release();
void GR_D3D_SetAntiAlias(int level);
void GR_D3D_SetVSync(bool flag);
void GR_D3D_SetRenderSize(int width, int height);
void GR_D3D_GetRenderSize(int& width, int& height);
// The back buffer's size (the device size). The render size is smaller while the device is the
// desktop's at a full-screen start, yet the room, the application surface and the GUI cover the
// whole back buffer, as the window-to-room mapping takes them to.
void GR_D3D_GetBackBufferSize(int& width, int& height);
bool GR_D3D_ShadersSupported();
void GR_D3D_InfoBox(const char* text);
void GR_D3D_PrintFPSStats();

int GR_Display_GetWidth();
int GR_Display_GetHeight();
int GR_Display_GetFrequency();
int GR_Display_GetColourDepth();
bool GR_Display_TestMode(int width, int height, int frequency, int depth);
bool GR_Display_SetMode(int width, int height, int frequency, int depth);
bool GR_Display_SetSize(int width, int height);
bool GR_Display_SetFrequency(int frequency);
bool GR_Display_SetColourDepth(int depth);
int GR_Display_GetMouseX();
int GR_Display_GetMouseY();
void GR_Display_SetMouse(int x, int y);
