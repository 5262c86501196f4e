// The gamepad slots over SDL2. Slots 0 to 3 (the standard controllers) are SDL game controllers, in
// the order found, read into the standard layout; slots 4 to 11 are the other SDL joysticks (and
// controllers past the fourth) with their raw buttons, axes and hats, or the standard layout when
// the mapping database knows the product. SDL's game-controller subsystem stands for the
// controller library: it is started at builtin registration.
#pragma once

// Starts SDL's game-controller subsystem once; false (and gamepad support off) when it cannot.
bool Gamepad_StartControllers();
bool Gamepad_ControllersStarted();
// At the start of main-window creation: the eight devices of slots 4 to 11.
void Gamepad_CreateDirectInputPads();
// At the end of main-window creation: the slot table and the controllers found.
void Gamepad_InitDirectInput();
// Once a step from the input update.
void Gamepad_Poll();
// A device came or went: known devices stay, lost ones leave their slot, new ones take one.
void Gamepad_EnumerateDevices(bool directInput);
// A "gamepad discovered" event for every connected slot (a game restart).
void Gamepad_PostDiscoveredAll();
// Frees the slots and closes every device.
void Gamepad_Shutdown();

// The 16-byte product GUID of a raw controller as mapping lines name it: vendor low and high byte,
// product low and high byte, six zero bytes, "PIDVID".
void Gamepad_ProductGuid(unsigned vendor, unsigned product, unsigned char guid[16]);
