// Window operations behind the window builtins: caption, cursor, colour, size and fullscreen
// requests (applied through the deferred reset), and the size limits.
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

// The window position of mouse device 0, and a mouse device's position in the room: the window
// position as it stands, until views map the window into the room (a device above 9 reads 0, 0).
int GR_Window_MouseX();
int GR_Window_MouseY();
void GR_Window_DeviceMouseToRoom(int device, int& x, int& y);
int GR_Window_DeviceMouseX(int device);
int GR_Window_DeviceMouseY(int device);

// Where the game image lies in the back buffer (left and top are the bar sizes), and the GUI size
// the game set (-1 unset): the whole back buffer and unset until the application surface and the
// GUI settings exist.
void GR_Window_GetDisplayRect(int& left, int& top, int& right, int& bottom);
int GR_Window_GetGUIWidth();
int GR_Window_GetGUIHeight();

// Window points in the room: through view mapping index (as it was last drawn), and through the
// topmost view that contains the point; the view at a point (-1 for none). Until the room draw
// records its views, the room is the window and no point is in a view.
void GR_Window_ToViewCoords(int index, int x, int y, int& roomX, int& roomY);
void GR_Window_ToRoomCoords(int x, int y, int& roomX, int& roomY);
int GR_Window_ViewAtPoint(int x, int y);

// The screen's horizontal and vertical DPI, 96 when there is no screen to ask.
double Display_GetDPIX();
double Display_GetDPIY();
