// The frame rate, the clock and calendar, and the event being run.
#include <ctime>

#include "Files/Debug/Debug_Overlay.h"
#include "Files/Function/Function_MiscDate.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Support/Support_Timing.h"
#include "Files/Variable/Variable_Accessors.h"

namespace {
bool GV_Fps(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Run_FrameLoop().fps);
    return true;
}

// The frame rate as the debug overlay measures each frame.
bool GV_FpsReal(CInstance*, int, ScriptValue* out) {
    Result_Real(out, DebugOverlay_Statistics().frameFps);
    return true;
}

// Milliseconds since engine start.
bool GV_CurrentTime(CInstance*, int, ScriptValue* out) {
    Result_Real(out, static_cast<double>(Timing_Time() / 1000));
    // Dividing by 1000 turns microseconds into milliseconds: 2,500,000 reads as 2500.
    return true;
}

// A field of now in the date builtins' time zone.
template <int (*field)(const std::tm&)>
bool GetCalendarField(CInstance*, int, ScriptValue* out) {
    // Each read asks for the time anew, so two fields read one after the other may fall on either
    // side of a midnight or a full minute.
    Result_Real(out, field(Date_CurrentTime()));
    return true;
}

// tm_year counts from 1900, so 124 reads as 2024. The lambdas must stay without captures, since
// only then do they convert to the function pointer the template takes.
constexpr TGetVarRoutine GV_CurrentYear = GetCalendarField<[](const std::tm& t) { return t.tm_year + 1900; }>;
// tm_mon runs from 0 to 11, so December's 11 reads as 12.
constexpr TGetVarRoutine GV_CurrentMonth = GetCalendarField<[](const std::tm& t) { return t.tm_mon + 1; }>;
constexpr TGetVarRoutine GV_CurrentDay = GetCalendarField<[](const std::tm& t) { return t.tm_mday; }>;
// Passed on unshifted: 0 is Sunday and 6 is Saturday.
constexpr TGetVarRoutine GV_CurrentWeekday = GetCalendarField<[](const std::tm& t) { return t.tm_wday; }>;
constexpr TGetVarRoutine GV_CurrentHour = GetCalendarField<[](const std::tm& t) { return t.tm_hour; }>;
constexpr TGetVarRoutine GV_CurrentMinute = GetCalendarField<[](const std::tm& t) { return t.tm_min; }>;
constexpr TGetVarRoutine GV_CurrentSecond = GetCalendarField<[](const std::tm& t) { return t.tm_sec; }>;

// The member is a template argument, so each variable gets its own plain function that fits
// TGetVarRoutine. The value is read at the call and so belongs to the event current at that
// moment.
template <int32_t EventGlobals::*member>
bool GetEventGlobal(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Event_Globals().*member);
    return true;
}

// Each row is name, getter, setter; a null setter makes the variable read-only, and a write to it
// answers false.
constexpr BuiltinVarRow kClockVariables[] = {
    {"fps", GV_Fps, nullptr},
    {"fps_real", GV_FpsReal, nullptr},
    {"current_time", GV_CurrentTime, nullptr},
    {"current_year", GV_CurrentYear, nullptr},
    {"current_month", GV_CurrentMonth, nullptr},
    {"current_day", GV_CurrentDay, nullptr},
    {"current_weekday", GV_CurrentWeekday, nullptr},
    {"current_hour", GV_CurrentHour, nullptr},
    {"current_minute", GV_CurrentMinute, nullptr},
    {"current_second", GV_CurrentSecond, nullptr},
};

constexpr BuiltinVarRow kEventVariables[] = {
    {"event_type", GetEventGlobal<&EventGlobals::type>, nullptr},
    {"event_number", GetEventGlobal<&EventGlobals::number>, nullptr},
    {"event_object", GetEventGlobal<&EventGlobals::object>, nullptr},
    // Nothing in the runner sets an action index, and secure mode is never on.
    {"event_action", Getter_Constant<0>, nullptr},
    {"secure_mode", Getter_Constant<0>, nullptr},
};
} // namespace

// The rows have static storage, so pointers into them stay valid for the whole run.
void Variable_AddClockVariables() {
    Variable_BuiltIn_AddRows(kClockVariables);
}

void Variable_AddEventVariables() {
    Variable_BuiltIn_AddRows(kEventVariables);
}
