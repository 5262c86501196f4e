// The registration of the misc group. The order is fixed: a builtin's function id is its place in
// the registry.
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_MiscBuiltins.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr BuiltinRow kEvents[] = {
    {"event_perform", F_EventPerform, 2, false},
    {"event_perform_object", F_EventPerformObject, 3, false},
    {"event_user", F_EventUser, 1, false},
    {"event_inherited", F_EventInherited, 0, false},
};

constexpr BuiltinRow kExternals[] = {
    {"external_define", F_ExternalDefine, -1, true},  {"external_define0", F_ExternalDefine0, 3, true},
    {"external_define1", F_ExternalDefine1, 4, true}, {"external_define2", F_ExternalDefine2, 5, true},
    {"external_define3", F_ExternalDefine3, 6, true}, {"external_define4", F_ExternalDefine4, 7, true},
    {"external_define5", F_ExternalDefine5, 3, true}, {"external_define6", F_ExternalDefine6, 3, true},
    {"external_define7", F_ExternalDefine7, 3, true}, {"external_define8", F_ExternalDefine8, 3, true},
    {"external_call", F_ExternalCall, -1, true},      {"external_call0", F_ExternalCallFixed, 1, true},
    {"external_call1", F_ExternalCallFixed, 2, true}, {"external_call2", F_ExternalCallFixed, 3, true},
    {"external_call3", F_ExternalCallFixed, 4, true}, {"external_call4", F_ExternalCallFixed, 5, true},
    {"external_call5", F_ExternalCallFixed, 6, true}, {"external_call6", F_ExternalCallFixed, 7, true},
    {"external_call7", F_ExternalCallFixed, 8, true}, {"external_call8", F_ExternalCallFixed, 9, true},
    {"external_free", F_ExternalFree, 1, true},
};

constexpr BuiltinRow kVariables[] = {
    {"variable_global_exists", F_VariableGlobalExists, 1, false},
    {"variable_global_get", F_VariableGlobalGet, 1, false},
    {"variable_global_set", F_VariableGlobalSet, 2, false},
    {"variable_instance_exists", F_VariableInstanceExists, 2, false},
    {"variable_instance_get", F_VariableInstanceGet, 2, false},
    {"variable_instance_set", F_VariableInstanceSet, 3, false},
    {"variable_instance_get_names", F_VariableInstanceGetNames, 1, false},
};

constexpr BuiltinRow kAlarmsSpeedDebug[] = {
    {"alarm_set", F_AlarmSet, 2, false},
    {"alarm_get", F_AlarmGet, 1, false},
    {"game_set_speed", F_GameSetSpeed, 2, true},
    {"game_get_speed", F_GameGetSpeed, 2, true},
    {"show_debug_message", F_ShowDebugMessage, 1, false},
    {"show_debug_overlay", F_ShowDebugOverlay, 1, false},
    {"debug_event", F_DebugEvent, 1, false},
    {"debug_get_callstack", F_DebugGetCallstack, 0, false},
};

constexpr BuiltinRow kDates[] = {
    {"date_current_datetime", F_DateCurrentDatetime, 0, false},
    {"date_current_date", F_DateCurrentDatetime, 0, false},
    {"date_current_time", F_DateCurrentDatetime, 0, false},
    {"date_create_datetime", F_DateCreateDatetime, 6, false},
    {"date_create_date", F_DateCreateDate, 3, false},
    {"date_create_time", F_DateCreateTime, 3, false},
    {"date_valid_datetime", F_DateValidDatetime, 6, false},
    {"date_valid_date", F_DateValidDate, 3, false},
    {"date_valid_time", F_DateValidTime, 3, false},
    {"date_inc_year", F_DateIncYear, 2, false},
    {"date_inc_month", F_DateIncMonth, 2, false},
    {"date_inc_week", F_DateIncWeek, 2, false},
    {"date_inc_day", F_DateIncDay, 2, false},
    {"date_inc_hour", F_DateIncHour, 2, false},
    {"date_inc_minute", F_DateIncMinute, 2, false},
    {"date_inc_second", F_DateIncSecond, 2, false},
    {"date_get_year", F_DateGetYear, 1, false},
    {"date_get_month", F_DateGetMonth, 1, false},
    {"date_get_day", F_DateGetDay, 1, false},
    {"date_get_hour", F_DateGetHour, 1, false},
    {"date_get_minute", F_DateGetMinute, 1, false},
    {"date_get_second", F_DateGetSecond, 1, false},
    {"date_get_weekday", F_DateGetWeekday, 1, false},
    {"date_get_week", F_DateGetWeek, 1, false},
    {"date_get_day_of_year", F_DateGetDayOfYear, 1, false},
    {"date_get_hour_of_year", F_DateGetHourOfYear, 1, false},
    {"date_get_minute_of_year", F_DateGetMinuteOfYear, 1, false},
    {"date_get_second_of_year", F_DateGetSecondOfYear, 1, false},
    {"date_year_span", F_DateYearSpan, 2, false},
    {"date_month_span", F_DateMonthSpan, 2, false},
    {"date_week_span", F_DateWeekSpan, 2, false},
    {"date_day_span", F_DateDaySpan, 2, false},
    {"date_hour_span", F_DateHourSpan, 2, false},
    {"date_minute_span", F_DateMinuteSpan, 2, false},
    {"date_second_span", F_DateSecondSpan, 2, false},
    {"date_compare_datetime", F_DateCompareDatetime, 2, false},
    {"date_compare_date", F_DateCompareDate, 2, false},
    {"date_compare_time", F_DateCompareTime, 2, false},
    {"date_date_of", F_DateDateOf, 1, false},
    {"date_time_of", F_DateTimeOf, 1, false},
    {"date_datetime_string", F_DateDatetimeString, 1, false},
    {"date_date_string", F_DateDateString, 1, false},
    {"date_time_string", F_DateTimeString, 1, false},
    {"date_days_in_month", F_DateDaysInMonth, 1, false},
    {"date_days_in_year", F_DateDaysInYear, 1, false},
    {"date_leap_year", F_DateLeapYear, 1, false},
    {"date_is_today", F_DateIsToday, 1, false},
    {"date_set_timezone", F_DateSetTimezone, 1, false},
    {"date_get_timezone", F_DateGetTimezone, 0, false},
};

constexpr BuiltinRow kPlatform[] = {
    {"set_program_priority", F_SetProgramPriority, 1, false},
    {"set_application_title", F_SetApplicationTitle, 1, false},
    {"clipboard_has_text", F_ClipboardHasText, 0, false},
    {"clipboard_get_text", F_ClipboardGetText, 0, false},
    {"clipboard_set_text", F_ClipboardSetText, 1, false},
    {"window_handle", F_WindowHandle, 0, false},
    {"window_device", F_WindowDevice, 0, false},
};

// "-steam", the game's no-external-calls flag and a game started to return to its caller.
bool ExternalCallsRestricted() {
    const RunnerGame& game = Runner_Game();
    return game.header.dllLock || game.settings.steam;
}
} // namespace

void InitMiscFunctions() {
    Function_AddRows(kEvents);
    if (!ExternalCallsRestricted()) Function_AddRows(kExternals);
    Function_AddRows(kVariables);
    Function_AddRows(kAlarmsSpeedDebug);
    Function_AddRows(kDates);
    Function_AddRows(kPlatform);
}
