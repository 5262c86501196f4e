// Window positions in the room and the GUI: mouse positions, the game image in the back buffer.
#include "Files/Graphics/Graphics_Window.h"

#include <SDL2/SDL.h>

#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"

int GR_Window_MouseX() {
    return IO_GetMouseX(0);
}

int GR_Window_MouseY() {
    return IO_GetMouseY(0);
}

// The identity mapping: the view index is ignored and the room point equals the window point.
void GR_Window_ToViewCoords(int, int x, int y, int& roomX, int& roomY) {
    roomX = x;
    roomY = y;
}

void GR_Window_ToRoomCoords(int x, int y, int& roomX, int& roomY) {
    roomX = x;
    roomY = y;
}

// No view is ever reported, which matches the identity mapping above.
int GR_Window_ViewAtPoint(int, int) {
    return -1;
}

// Goes through GR_Window_ToRoomCoords, so a change to that mapping reaches the per-device getters
// as well.
void GR_Window_DeviceMouseToRoom(int device, int& x, int& y) {
    GR_Window_ToRoomCoords(IO_GetMouseX(device), IO_GetMouseY(device), x, y);
}

int GR_Window_DeviceMouseX(int device) {
    // Left uninitialised because the call below writes both through its references.
    int x, y;
    GR_Window_DeviceMouseToRoom(device, x, y);
    return x;
}

int GR_Window_DeviceMouseY(int device) {
    int x, y;
    GR_Window_DeviceMouseToRoom(device, x, y);
    return y;
}

// The image fills the whole back buffer, so there are no bars: a 1280 by 720 device gives (0, 0,
// 1280, 720).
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

namespace {
// The DPI of the first display, horizontal or vertical; 96 without one.
double DisplayDpi(bool vertical) {
    float horizontalDpi = 0, verticalDpi = 0;
    // SDL answers this query only with its video subsystem running; the null argument skips the
    // diagonal DPI.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayDPI(0, nullptr, &horizontalDpi, &verticalDpi) != 0)
        return 96;
    const float dpi = vertical ? verticalDpi : horizontalDpi;
    // A display may report success with a DPI of 0, which would break callers that divide by it.
    return dpi > 0 ? dpi : 96;
}
} // namespace

double Display_GetDPIX() {
    return DisplayDpi(false);
}

double Display_GetDPIY() {
    return DisplayDpi(true);
}
