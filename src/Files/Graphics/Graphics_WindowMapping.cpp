// Window positions in the room and the GUI: mouse positions, the game image in the back buffer.
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"

int GR_Window_MouseX() {
    return IO_GetMouseX(0);
}

int GR_Window_MouseY() {
    return IO_GetMouseY(0);
}

void GR_Window_DeviceMouseToRoom(int device, int& x, int& y) {
    x = IO_GetMouseX(device);
    y = IO_GetMouseY(device);
}

int GR_Window_DeviceMouseX(int device) {
    int x, y;
    GR_Window_DeviceMouseToRoom(device, x, y);
    return x;
}

int GR_Window_DeviceMouseY(int device) {
    int x, y;
    GR_Window_DeviceMouseToRoom(device, x, y);
    return y;
}

void GR_Window_GetDisplayRect(int& left, int& top, int& right, int& bottom) {
    const D3DDeviceState& device = GR_D3D_State();
    left = top = 0;
    right = device.deviceWidth;
    bottom = device.deviceHeight;
}

int GR_Window_GetGUIWidth() {
    return -1;
}

int GR_Window_GetGUIHeight() {
    return -1;
}
