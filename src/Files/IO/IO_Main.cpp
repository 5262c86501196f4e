// The input module's life cycle and the once-a-step update: the pending side into the step side.
#include "Files/IO/IO_Main.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Files/IO/IO_Events.h"
#include "Files/IO/IO_State.h"
#include "Shim/Win32/Win32Messages.h"
#include "Shim/Win32/Win32Window.h"

namespace {
template <typename Function, typename... Args>
void Call(Function* function, Args... args) {
    if (function) function(args...);
}

// What happened to the device's buttons and wheel since the previous step.
void ClearEdges(IOMouseDevice& device) {
    std::memset(device.pressed, 0, sizeof device.pressed);
    std::memset(device.released, 0, sizeof device.released);
    device.wheelUp = device.wheelDown = 0;
}

void ClearButtons(IOMouseDevice& device) {
    device.button = device.lastButton = 0;
    std::memset(device.held, 0, sizeof device.held);
    ClearEdges(device);
}

void ClearKeys(IOKeyboard& keys) {
    std::memset(keys.held, 0, sizeof keys.held);
    std::memset(keys.pressed, 0, sizeof keys.pressed);
    std::memset(keys.released, 0, sizeof keys.released);
    keys.currentKey = keys.lastKey = 0;
    keys.lastChar = 0;
}

// The step's flags that say what happened since the previous step.
void ClearStepFlags(IOState& s) {
    std::memset(s.keys.pressed, 0, sizeof s.keys.pressed);
    std::memset(s.keys.released, 0, sizeof s.keys.released);
    for (IOMouseDevice& device : s.mouse)
        ClearEdges(device);
}

// The first poll drops what arrived before it: the pending side starts from the step side.
void Reseed(IOState& s) {
    s.pendingKeys = s.keys;
    const int x = s.pendingMouse.x, y = s.pendingMouse.y;
    s.pendingMouse = s.mouse[0];
    s.pendingMouse.x = x;
    s.pendingMouse.y = y;
    s.reseed = false;
}

// Left and right Shift follow the system's key state, not the messages (which report Shift as
// the generic key only); the step side still holds the previous step's flag.
void SampleSystemKey(IOState& s, int key) {
    const bool down = GetAsyncKeyState(key) < 0;
    const bool wasDown = s.keys.held[key] != 0;
    s.pendingKeys.held[key] = down;
    s.pendingKeys.pressed[key] = down && !wasDown;
    s.pendingKeys.released[key] = !down && wasDown;
}

// Flags that say "since the previous step" are only ever set on the step side here.
void MergeFlags(uint8_t* step, const uint8_t* pending, int count) {
    for (int i = 0; i < count; ++i)
        step[i] |= pending[i];
}
} // namespace

IOServices& IO_Services() {
    static IOServices services;
    return services;
}

void IO_Init() {
    IOState& s = IO_InputState();
    std::fill(std::begin(s.previousPointers), std::end(s.previousPointers), IOPointer{});
    IO_Clear();
    for (int k = 0; k < kKeyCount; ++k)
        s.keyMap[k] = k;
    IO_ResetJoysticks();
    Call(IO_Services().startDevices);
}

void IO_Shutdown() {
    Call(IO_Services().stopDevices);
}

void IO_Update() {
    IOState& s = IO_InputState();
    const IOServices& services = IO_Services();
    ClearStepFlags(s);
    if (!services.playbackFrame || !services.playbackFrame()) {
        IO_PollKeyboardMouse();
        Call(services.pollGamepads);
        Call(services.updateVirtualKeys);
    }
    Call(services.recordFrame);
}

void IO_PollKeyboardMouse() {
    IOState& s = IO_InputState();
    if (s.reseed) Reseed(s);
    POINT cursor{};
    GetCursorPos(&cursor);
    s.cursorScreenX = cursor.x;
    s.cursorScreenY = cursor.y;
    IOMouseDevice& mouse = s.mouse[0];
    const IOMouseDevice& pendingMouse = s.pendingMouse;
    s.recordedMouseX = mouse.x = pendingMouse.x;
    s.recordedMouseY = mouse.y = pendingMouse.y;
    s.pointers[0].x = mouse.x;
    s.pointers[0].y = mouse.y;
    s.pointers[0].last = 0;
    SampleSystemKey(s, VK_LSHIFT);
    SampleSystemKey(s, VK_RSHIFT);

    IOKeyboard& keys = s.keys;
    IOKeyboard& pending = s.pendingKeys;
    keys.lastKey = pending.lastKey;
    keys.lastChar = pending.lastChar;
    std::memcpy(keys.text, pending.text, sizeof keys.text);
    keys.currentKey = pending.currentKey;
    std::memcpy(keys.held, pending.held, sizeof keys.held);
    MergeFlags(keys.pressed, pending.pressed, kKeyCount);
    MergeFlags(keys.released, pending.released, kKeyCount);

    mouse.button = pendingMouse.button;
    mouse.lastButton = pendingMouse.lastButton;
    std::memcpy(mouse.held, pendingMouse.held, sizeof mouse.held);
    mouse.wheelUp = pendingMouse.wheelUp;
    mouse.wheelDown = pendingMouse.wheelDown;
    MergeFlags(mouse.pressed, pendingMouse.pressed, kMouseButtons);
    MergeFlags(mouse.released, pendingMouse.released, kMouseButtons);

    std::memset(pending.pressed, 0, sizeof pending.pressed);
    std::memset(pending.released, 0, sizeof pending.released);
    ClearEdges(s.pendingMouse);
}

void IO_Clear() {
    IOState& s = IO_InputState();
    s.keys.text[0] = 0;
    std::memcpy(s.pendingKeys.text, s.keys.text, sizeof s.keys.text);
    s.textLength = 0;
    s.pendingHighSurrogate = 0;
    IO_ClearKeyboard();
    ClearButtons(s.mouse[0]);
    ClearButtons(s.pendingMouse);
}

void IO_ClearKeyboard() {
    IOState& s = IO_InputState();
    ClearKeys(s.keys);
    ClearKeys(s.pendingKeys);
}

void IO_ClearPointerTable() {
    IOState& s = IO_InputState();
    std::fill(std::begin(s.pointers), std::end(s.pointers), IOPointer{});
}

void IO_CopyPointerTable() {
    IOState& s = IO_InputState();
    std::copy(std::begin(s.pointers), std::end(s.pointers), std::begin(s.previousPointers));
}
