// The one handler of the system event that the runner raises when a gamepad is connected or lost,
// shared by every object that carries it (the player, the camera, the menus, the screens): while
// the carrier's ligaDetectaControle is set it writes "Event = <event_type>" and "Pad = <pad_index>"
// on the debug output and gives a newly found gamepad the game's dead zone and button threshold.
// The carrier's own pad is never written.
//
// Every carrier's Create ends with SetUpGamepad (GamepadSetUp.h). The System Events of the carriers
// are bound to this handler in GamepadCarriers.cpp, so a carrier's own file does not define one
// (but oPlayer's and oMemoryGameControl's, which stand with their own events and call it).
#pragma once

namespace game {

inline constexpr double kGamepadDeadZone = 0.5;
inline constexpr double kGamepadButtonThreshold = 0.1;

// Runs on the current self (the carrier), during its system event.
void OnGamepadConnection();

} // namespace game
