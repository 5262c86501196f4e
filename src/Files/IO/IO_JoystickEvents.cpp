// The old-style joystick events: joystick 1 and 2 deflected (x or y below 20,000 or above 44,000
// of 0 to 65,535) and their buttons 1 to 8 held, to all instances, every step.
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/IO/IO_Events.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Object/Object_EventLists.h"

namespace {
constexpr uint32_t kPresenceUnknown = 0x10000; // presence must be tested again
constexpr uint32_t kLow = 20000, kHigh = 44000;
constexpr int kJoystickButtons = 8;

struct JoystickEvents {
    uint32_t presence = kPresenceUnknown; // bit n: joystick n + 1 is there
    int handled = -1;                     // whether any object handles a joystick event; -1 unknown
} g_joysticks;

bool AnyObjectHandlesJoysticks() {
    static constexpr int kFirst[] = {kMouseJoystick1Left, kMouseJoystick1Button1, kMouseJoystick2Left,
                                     kMouseJoystick2Button1};
    static constexpr int kCount[] = {4, kJoystickButtons, 4, kJoystickButtons};
    for (int group = 0; group < 4; ++group)
        for (int subtype = kFirst[group]; subtype < kFirst[group] + kCount[group]; ++subtype)
            if (!Object_EventList(kEventMouse, subtype).empty()) return true;
    return false;
}

void PostJoystick(int joystick, int left, int button1) {
    JoystickPosition p;
    if (!IO_Services().readJoystick || !IO_Services().readJoystick(joystick, p)) return;
    if (p.x < kLow) IO_PostJoystickEvent(left);
    if (p.x > kHigh) IO_PostJoystickEvent(left + 1);
    if (p.y < kLow) IO_PostJoystickEvent(left + 2);
    if (p.y > kHigh) IO_PostJoystickEvent(left + 3);
    for (int n = 0; n < kJoystickButtons; ++n)
        if (p.buttons & (1u << n)) IO_PostJoystickEvent(button1 + n);
}
} // namespace

void IO_ResetJoysticks() {
    g_joysticks = JoystickEvents{};
}

void IO_TestJoystickPresence() {
    const auto present = IO_Services().joystickPresent;
    g_joysticks.presence = 0;
    for (int n = 0; n < 2; ++n)
        if (present && present(n)) g_joysticks.presence |= 1u << n;
}

void Gamepad_Update() {
    if (GR_Settings().noDirectInput) return;
    if (g_joysticks.handled < 0) g_joysticks.handled = AnyObjectHandlesJoysticks();
    if (!g_joysticks.handled) return;
    if (g_joysticks.presence & kPresenceUnknown) IO_TestJoystickPresence();
    if (g_joysticks.presence & 1) PostJoystick(0, kMouseJoystick1Left, kMouseJoystick1Button1);
    if (g_joysticks.presence & 2) PostJoystick(1, kMouseJoystick2Left, kMouseJoystick2Button1);
}
