// Window operations behind the window builtins: caption, cursor, colour, position, size and
// fullscreen requests (applied through the deferred reset), the size limits, the mouse warp and the
// monitors' rectangles.
#pragma once

#include <cstdint>
#include <string>

struct WindowLimits {
    int minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0; // 0: no limit
    uint32_t colour = 0xFF000000u;                                // ARGB, alpha always 255
    std::string caption;
};
WindowLimits& GR_Window_Limits();

void GR_Window_SetCaption(const char* text);
const char* GR_Window_GetCaption();
void GR_Window_SetFullscreen(bool flag);
bool GR_Window_GetFullscreen();
void GR_Window_SetSize(int width, int height);
// Moves the window so that its client area's top-left corner lands at (x, y) on the screen.
void GR_Window_SetPosition(int x, int y);
// The screen position of the client area's top-left corner.
int GR_Window_GetX();
int GR_Window_GetY();
// Position and size; the next reset keeps the window where it was put.
void GR_Window_SetRectangle(int x, int y, int width, int height);
int GR_Window_GetWindowedWidth();
int GR_Window_GetWindowedHeight();
// Moves the mouse to a client point, only while the window has the focus.
void GR_Window_SetMouse(int x, int y);
// Per adapter 8 doubles: the overlap of the rectangle with its monitor (0 when none), then the
// monitor's rectangle. Returns the adapter count; the block (memory manager) belongs to the caller
// and is none for no adapters.
int GR_Window_GetVisibleRects(int x1, int y1, int x2, int y2, double** block);
int GR_Window_GetWidth();
int GR_Window_GetHeight();
// 0 default, -1 none, -2..-22 the system cursors; other values are only stored.
void GR_Window_SetCursor(int constant);
int GR_Window_GetCursor();
void GR_Window_SetColour(uint32_t colour);
uint32_t GR_Window_GetColour();
void GR_Window_SetMinWidth(int value);
void GR_Window_SetMaxWidth(int value);
void GR_Window_SetMinHeight(int value);
void GR_Window_SetMaxHeight(int value);

// The GUI size the game set, -1 while the GUI follows the window.
int GR_Window_GetGUIWidth();
int GR_Window_GetGUIHeight();

// The screen's horizontal and vertical DPI as whole numbers, 96 when there is no screen to ask.
double Display_GetDPIX();
double Display_GetDPIY();
