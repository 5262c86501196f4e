// The gesture builtins: the recognisers' settings, set and read (times in seconds).
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/IO/Gesture_Class.h"

namespace {
// The field is a template argument, so every instance has the plain builtin signature and can
// stand in the table without a wrapper of its own.
template <typename T, T GestureSettings::*field>
void Set(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Gesture_Settings().*field = static_cast<T>(GetArgReal(args, 0));
}

template <typename T, T GestureSettings::*field>
void Get(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(static_cast<double>(Gesture_Settings().*field));
}

// Scripts give seconds and the settings hold whole microseconds: 0.25 is stored as 250000. The
// cast drops any fraction of a microsecond.
template <int64_t GestureSettings::*field>
void SetTime(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Gesture_Settings().*field = static_cast<int64_t>(GetArgReal(args, 0) * 1000000);
}

template <int64_t GestureSettings::*field>
void GetTime(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    // Undoes the scaling of SetTime, so 250000 reads back as 0.25.
    result = MakeReal(static_cast<double>(Gesture_Settings().*field) / 1000000);
}

// The flag is read with GetArgBool instead of through Set, whose cast would turn every non-zero
// number into true.
void SetTapCount(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Gesture_Settings().tapCounting = GetArgBool(args, 0);
}

using S = GestureSettings;
// A setting's setter and getter must name the same field and come from the same pair of templates.
// Reading a SetTime field with Get would hand the script microseconds. The tap flag reads back as
// 0 or 1.
const BuiltinRow kGesture[] = {
    {"gesture_drag_time", SetTime<&S::dragTime>, 1, false},
    {"gesture_drag_distance", Set<float, &S::dragDistance>, 1, false},
    {"gesture_flick_speed", Set<float, &S::flickSpeed>, 1, false},
    {"gesture_double_tap_time", SetTime<&S::doubleTapTime>, 1, false},
    {"gesture_double_tap_distance", Set<float, &S::doubleTapDistance>, 1, false},
    {"gesture_pinch_distance", Set<float, &S::pinchDistance>, 1, false},
    {"gesture_pinch_angle_towards", Set<float, &S::pinchTowardsAngle>, 1, false},
    {"gesture_pinch_angle_away", Set<float, &S::pinchAwayAngle>, 1, false},
    {"gesture_rotate_time", SetTime<&S::rotateTime>, 1, false},
    {"gesture_rotate_angle", Set<float, &S::rotateAngle>, 1, false},
    {"gesture_tap_count", SetTapCount, 1, false},
    {"gesture_get_drag_time", GetTime<&S::dragTime>, 0, false},
    {"gesture_get_drag_distance", Get<float, &S::dragDistance>, 0, false},
    {"gesture_get_flick_speed", Get<float, &S::flickSpeed>, 0, false},
    {"gesture_get_double_tap_time", GetTime<&S::doubleTapTime>, 0, false},
    {"gesture_get_double_tap_distance", Get<float, &S::doubleTapDistance>, 0, false},
    {"gesture_get_pinch_distance", Get<float, &S::pinchDistance>, 0, false},
    {"gesture_get_pinch_angle_towards", Get<float, &S::pinchTowardsAngle>, 0, false},
    {"gesture_get_pinch_angle_away", Get<float, &S::pinchAwayAngle>, 0, false},
    {"gesture_get_rotate_time", GetTime<&S::rotateTime>, 0, false},
    {"gesture_get_rotate_angle", Get<float, &S::rotateAngle>, 0, false},
    {"gesture_get_tap_count", Get<bool, &S::tapCounting>, 0, false},
};
} // namespace

void Gesture_InitFunctions() {
    Function_AddRows(kGesture);
}
