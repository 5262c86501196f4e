// The old-style joysticks over SDL2: joystick 0 and 1 are the first and second SDL joystick in
// device order. Positions run 0 to 65,535 (32,768 centred), the point of view is in hundredths of
// a degree (65,535 centred). False when there is no such joystick.
#pragma once

#include <cstdint>
#include <string>

#include "Files/IO/IO_Main.h"

struct JoystickCaps {
    std::string name;
    int axes = 0;
    int buttons = 0;
    bool hasPov = false; // a hat, or more than two axes
};

struct JoystickReading {
    uint32_t axes[6] = {32768, 32768, 32768, 32768, 32768, 32768}; // x, y, z, r, u, v
    uint32_t buttons = 0; // the first 32 buttons, bit n - 1 for button n
    uint32_t pov = 65535;
};

bool Joystick_GetCaps(int joystick, JoystickCaps& caps);
bool Joystick_Read(int joystick, JoystickReading& reading);
// The joystick source of the joystick events.
bool Joystick_Present(int joystick);
bool Joystick_Position(int joystick, JoystickPosition& position);
