// The interaction group of builtins: the keyboard, mouse and input builtins, and the direct entries
// and workers that compiled game code and the device builtins call without the builtin convention.
#pragma once

#include <cstdint>

struct ScriptValue;

// Registers the group into the builtin registry, in its fixed order; in layer mode the gesture
// builtins follow.
void InitInteractionFunctions();
void Gesture_InitFunctions();

// keyboard_check for compiled code: 1 or 0. Key 0 (vk_nokey) is 1 while no key is held and key 1
// (vk_anykey) while any is; 2 to 255 the key itself; anything else 0. The code is looked up as
// given (the key map applies where messages are recorded).
uint8_t Keyboard_Check(int key);

// joystick_direction: the numeric-keypad code of the stick's position (97 to 105, 101 centred and
// without a joystick); id 2 is the second joystick, any other the first.
int Joystick_Direction(int id);

// The held, pressed or released state of a button of a mouse device as a real 1 or 0: button 0 no
// button in that state, 1 to 3 that button, -1 any button, anything else 0.
void Mouse_CheckButton(ScriptValue& result, int button, int device);
void Mouse_CheckButtonPressed(ScriptValue& result, int button, int device);
void Mouse_CheckButtonReleased(ScriptValue& result, int button, int device);
