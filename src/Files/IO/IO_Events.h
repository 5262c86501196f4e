// The input events of the game step: once the input update has fixed the step's state, the
// keyboard, key-press and key-release events of every key, the old-style joystick events and the
// mouse events (buttons over an instance and to all, enter and leave, the wheel). Each delivery is
// one pass of its own over the instances of the objects that handle the event (instances made
// during the pass are skipped; an event may destroy its own instance). Main thread only.
#pragma once

// Delivery to all: (5, key), (9, key), (10, key) and (6, subtype).
void IO_PostKeyboardEvent(int key);
void IO_PostKeyPressEvent(int key);
void IO_PostKeyReleaseEvent(int key);
void IO_PostMouseEvent(int subtype);
void IO_PostJoystickEvent(int subtype);
// (6, subtype) to the instances whose mask holds the mouse event position (precise test).
void IO_PostMouseEventAtCursor(int subtype);

// The step's three passes, in this order.
void IO_DispatchKeyboardEvents();
void Gamepad_Update(); // the old-style joystick events
void HandleMouse();

// Old-style joysticks: forgets what the first pass found (which objects handle joystick events,
// which joysticks are there); and tests which joysticks are there now.
void IO_ResetJoysticks();
void IO_TestJoystickPresence();
