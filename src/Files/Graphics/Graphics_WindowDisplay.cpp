// The GUI size and the screen's DPI.
#include "Files/Graphics/Graphics_Window.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "Files/Graphics/Graphics_Support.h"

int GR_Window_GetGUIWidth() {
    return GR_GUI().width;
}

int GR_Window_GetGUIHeight() {
    return GR_GUI().height;
}

namespace {
// The DPI of the first display, horizontal or vertical, as a whole number; 96 without one.
double DisplayDpi(bool vertical) {
    float horizontalDpi = 0, verticalDpi = 0;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayDPI(0, nullptr, &horizontalDpi, &verticalDpi) != 0)
        return 96;
    const float dpi = vertical ? verticalDpi : horizontalDpi;
    return dpi > 0 ? std::round(dpi) : 96;
}
} // namespace

double Display_GetDPIX() {
    return DisplayDpi(false);
}

double Display_GetDPIY() {
    return DisplayDpi(true);
}
