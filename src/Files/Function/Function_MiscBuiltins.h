// The builtins of the misc group, for its registration table.
#pragma once

#include "Files/Function/Function_Builtin.h"

// Gives each builtin of the misc group one signature, so that a table can hold them all as the
// same kind of function pointer. With a semicolon after it the macro declares a builtin, and with
// a body after it, as in the date source, it defines one. Arguments arrive in args, argc of them,
// and the answer is written to result. The parameters are marked as possibly unused because many
// builtins need only some of them.
#define MISC_BUILTIN(name)                                                                                   \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                        \
              [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc,                                  \
              [[maybe_unused]] ScriptValue* args)

// Events.
MISC_BUILTIN(F_EventPerform);
MISC_BUILTIN(F_EventPerformObject);
MISC_BUILTIN(F_EventUser);
MISC_BUILTIN(F_EventInherited);

// External functions.
MISC_BUILTIN(F_ExternalDefine);
MISC_BUILTIN(F_ExternalDefine0);
MISC_BUILTIN(F_ExternalDefine1);
MISC_BUILTIN(F_ExternalDefine2);
MISC_BUILTIN(F_ExternalDefine3);
MISC_BUILTIN(F_ExternalDefine4);
MISC_BUILTIN(F_ExternalDefine5);
MISC_BUILTIN(F_ExternalDefine6);
MISC_BUILTIN(F_ExternalDefine7);
MISC_BUILTIN(F_ExternalDefine8);
MISC_BUILTIN(F_ExternalCall);
MISC_BUILTIN(F_ExternalCallFixed); // external_call0 to external_call8
MISC_BUILTIN(F_ExternalFree);

// Variables by name.
MISC_BUILTIN(F_VariableGlobalExists);
MISC_BUILTIN(F_VariableGlobalGet);
MISC_BUILTIN(F_VariableGlobalSet);
MISC_BUILTIN(F_VariableInstanceExists);
MISC_BUILTIN(F_VariableInstanceGet);
MISC_BUILTIN(F_VariableInstanceSet);
MISC_BUILTIN(F_VariableInstanceGetNames);

// Alarms, speed and debugging.
MISC_BUILTIN(F_AlarmSet);
MISC_BUILTIN(F_AlarmGet);
MISC_BUILTIN(F_GameSetSpeed);
MISC_BUILTIN(F_GameGetSpeed);
MISC_BUILTIN(F_ShowDebugMessage);
MISC_BUILTIN(F_ShowDebugOverlay);
MISC_BUILTIN(F_DebugEvent);
MISC_BUILTIN(F_DebugGetCallstack); // Files/Debug/Debug_CallStack.cpp

// Dates.
MISC_BUILTIN(F_DateCurrentDatetime); // also date_current_date and date_current_time
MISC_BUILTIN(F_DateCreateDatetime);
// Unlike F_DateCreateDatetime, which raises a year below 1900 to 1900, this one passes the year on
// as given.
MISC_BUILTIN(F_DateCreateDate);
// Gives a fraction of a day, not a moment, so the time zone setting plays no part.
MISC_BUILTIN(F_DateCreateTime);
MISC_BUILTIN(F_DateValidDatetime);
MISC_BUILTIN(F_DateValidDate);
MISC_BUILTIN(F_DateValidTime);
// The seven increments calculate in UTC whatever the time zone setting, and give -1 on failure.
MISC_BUILTIN(F_DateIncYear);
MISC_BUILTIN(F_DateIncMonth);
MISC_BUILTIN(F_DateIncWeek);
MISC_BUILTIN(F_DateIncDay);
MISC_BUILTIN(F_DateIncHour);
MISC_BUILTIN(F_DateIncMinute);
MISC_BUILTIN(F_DateIncSecond);
// The getters from here to F_DateGetSecondOfYear split the date by the zone that F_DateSetTimezone
// chose.
MISC_BUILTIN(F_DateGetYear);
MISC_BUILTIN(F_DateGetMonth);
MISC_BUILTIN(F_DateGetDay);
MISC_BUILTIN(F_DateGetHour);
MISC_BUILTIN(F_DateGetMinute);
MISC_BUILTIN(F_DateGetSecond);
MISC_BUILTIN(F_DateGetWeekday);
MISC_BUILTIN(F_DateGetWeek);
MISC_BUILTIN(F_DateGetDayOfYear);
MISC_BUILTIN(F_DateGetHourOfYear);
MISC_BUILTIN(F_DateGetMinuteOfYear);
MISC_BUILTIN(F_DateGetSecondOfYear);
// The spans are absolute differences with fractions, so the order of the two dates does not
// matter.
MISC_BUILTIN(F_DateYearSpan);
MISC_BUILTIN(F_DateMonthSpan);
MISC_BUILTIN(F_DateWeekSpan);
MISC_BUILTIN(F_DateDaySpan);
MISC_BUILTIN(F_DateHourSpan);
MISC_BUILTIN(F_DateMinuteSpan);
MISC_BUILTIN(F_DateSecondSpan);
MISC_BUILTIN(F_DateCompareDatetime);
MISC_BUILTIN(F_DateCompareDate);
MISC_BUILTIN(F_DateCompareTime);
MISC_BUILTIN(F_DateDateOf);
MISC_BUILTIN(F_DateTimeOf);
MISC_BUILTIN(F_DateDatetimeString);
MISC_BUILTIN(F_DateDateString);
MISC_BUILTIN(F_DateTimeString);
MISC_BUILTIN(F_DateDaysInMonth);
MISC_BUILTIN(F_DateDaysInYear);
MISC_BUILTIN(F_DateLeapYear);
MISC_BUILTIN(F_DateIsToday);
// Changes how later calls read and build dates; date values already made stay the same numbers.
MISC_BUILTIN(F_DateSetTimezone);
MISC_BUILTIN(F_DateGetTimezone);

// Platform.
MISC_BUILTIN(F_SetProgramPriority);
MISC_BUILTIN(F_SetApplicationTitle);
MISC_BUILTIN(F_ClipboardHasText);
MISC_BUILTIN(F_ClipboardGetText);
MISC_BUILTIN(F_ClipboardSetText);
MISC_BUILTIN(F_WindowHandle);
MISC_BUILTIN(F_WindowDevice);
