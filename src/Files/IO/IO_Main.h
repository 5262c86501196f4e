// The keyboard and mouse input of the runner (the state itself is in IO_State.h): what the window
// procedure calls as messages arrive, the once-a-step update that the game step calls, and the
// readers and writers behind the builtins, the builtin variables and the input events. Key codes,
// buttons and device numbers are unsigned: a value outside its range reads as false or 0 and is
// ignored by writers. Main thread only.
#pragma once

#include <cstdint>

// An old-style joystick's position: x and y from 0 to 65,535 (32,768 centred) and its buttons,
// bit n - 1 for button n.
struct JoystickPosition {
    uint32_t x = 32768;
    uint32_t y = 32768;
    uint32_t buttons = 0;
};

// What the gamepads, the virtual keys, input recording and the touch gestures plug into the input
// update, the input events and the input module's life cycle. Null entries do nothing (no joystick
// is present).
struct IOServices {
    void (*startDevices)() = nullptr; // IO_Init: the record or playback file, the virtual keys
    void (*stopDevices)() = nullptr;  // IO_Shutdown: the gamepads, the record file, the virtual keys
    // A played-back frame replaces the poll of the real devices: true while playback is on.
    bool (*playbackFrame)() = nullptr;
    void (*pollGamepads)() = nullptr;
    void (*updateVirtualKeys)() = nullptr;
    void (*recordFrame)() = nullptr;
    void (*devicesChanged)(bool directInput) = nullptr; // gamepad re-discovery
    void (*updateGestures)() = nullptr;                 // first thing in HandleMouse
    // Old-style joysticks 0 and 1: whether one is there, and its position (false when unreadable).
    bool (*joystickPresent)(int joystick) = nullptr;
    bool (*readJoystick)(int joystick, JoystickPosition& position) = nullptr;
};
IOServices& IO_Services();

// Life cycle: after the window and the device exist; once a game step; at the engine stop.
void IO_Init();
void IO_Update();
void IO_Shutdown();
// Step 3 of IO_Update when no playback replaces it: the pending side into the step side.
void IO_PollKeyboardMouse();
// Drops all keyboard and device-0 mouse input on both sides (the keyboard string too); the key
// map, the positions and devices 1 to 9 stay.
void IO_Clear();
// Clears the key flags of both sides and the current key, last key and last character.
void IO_ClearKeyboard();

// The pointer tables: engine initialisation clears the table, the main loop copies it into the
// previous-frame table before every frame.
void IO_ClearPointerTable();
void IO_CopyPointerTable();

// The window procedure's share. Key codes go through the key map first; a mapped code above 255 is
// ignored. The modifier flags (bit 0 Shift, bit 1 Alt, bit 2 Control) are passed but not used.
void IO_OnKeyDown(int& key, int modifiers, bool repeat);
void IO_OnKeyUp(int& key, int modifiers);
void IO_OnChar(int& character);
void IO_OnMouseMove(int x, int y);
void IO_OnMouseButtonDown(int button, int x, int y);
void IO_OnMouseButtonUp(int button, int x, int y);
void IO_OnWheelUp(int modifiers, int x, int y, bool& handled);
void IO_OnWheelDown(int modifiers, int x, int y, bool& handled);
// WM_DEVICECHANGE: joysticks are looked for again, and gamepads when they exist.
void IO_OnDevicesChanged(bool directInput);

// Step-side key state, keys 0 to 255.
bool IO_KeyDown(int key);
bool IO_KeyPressed(int key);
bool IO_KeyReleased(int key);
// Clears held, pressed and released of the key on both sides.
void IO_ClearKey(int key);
// The step-side current key; a store outside 0 to 255 is ignored.
int IO_GetCurrentKey();
void IO_SetCurrentKey(int key);
// The step-side last key; a store sets it on both sides and the pending current key to 0.
int IO_GetLastKey();
void IO_SetLastKey(int key);
// The pending last key: what a wait for a key watches (the step side changes only at the next step).
int IO_GetPendingLastKey();
// The last character; a store sets both sides.
uint16_t IO_GetLastChar();
void IO_SetLastChar(uint16_t character);
// The keyboard string as UTF-8, valid until the next call.
const char* IO_GetKeyboardString();
// The first 1,024 characters of the text (none empties it) become the keyboard string of both
// sides, so that typing goes on from it.
void IO_SetKeyboardString(const char* text);
// A key above 255 reads as itself; a store outside 0 to 255 is ignored.
int IO_GetKeyMap(int key);
void IO_SetKeyMap(int key, int value);

// Step-side mouse state, buttons 1 to 3 of devices 0 to 9.
bool IO_ButtonDown(int button, int device);
bool IO_ButtonPressed(int button, int device);
bool IO_ButtonReleased(int button, int device);
// Clears held, pressed and released of the button; for device 0 on the pending side too.
void IO_ClearButton(int button, int device);
int IO_GetCurrentButton(int device);
int IO_GetLastButton(int device);
// A button outside 1 to 3 is ignored.
void IO_SetCurrentButton(int button, int device);
void IO_SetLastButton(int button, int device);
// Device 0's last button becomes 0 on both sides; the pending one is what a wait for a click watches.
void IO_ForgetLastButton();
int IO_GetPendingLastButton();
bool IO_WheelUp(int device);
bool IO_WheelDown(int device);
// The device's position in window client coordinates (0 outside 0 to 9).
int IO_GetMouseX(int device);
int IO_GetMouseY(int device);
