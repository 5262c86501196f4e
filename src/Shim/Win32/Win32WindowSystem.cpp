#include "Shim/Win32/Win32WindowSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <cstring>

namespace {

// The X window behind an SDL window; false on other video drivers.
bool X11Window(SDL_Window* window, Display*& display, Window& x11) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    x11 = info.info.x11.window;
    return display != nullptr;
}

// The X window's own size (X draws OpenGL into the window itself, so this is the drawable's too).
bool X11Size(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    Window x11 = 0, root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (!X11Window(window, display, x11) || !XGetGeometry(display, x11, &root, &x, &y, &w, &h, &border, &depth))
        return false;
    width = static_cast<int>(w), height = static_cast<int>(h);
    return true;
}

// Where the X window's client area begins on the screen (a window manager's frame lies around it).
bool X11Origin(SDL_Window* window, int& x, int& y) {
    Display* display = nullptr;
    Window x11 = 0, child = 0;
    return X11Window(window, display, x11) &&
           XTranslateCoordinates(display, x11, DefaultRootWindow(display), 0, 0, &x, &y, &child);
}

// The size a window was made with, where its video driver keeps its framebuffer at that size.
constexpr const char* kMadeWidth = "tarn.madeWidth";
constexpr const char* kMadeHeight = "tarn.madeHeight";

bool FramebufferKeepsItsMadeSize() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") == 0;
}

bool MadeSize(SDL_Window* window, int& width, int& height) {
    if (!FramebufferKeepsItsMadeSize()) return false;
    const auto w = reinterpret_cast<intptr_t>(SDL_GetWindowData(window, kMadeWidth));
    const auto h = reinterpret_cast<intptr_t>(SDL_GetWindowData(window, kMadeHeight));
    if (w <= 0 || h <= 0) return false;
    width = static_cast<int>(w), height = static_cast<int>(h);
    return true;
}

} // namespace

void Win32_NoteMadeSize(SDL_Window* window) {
    if (!window || !FramebufferKeepsItsMadeSize()) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_SetWindowData(window, kMadeWidth, reinterpret_cast<void*>(static_cast<intptr_t>(width)));
    SDL_SetWindowData(window, kMadeHeight, reinterpret_cast<void*>(static_cast<intptr_t>(height)));
}

void Win32_ClientSize(SDL_Window* window, int& width, int& height) {
    width = height = 0;
    if (!window || X11Size(window, width, height)) return;
    SDL_GetWindowSize(window, &width, &height);
}

RECT Win32_ClientArea(SDL_Window* window) {
    int x = 0, y = 0, width = 0, height = 0;
    if (!window) return {0, 0, 0, 0};
    if (!X11Origin(window, x, y)) SDL_GetWindowPosition(window, &x, &y);
    Win32_ClientSize(window, width, height);
    return {x, y, x + width, y + height};
}

void Win32_DrawableSize(SDL_Window* window, int& width, int& height) {
    width = height = 0;
    if (!window || X11Size(window, width, height) || MadeSize(window, width, height)) return;
    SDL_GL_GetDrawableSize(window, &width, &height);
}
