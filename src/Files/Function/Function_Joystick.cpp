// The old-style joystick builtins: id 2 is the second joystick, any other id the first.
#include <string>

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/IO/Win32/JoystickM.h"
#include "Files/Variable/Variable_Accessors.h"

namespace {
// An axis below 20000 is low, 20000 to 44000 is the middle, and 44001 upwards is high; kHigh is
// the first value past the middle.
constexpr uint32_t kLow = 20000, kHigh = 44001;
constexpr int kNumpadCentre = 101;

// Turns the script's id into the zero-based index that the joystick calls take: 2 gives 1, while
// 0, 1, 7 or a negative id gives 0.
int JoystickOf(const ScriptValue* args) {
    return GetArgInt32(args, 0) == 2 ? 1 : 0;
}

// The caps are returned even on failure, so callers must test ok before using a field.
JoystickCaps Caps(const ScriptValue* args, bool& ok) {
    JoystickCaps caps;
    ok = Joystick_GetCaps(JoystickOf(args), caps);
    return caps;
}

// One axis of the reading as -1 to about 1; 0 without a joystick.
template <int axis>
void Position(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    JoystickReading reading;
    const bool ok = Joystick_Read(JoystickOf(args), reading);
    // A raw 0 gives -1, 32767 gives 0 and 65535 gives slightly more than 1. The axis is a template
    // argument because the builtin signature has no room for it.
    result = MakeReal(ok ? reading.axes[axis] / 32767.0 - 1 : 0);
}
} // namespace

int Joystick_Direction(int id) {
    JoystickReading reading;
    if (!Joystick_Read(id == 2 ? 1 : 0, reading)) return kNumpadCentre;
    const uint32_t x = reading.axes[0], y = reading.axes[1];
    // A small y is the top row of the keypad, hence the larger offset. With x and y both 0 the
    // answer is 97 + 6 = 103; with x 65535 and y 32767 it is 99 + 3 = 102.
    const int row = y < kLow ? 6 : y < kHigh ? 3 : 0;
    return (x < kLow ? 97 : x < kHigh ? 98 : 99) + row;
}

void F_JoystickExists(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    JoystickReading reading;
    // Tests an actual reading, not the capabilities.
    result = MakeReal(Joystick_Read(JoystickOf(args), reading));
}

void F_JoystickName(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    bool ok;
    const JoystickCaps caps = Caps(args, ok);
    Result_String(&result, ok ? caps.name.c_str() : "");
}

void F_JoystickAxes(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    bool ok;
    const JoystickCaps caps = Caps(args, ok);
    result = MakeReal(ok ? caps.axes : 0);
}

void F_JoystickButtons(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    bool ok;
    const JoystickCaps caps = Caps(args, ok);
    result = MakeReal(ok ? caps.buttons : 0);
}

void F_JoystickHasPov(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    bool ok;
    const JoystickCaps caps = Caps(args, ok);
    result = MakeReal(ok && caps.hasPov);
}

void F_JoystickCheckButton(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const int button = GetArgInt32(args, 1);
    JoystickReading reading;
    // The range test must come before the shift below: button 1 is bit 0 and 32 is bit 31, while 0
    // or 33 would shift by an invalid amount.
    const bool ok = Joystick_Read(JoystickOf(args), reading) && button >= 1 && button <= 32;
    result = MakeReal(ok && (reading.buttons & (1u << (button - 1))) != 0);
}

void F_JoystickPov(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    JoystickReading reading;
    const bool ok = Joystick_Read(JoystickOf(args), reading);
    // The reading is in hundredths of a degree: 9000 gives 90, while 65535 gives 655.35, which is
    // above 360 and so answers -1.
    const double degrees = reading.pov / 100.0;
    result = MakeReal(ok && degrees <= 360 ? degrees : -1);
}

void F_JoystickDirection(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Joystick_Direction(GetArgInt32(args, 0)));
}

// The template number is the index into the reading's axes; 0 and 1 are the x and y that
// Joystick_Direction uses.
TRoutine const F_JoystickXPos = Position<0>;
TRoutine const F_JoystickYPos = Position<1>;
TRoutine const F_JoystickZPos = Position<2>;
TRoutine const F_JoystickRPos = Position<3>;
TRoutine const F_JoystickUPos = Position<4>;
TRoutine const F_JoystickVPos = Position<5>;
