// The readers and writers of the input state behind the builtins, the builtin variables and the
// input events.
#include <cstring>
#include <initializer_list>

#include "Files/Base/Utf8.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"

namespace {
bool ValidKey(int key) {
    return static_cast<unsigned>(key) < kKeyCount;
}

bool ValidDevice(int device) {
    return static_cast<unsigned>(device) < kMouseDevices;
}

bool ValidButton(int button, int device) {
    return button >= 1 && button <= kMouseButtons && ValidDevice(device);
}

bool KeyFlag(const uint8_t (&flags)[kKeyCount], int key) {
    return ValidKey(key) && flags[key] != 0;
}

template <uint8_t (IOMouseDevice::*flags)[kMouseButtons]>
bool ButtonFlag(int button, int device) {
    return ValidButton(button, device) && (IO_InputState().mouse[device].*flags)[button - 1] != 0;
}

const IOMouseDevice* Device(int device) {
    return ValidDevice(device) ? &IO_InputState().mouse[device] : nullptr;
}

void ClearButtonFlags(IOMouseDevice& device, int button) {
    device.held[button - 1] = device.pressed[button - 1] = device.released[button - 1] = 0;
}
} // namespace

bool IO_KeyDown(int key) {
    return KeyFlag(IO_InputState().keys.held, key);
}

bool IO_KeyPressed(int key) {
    return KeyFlag(IO_InputState().keys.pressed, key);
}

bool IO_KeyReleased(int key) {
    return KeyFlag(IO_InputState().keys.released, key);
}

void IO_ClearKey(int key) {
    if (!ValidKey(key)) return;
    IOState& s = IO_InputState();
    for (IOKeyboard* side : {&s.keys, &s.pendingKeys})
        side->held[key] = side->pressed[key] = side->released[key] = 0;
}

int IO_GetCurrentKey() {
    return IO_InputState().keys.currentKey;
}

void IO_SetCurrentKey(int key) {
    if (ValidKey(key)) IO_InputState().keys.currentKey = key;
}

int IO_GetLastKey() {
    return IO_InputState().keys.lastKey;
}

void IO_SetLastKey(int key) {
    IOState& s = IO_InputState();
    s.keys.lastKey = s.pendingKeys.lastKey = key;
    s.pendingKeys.currentKey = 0;
}

int IO_GetPendingLastKey() {
    return IO_InputState().pendingKeys.lastKey;
}

uint16_t IO_GetLastChar() {
    return IO_InputState().keys.lastChar;
}

void IO_SetLastChar(uint16_t character) {
    IOState& s = IO_InputState();
    s.keys.lastChar = s.pendingKeys.lastChar = character;
}

const char* IO_GetKeyboardString() {
    IOState& s = IO_InputState();
    char* out = s.textOut;
    for (int i = 0; i < kKeyboardTextUnits && s.keys.text[i] != 0; ++i)
        Utf8_EncodeChar(out, s.keys.text[i]);
    *out = 0;
    return s.textOut;
}

void IO_SetKeyboardString(const char* text) {
    IOState& s = IO_InputState();
    int length = 0;
    for (const char* p = text; p && Utf8_CharSize(p) && length < kKeyboardTextLimit;)
        s.keys.text[length++] = Utf8_DecodeChar(p);
    s.keys.text[length] = 0;
    s.textLength = length;
    std::memcpy(s.pendingKeys.text, s.keys.text, sizeof s.keys.text);
}

int IO_GetKeyMap(int key) {
    return ValidKey(key) ? IO_InputState().keyMap[key] : key;
}

void IO_SetKeyMap(int key, int value) {
    if (ValidKey(key)) IO_InputState().keyMap[key] = value;
}

bool IO_ButtonDown(int button, int device) {
    return ButtonFlag<&IOMouseDevice::held>(button, device);
}

bool IO_ButtonPressed(int button, int device) {
    return ButtonFlag<&IOMouseDevice::pressed>(button, device);
}

bool IO_ButtonReleased(int button, int device) {
    return ButtonFlag<&IOMouseDevice::released>(button, device);
}

void IO_ClearButton(int button, int device) {
    if (!ValidButton(button, device)) return;
    IOState& s = IO_InputState();
    ClearButtonFlags(s.mouse[device], button);
    if (device == 0) ClearButtonFlags(s.pendingMouse, button);
}

int IO_GetCurrentButton(int device) {
    const IOMouseDevice* d = Device(device);
    return d ? d->button : 0;
}

int IO_GetLastButton(int device) {
    const IOMouseDevice* d = Device(device);
    return d ? d->lastButton : 0;
}

void IO_SetCurrentButton(int button, int device) {
    if (ValidButton(button, device)) IO_InputState().mouse[device].button = button;
}

void IO_SetLastButton(int button, int device) {
    if (ValidButton(button, device)) IO_InputState().mouse[device].lastButton = button;
}

void IO_ForgetLastButton() {
    IOState& s = IO_InputState();
    s.mouse[0].lastButton = s.pendingMouse.lastButton = 0;
}

int IO_GetPendingLastButton() {
    return IO_InputState().pendingMouse.lastButton;
}

bool IO_WheelUp(int device) {
    const IOMouseDevice* d = Device(device);
    return d && d->wheelUp;
}

bool IO_WheelDown(int device) {
    const IOMouseDevice* d = Device(device);
    return d && d->wheelDown;
}

int IO_GetMouseX(int device) {
    const IOMouseDevice* d = Device(device);
    return d ? d->x : 0;
}

int IO_GetMouseY(int device) {
    const IOMouseDevice* d = Device(device);
    return d ? d->y : 0;
}
