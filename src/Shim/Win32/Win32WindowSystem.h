// A window's place and size as the window system has them. SDL keeps its own record, the place and
// size it last asked for, and a request is not always carried out: under X with no window manager a
// window asked to go full screen keeps the size it was made with while SDL reports the screen's.
// Where SDL draws through X the X server is asked; SDL's offscreen driver draws a window into a
// buffer of the size it was made with, whatever size the window is given later; other video drivers
// report the truth to SDL.
#pragma once

#include "Shim/Win32/Win32Types.h"

struct SDL_Window;

// The size of the client area.
void Win32_ClientSize(SDL_Window* window, int& width, int& height);
// The client area in screen coordinates.
RECT Win32_ClientArea(SDL_Window* window);
// The size in pixels of the framebuffer OpenGL draws the window with.
void Win32_DrawableSize(SDL_Window* window, int& width, int& height);
// Notes a window's size as it is made (the size of its framebuffer where that never changes).
void Win32_NoteMadeSize(SDL_Window* window);
