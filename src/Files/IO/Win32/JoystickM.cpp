/*
 * Reads the first two SDL joysticks on request and turns their axes, buttons and first hat into
 * unsigned positions, a button word and an angle. Each query goes through Open, which keeps one
 * handle per joystick number in static storage and replaces it when another device moves into that
 * place. The joystick subsystem must already be running; until then the queries report no
 * joystick.
 */
#include "Files/IO/Win32/JoystickM.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace {
constexpr uint32_t kCentredPov = 65535;

// The hat's direction in hundredths of a degree clockwise from up.
uint32_t PovOf(Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return kCentredPov;
    }
}

// The device of joystick 0 or 1, opened on first use and kept while it stays the same device.
SDL_Joystick* Open(int joystick) {
    static SDL_Joystick* open[2] = {};
    static SDL_JoystickID ids[2] = {-1, -1};
    if (joystick < 0 || joystick > 1 || !SDL_WasInit(SDL_INIT_JOYSTICK)) return nullptr;
    if (joystick >= SDL_NumJoysticks()) return nullptr;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(joystick);
    // The id is compared because unplugging the first joystick moves the second to index 0, where
    // the old handle would still stand for the device that left.
    if (!open[joystick] || ids[joystick] != id || !SDL_JoystickGetAttached(open[joystick])) {
        if (open[joystick]) SDL_JoystickClose(open[joystick]);
        open[joystick] = SDL_JoystickOpen(joystick);
        ids[joystick] = open[joystick] ? id : -1;
    }
    return open[joystick];
}
} // namespace

bool Joystick_GetCaps(int joystick, JoystickCaps& caps) {
    SDL_Joystick* j = Open(joystick);
    if (!j) return false;
    const char* name = SDL_JoystickName(j);
    caps.name = name ? name : "";
    caps.axes = SDL_JoystickNumAxes(j);
    caps.buttons = SDL_JoystickNumButtons(j);
    caps.hasPov = SDL_JoystickNumHats(j) > 0 || caps.axes > 2;
    return true;
}

bool Joystick_Read(int joystick, JoystickReading& reading) {
    SDL_Joystick* j = Open(joystick);
    if (!j) return false;
    SDL_JoystickUpdate();
    const int axes = std::min(SDL_JoystickNumAxes(j), 6);
    // Shifts SDL's signed range to start at 0: -32768 gives 0, 0 gives 32768 and 32767 gives
    // 65535. Axes the device lacks keep the value the caller passed in.
    for (int i = 0; i < axes; ++i)
        reading.axes[i] = static_cast<uint32_t>(SDL_JoystickGetAxis(j, i) + 32768);
    const int buttons = std::min(SDL_JoystickNumButtons(j), 32);
    // Bits are only added, so the reading must come in with buttons at 0, as a fresh
    // JoystickReading does.
    for (int i = 0; i < buttons; ++i)
        if (SDL_JoystickGetButton(j, i)) reading.buttons |= 1u << i;
    reading.pov = SDL_JoystickNumHats(j) > 0 ? PovOf(SDL_JoystickGetHat(j, 0)) : kCentredPov;
    return true;
}

bool Joystick_Present(int joystick) {
    return Open(joystick) != nullptr;
}

bool Joystick_Position(int joystick, JoystickPosition& position) {
    JoystickReading reading;
    if (!Joystick_Read(joystick, reading)) return false;
    position = {reading.axes[0], reading.axes[1], reading.buttons};
    return true;
}
