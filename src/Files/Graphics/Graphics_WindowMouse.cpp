// Mouse positions in window and room coordinates.
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"

int GR_Window_MouseX() {
    return IO_GetMouseX(0);
}

int GR_Window_MouseY() {
    return IO_GetMouseY(0);
}

// Hands back the window position unchanged: no view, scale or bar is taken into account, so room
// and window coordinates coincide.
void GR_Window_DeviceMouseToRoom(int device, int& x, int& y) {
    x = IO_GetMouseX(device);
    y = IO_GetMouseY(device);
}

int GR_Window_DeviceMouseX(int device) {
    // Both are written by the call below, though one is returned.
    int x, y;
    GR_Window_DeviceMouseToRoom(device, x, y);
    return x;
}

int GR_Window_DeviceMouseY(int device) {
    int x, y;
    GR_Window_DeviceMouseToRoom(device, x, y);
    return y;
}
