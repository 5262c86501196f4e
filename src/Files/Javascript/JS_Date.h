// Date objects in UTC only: the time arithmetic of milliseconds since 1970-01-01T00:00:00 UTC, the
// Date constructor with now, UTC and parse, and Date.prototype, whose only working method is
// toISOString (the others throw "unimplemented function"). No local time zone exists here.
#pragma once

#include "Files/Javascript/JS_Builtins.h"

inline constexpr double kJSMsPerDay = 86400000;
// The largest distance from 1970 a time value may have, either way.
inline constexpr double kJSMaxTime = 8.64e15;

// The arithmetic of ES5's time values: the functions of times and the Make* compositions give NaN
// for a non-finite input. Floors are the mathematical floor, also in JS_MakeTime, whose fields are
// floored rather than truncated.
double JS_DaysInYear(double year);
double JS_DayFromYear(double year);
double JS_TimeFromYear(double year);
// The largest integer year whose start is at or before t, computed from an estimate.
double JS_YearFromTime(double t);
double JS_MonthFromTime(double t);
double JS_DateFromTime(double t);
// The three at once (month from 0 to 11, date from 1), the year found once.
struct JSDateFields {
    double year;
    double month;
    double date;
};
JSDateFields JS_DateFieldsFromTime(double t);
double JS_MakeTime(double hours, double minutes, double seconds, double ms);
double JS_MakeDay(double year, double month, double date);
double JS_MakeDate(double day, double time);
double JS_TimeClip(double t);

// A new Date object holding the time value (unclipped).
TNObjectBase* JS_NewDate(ScriptValue& result, double time);
// The time value of a text in the one form read: "YYYY-MM-DDTHH:MM:SS.mmm+HH:MM", as far as it fits.
double JS_ParseDate(const char* text);

JS_BUILTIN(F_Date_call);
JS_BUILTIN(F_Date_construct);
JS_BUILTIN(F_Date_now);
JS_BUILTIN(F_Date_UTC);
JS_BUILTIN(F_Date_parse);
JS_BUILTIN(F_DateProto_toISOString);
