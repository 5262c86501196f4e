// Window pixels and room coordinates: the room draw records, for each view it draws, which rectangle
// of the room it showed in which port of the application surface; window positions (mouse, touch,
// pixel reads) map through those records, the letterbox bars of the keep-aspect option, the view
// scale, rotated views and, in layer mode, cameras. A mapping that cannot be used, or a client area of
// no width (a minimised window), leaves the outputs as they were given or as the function states.
#pragma once

inline constexpr int kViewMappings = 32;

struct ViewMapping {
    bool active = false;
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    float portX = 0, portY = 0, portWidth = 0, portHeight = 0;
    float angle = 0; // degrees
    int surfaceId = -1;
    int cameraId = -1;
};
ViewMapping* GR_Window_ViewMappings();

// Every mapping inactive; the application surface enabled and in use (engine initialisation).
void GR_Window_InitViewMappings();
void GR_Window_SetViewMapping(int index, float portX, float portY, float portWidth, float portHeight, float viewX,
                              float viewY, float viewWidth, float viewHeight, float angle, int surfaceId,
                              int cameraId);
void GR_Window_ClearViewMapping(int index);

struct DisplayRect {
    int left, top, right, bottom;
};
// Where the game image lies in the back buffer (the bars are left and top).
DisplayRect GR_Window_GetDisplayRect();

// Window point to room point through mapping i; outputs untouched when the mapping cannot be used.
void GR_Window_ToViewCoords(int index, int windowX, int windowY, int& roomX, int& roomY);
// Room point to port point; the outputs start as the rounded room point.
void GR_Window_FromViewCoords(int index, float x, float y, int& portX, int& portY);
// The first candidate view, from 31 down, whose shown area holds the point; -1 for none.
int GR_Window_ViewAtPoint(int windowX, int windowY);
void GR_Window_ToRoomCoords(int windowX, int windowY, int& roomX, int& roomY);

int GR_Window_ViewMouseX(int index);
int GR_Window_ViewMouseY(int index);
// The window mouse position of device 0.
int GR_Window_MouseX();
int GR_Window_MouseY();
// A mouse device's room position (its window position without a room); devices above 9 are (0, 0).
void GR_Window_DeviceMouseToRoom(int device, int& x, int& y);
int GR_Window_DeviceMouseX(int device);
int GR_Window_DeviceMouseY(int device);
