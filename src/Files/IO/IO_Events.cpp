// The keyboard and mouse events of the game step.
#include "Files/IO/IO_Events.h"

#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_StepWalk.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr int kFirstDeliveredKey = 8; // codes 0 to 7 are never keys of their own

// The hover flags of an instance: bit 0 the mouse is over it, bit 1 it is not, bits 2 and 3 which
// of the two changed in the last update.
constexpr int32_t kHoverOver = 1, kHoverOutside = 2, kHoverEntered = 4 | kHoverOver,
                  kHoverLeft = 8 | kHoverOutside;

// The room position of mouse device 0, taken once per step at the start of the mouse pass.
struct MouseEventPosition {
    float x = 0;
    float y = 0;
} g_mousePosition;

// One pass delivering (type, subtype) to the instances that accept it.
template <typename Accept>
void Deliver(int type, int subtype, Accept&& accept) {
    const uint64_t stamp = Instance_TakePassStamp();
    Step_ForEachListedInstance(type, subtype, stamp, [&](CInstance* instance) {
        if (accept(instance)) PerformEventOwnObject(instance, instance, type, subtype);
    });
}

void DeliverToAll(int type, int subtype) {
    Deliver(type, subtype, [](CInstance*) { return true; });
}

bool UnderCursor(CInstance* instance) {
    return instance->CollisionPoint(g_mousePosition.x, g_mousePosition.y, true);
}

// Buttons held (or pressed) this step: over the instance and to all; no button over the instance.
void HeldPass() {
    bool noButton = true;
    for (int b = 1; b <= kMouseButtons; ++b) {
        if (!IO_ButtonDown(b, 0) && !IO_ButtonPressed(b, 0)) continue;
        IO_PostMouseEventAtCursor(kMouseButton + b - 1);
        IO_PostMouseEvent(kMouseGlobalButton + b - 1);
        noButton = false;
    }
    if (noButton) IO_PostMouseEventAtCursor(kMouseNoButton);
}

// Presses (or releases) of each button: over the instance, then the any-button form and the
// button's own form to all.
void EdgePass(bool (*edge)(int button, int device), int atCursor, int any, int global) {
    for (int b = 1; b <= kMouseButtons; ++b) {
        if (!edge(b, 0)) continue;
        IO_PostMouseEventAtCursor(atCursor + b - 1);
        IO_PostMouseEvent(any);
        IO_PostMouseEvent(global + b - 1);
    }
}

// Works out once per step whether the mouse is over each instance that has an enter or a leave
// event (an instance with both is updated once), then raises the two events where that changed.
void EnterAndLeave() {
    const uint64_t stamp = Instance_TakePassStamp();
    const auto update = [stamp](CInstance* instance) {
        if (instance->creationStamp >= stamp) return;
        instance->creationStamp = stamp;
        const int32_t now = UnderCursor(instance) ? kHoverOver : kHoverOutside;
        instance->hoverFlags = ((now ^ (instance->hoverFlags & 3)) << 2) | now;
    };
    for (const int subtype : {kMouseEnter, kMouseLeave})
        Step_ForEachListedInstance(kEventMouse, subtype, stamp, update);
    Deliver(kEventMouse, kMouseEnter,
            [](CInstance* i) { return (i->hoverFlags & kHoverEntered) == kHoverEntered; });
    Deliver(kEventMouse, kMouseLeave,
            [](CInstance* i) { return (i->hoverFlags & kHoverLeft) == kHoverLeft; });
}
} // namespace

void IO_PostKeyboardEvent(int key) {
    DeliverToAll(kEventKeyboard, key);
}

void IO_PostKeyPressEvent(int key) {
    DeliverToAll(kEventKeyPress, key);
}

void IO_PostKeyReleaseEvent(int key) {
    DeliverToAll(kEventKeyRelease, key);
}

void IO_PostMouseEvent(int subtype) {
    DeliverToAll(kEventMouse, subtype);
}

void IO_PostJoystickEvent(int subtype) {
    DeliverToAll(kEventMouse, subtype);
}

void IO_PostMouseEventAtCursor(int subtype) {
    Deliver(kEventMouse, subtype, UnderCursor);
}

void IO_DispatchKeyboardEvents() {
    // The step side is read in place: a handler may change it (keyboard_clear), and the next key
    // sees that.
    const IOKeyboard& keys = IO_InputState().keys;
    bool any = false, anyPressed = false, anyReleased = false;
    for (int k = kFirstDeliveredKey; k < kKeyCount; ++k) {
        if (!(keys.held[k] | keys.pressed[k] | keys.released[k])) continue;
        const bool pressed = keys.pressed[k] != 0;
        if (pressed || keys.held[k]) {
            IO_PostKeyboardEvent(k);
            any = true;
        }
        if (pressed) {
            IO_PostKeyPressEvent(k);
            anyPressed = true;
        }
        if (keys.released[k]) {
            IO_PostKeyReleaseEvent(k);
            anyReleased = true;
        }
    }
    IO_PostKeyboardEvent(any ? kKeyAny : kKeyNone);
    IO_PostKeyPressEvent(anyPressed ? kKeyAny : kKeyNone);
    IO_PostKeyReleaseEvent(anyReleased ? kKeyAny : kKeyNone);
}

void HandleMouse() {
    const StepEnginePhase phase(kPhaseHandleMouse);
    if (IO_Services().updateGestures) IO_Services().updateGestures();
    int x, y;
    GR_Window_DeviceMouseToRoom(0, x, y);
    g_mousePosition = {static_cast<float>(x), static_cast<float>(y)};
    const bool layerMode = Runner_Game().header.layerMode;
    if (!layerMode) HeldPass();
    EdgePass(IO_ButtonPressed, kMousePress, kMouseGlobalPress, kMouseGlobalPressOf);
    if (layerMode) HeldPass();
    EdgePass(IO_ButtonReleased, kMouseRelease, kMouseGlobalRelease, kMouseGlobalReleaseOf);
    EnterAndLeave();
    if (IO_WheelUp(0)) IO_PostMouseEvent(kMouseWheelUp);
    if (IO_WheelDown(0)) IO_PostMouseEvent(kMouseWheelDown);
}
