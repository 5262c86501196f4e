// The date builtins.
#include "Files/Function/Function_MiscDate.h"

#include <clocale>
#include <cmath>
#include <locale.h>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_MiscBuiltins.h"

namespace {
// Implements dates as reals that count days, the fraction being the time of day. Getters and texts
// turn the real into seconds since the Unix epoch and then into calendar fields with Date_Split;
// creators and increments go the other way through Date_Join and Date_FromSeconds. Spans,
// comparisons and the day and time parts work on the reals directly, without a calendar. The flag
// behind Date_UseUtc is shared by the conversions that follow the chosen time zone, while the
// increments always use UTC.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Returned as an ordinary string when a date cannot be split or its text comes out empty.
constexpr const char* kInvalidTime = "invalid time";

// Takes the full year, not tm_year: 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The month is not checked here, so callers must keep it within the table.
int DaysInMonth(int64_t year, int month) { // month 0..11
    return month == 1 && IsLeapYear(year) ? 29 : kMonthDays[month];
}

// Widened before the addition, so a tm_year close to the int limit cannot overflow.
int64_t FullYear(const std::tm& fields) {
    return static_cast<int64_t>(fields.tm_year) + 1900;
}

// Seconds since 1 January 00:00:00 of the date's year.
int64_t SecondsIntoYear(const std::tm& fields) {
    // tm_mday starts at 1, so the first of a month adds no days.
    int64_t days = fields.tm_mday - 1;
    for (int month = 0; month < fields.tm_mon && month < 12; ++month)
        days += DaysInMonth(FullYear(fields), month);
    // For 1 March 2024, 00:00:00, the loop adds 31 + 29 days, which gives 60 * 86400 = 5184000
    // seconds.
    return fields.tm_sec + 60 * fields.tm_min + 3600 * fields.tm_hour + 86400 * days;
}

// False means the date lies outside the convertible range, and fields must then not be used.
bool SplitArgument(const ScriptValue* args, int n, std::tm& fields) {
    return Date_Split(GetArgReal(args, n), fields, Date_UseUtc());
}

// The fields of a date: its split by the current time zone, or the failure value.
template <int64_t (*field)(const std::tm&), int64_t failure>
void DateField(ScriptValue& result, const ScriptValue* args) {
    std::tm fields{};
    result = MakeReal(static_cast<double>(SplitArgument(args, 0, fields) ? field(fields) : failure));
}

int64_t YearOf(const std::tm& t) {
    return FullYear(t);
}
int64_t MonthOf(const std::tm& t) {
    // tm_mon counts from 0, scripts count months from 1.
    return t.tm_mon + 1;
}
int64_t DayOf(const std::tm& t) {
    return t.tm_mday;
}
int64_t HourOf(const std::tm& t) {
    return t.tm_hour;
}
int64_t MinuteOf(const std::tm& t) {
    return t.tm_min;
}
int64_t SecondOf(const std::tm& t) {
    return t.tm_sec;
}
// 0 is Sunday and 6 is Saturday, as in the C library.
int64_t WeekdayOf(const std::tm& t) {
    return t.tm_wday;
}
int64_t WeekOf(const std::tm& t) {
    // The day of the year divided by 7, not an ISO week: 1 to 6 January give 0, 7 January gives 1
    // and 31 December gives 52.
    return (SecondsIntoYear(t) / 86400 + 1) / 7;
}
// Counts from 1, while the hour, minute and second of the year count from 0.
int64_t DayOfYearOf(const std::tm& t) {
    return SecondsIntoYear(t) / 86400 + 1;
}
int64_t HourOfYearOf(const std::tm& t) {
    return SecondsIntoYear(t) / 3600;
}
int64_t MinuteOfYearOf(const std::tm& t) {
    return SecondsIntoYear(t) / 60;
}
int64_t SecondOfYearOf(const std::tm& t) {
    return SecondsIntoYear(t);
}
int64_t DaysInMonthOf(const std::tm& t) {
    return DaysInMonth(FullYear(t), t.tm_mon);
}
int64_t DaysInYearOf(const std::tm& t) {
    return IsLeapYear(FullYear(t)) ? 366 : 365;
}
int64_t LeapYearOf(const std::tm& t) {
    return IsLeapYear(FullYear(t)) ? 1 : 0;
}

bool ValidTime(int32_t hour, int32_t minute, int32_t second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// The month test must come before DaysInMonth, which indexes the month table with it. 29 February
// 2023 fails because that month has 28 days.
bool ValidDate(int32_t year, int32_t month, int32_t day) {
    return year >= 1970 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month - 1);
}

// The creators' join; a join that fails ends the game.
void CreateDate(ScriptValue& result, int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                int32_t second) {
    // The parts are not range-checked: the C library carries any excess over, so 30 February 2023
    // becomes 2 March.
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // Lets mktime work out whether daylight saving time applies at that local time.
    fields.tm_isdst = -1;
    int64_t seconds = 0;
    if (!Date_Join(fields, Date_UseUtc(), seconds)) {
        RaiseError("invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
        return;
    }
    result = MakeReal(Date_FromSeconds(seconds));
}

// Moves the date by the amount of one calendar field, in UTC; -1 when it cannot be converted or
// the moved field leaves the C library's range.
template <int std::tm::*field, int64_t scale>
void IncDate(ScriptValue& result, const ScriptValue* args) {
    // Set first, so that each early exit below leaves the failure value in place.
    result = MakeReal(-1);
    std::tm fields{};
    // UTC has no daylight saving changes, so adding an hour moves the date by exactly 3600
    // seconds. The split drops fractions of a second.
    if (!Date_Split(GetArgReal(args, 0), fields, true)) return;
    // Added up in 64 bits, since a large week count times 7 would not fit in 32.
    const int64_t moved = static_cast<int64_t>(fields.*field) + scale * GetArgInt32(args, 1);
    if (moved < INT32_MIN || moved > INT32_MAX) return;
    fields.*field = static_cast<int>(moved);
    int64_t seconds = 0;
    // The join carries overflow into the other fields: 31 January 2023 plus one month is 31
    // February, which becomes 3 March.
    if (Date_Join(fields, true, seconds)) result = MakeReal(Date_FromSeconds(seconds));
}

// Exact comparison without an epsilon; a NaN on either side gives -1.
int Compare(double a, double b) {
    return a == b ? 0 : a > b ? 1 : -1;
}

double WholeDays(double date) {
    return std::trunc(date);
}

// Keeps the sign of the date: 2.75 gives 0.75, and -2.75 gives -0.75.
double TimeOfDay(double date) {
    return date - std::trunc(date);
}

// The factor is an argument: clang 14 takes no floating-point template parameters (the fuzz build).
void Span(ScriptValue& result, const ScriptValue* args, double factor) {
    // Dates 1.5 days apart give 36 with the hour factor 24; nothing is rounded.
    result = MakeReal(std::fabs(GetArgReal(args, 0) - GetArgReal(args, 1)) * factor);
}

// The user's locale, made once, and used only around strftime: the process locale stays "C" for
// the number conversions of every thread.
locale_t UserLocale() {
    // A static local is initialised once even if several threads arrive together. The locale is
    // never freed, because later calls keep using it.
    static const locale_t locale = [] {
        const locale_t user = newlocale(LC_ALL_MASK, "", nullptr);
        // newlocale returns null when the environment names a locale that is not installed; "C" is
        // then used.
        return user ? user : newlocale(LC_ALL_MASK, "C", nullptr);
    }();
    return locale;
}

void DateString(ScriptValue& result, const ScriptValue* args, const char* format) {
    std::tm fields{};
    char text[256];
    // Stays 0 if the split fails, which selects the failure text below.
    size_t length = 0;
    if (SplitArgument(args, 0, fields)) {
        // uselocale affects the calling thread alone, and the previous locale must be put back
        // before returning.
        const locale_t previous = uselocale(UserLocale());
        // Returns 0 when the text does not fit; the buffer's contents are then unspecified, so the
        // length decides whether it is read.
        length = std::strftime(text, sizeof text, format, &fields);
        uselocale(previous);
    }
    SetStringValue(result, length ? text : kInvalidTime);
}

double Now() {
    return Date_FromSeconds(static_cast<int64_t>(std::time(nullptr)));
}
} // namespace

bool Date_ToSeconds(double date, int64_t& seconds) {
    // Rounds down on both sides of the epoch, so 1.5 seconds before it becomes -2, not -1.
    const double value = std::floor((date - kDateUnixEpoch) * kSecondsPerDay);
    // The limits lie just inside the int64_t range, which keeps the cast below defined. Written as
    // a negation so that NaN, which fails both comparisons, is refused too.
    if (!(value >= -9.2e18 && value <= 9.2e18)) return false;
    seconds = static_cast<int64_t>(value);
    return true;
}

// Returns a reference so that F_DateSetTimezone can write the flag; local time is the default.
bool& Date_UseUtc() {
    static bool utc = false;
    return utc;
}

bool Date_Split(double date, std::tm& fields, bool utc) {
    int64_t seconds = 0;
    if (!Date_ToSeconds(date, seconds)) return false;
    const std::time_t time = static_cast<std::time_t>(seconds);
    // Both calls return null when the year does not fit in tm_year.
    return (utc ? gmtime_r(&time, &fields) : localtime_r(&time, &fields)) != nullptr;
}

// Also normalises the caller's fields, as timegm and mktime do.
bool Date_Join(std::tm& fields, bool utc, int64_t& seconds) {
    fields.tm_wday = -1; // -1 is also a valid time: the weekday tells a failure apart
    const std::time_t time = utc ? timegm(&fields) : std::mktime(&fields);
    // One second before the epoch is the valid time -1; success then sets tm_wday to a value from
    // 0 to 6, while failure leaves the -1.
    if (time == static_cast<std::time_t>(-1) && fields.tm_wday == -1) return false;
    seconds = static_cast<int64_t>(time);
    return true;
}

std::tm Date_CurrentTime() {
    std::tm fields{};
    Date_Split(Now(), fields, Date_UseUtc());
    return fields;
}

// Independent of the time zone setting, which matters only when the value is split into fields.
MISC_BUILTIN(F_DateCurrentDatetime) {
    result = MakeReal(Now());
}

MISC_BUILTIN(F_DateCreateDatetime) {
    const int32_t year = GetArgInt32(args, 0);
    CreateDate(result, year < 1900 ? 1900 : year, GetArgInt32(args, 1), GetArgInt32(args, 2),
               GetArgInt32(args, 3), GetArgInt32(args, 4), GetArgInt32(args, 5));
}

MISC_BUILTIN(F_DateCreateDate) {
    CreateDate(result, GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2), 0, 0, 0);
}

// The time of day alone: the fraction of a day it stands for.
MISC_BUILTIN(F_DateCreateTime) {
    // 6:30:00 gives 6 / 24 + 30 / 1440, about 0.2708. Parts out of range are simply added, so 36
    // hours give 1.5.
    result = MakeReal(GetArgInt32(args, 0) / 24.0 + GetArgInt32(args, 1) / 1440.0 +
                      GetArgInt32(args, 2) / 86400.0);
}

MISC_BUILTIN(F_DateValidDatetime) {
    // The time arguments are read only if the date is valid.
    result = MakeReal(ValidDate(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2)) &&
                              ValidTime(GetArgInt32(args, 3), GetArgInt32(args, 4), GetArgInt32(args, 5))
                          ? 1
                          : 0);
}

MISC_BUILTIN(F_DateValidDate) {
    result = MakeReal(ValidDate(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2)) ? 1 : 0);
}

MISC_BUILTIN(F_DateValidTime) {
    result = MakeReal(ValidTime(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2)) ? 1 : 0);
}

MISC_BUILTIN(F_DateIncYear) {
    IncDate<&std::tm::tm_year, 1>(result, args);
}
MISC_BUILTIN(F_DateIncMonth) {
    IncDate<&std::tm::tm_mon, 1>(result, args);
}
MISC_BUILTIN(F_DateIncWeek) {
    // Weeks are moved as days of the month, seven for each, and the join carries them into later
    // months.
    IncDate<&std::tm::tm_mday, 7>(result, args);
}
MISC_BUILTIN(F_DateIncDay) {
    IncDate<&std::tm::tm_mday, 1>(result, args);
}
MISC_BUILTIN(F_DateIncHour) {
    IncDate<&std::tm::tm_hour, 1>(result, args);
}
MISC_BUILTIN(F_DateIncMinute) {
    IncDate<&std::tm::tm_min, 1>(result, args);
}
MISC_BUILTIN(F_DateIncSecond) {
    IncDate<&std::tm::tm_sec, 1>(result, args);
}

MISC_BUILTIN(F_DateGetYear) {
    DateField<YearOf, -1>(result, args);
}
MISC_BUILTIN(F_DateGetMonth) {
    DateField<MonthOf, -1>(result, args);
}
MISC_BUILTIN(F_DateGetDay) {
    DateField<DayOf, -1>(result, args);
}
MISC_BUILTIN(F_DateGetHour) {
    DateField<HourOf, -1>(result, args);
}
MISC_BUILTIN(F_DateGetMinute) {
    DateField<MinuteOf, -1>(result, args);
}
MISC_BUILTIN(F_DateGetSecond) {
    DateField<SecondOf, -1>(result, args);
}
MISC_BUILTIN(F_DateGetWeekday) {
    DateField<WeekdayOf, -1>(result, args);
}
MISC_BUILTIN(F_DateGetWeek) {
    DateField<WeekOf, -1>(result, args);
}
MISC_BUILTIN(F_DateGetDayOfYear) {
    DateField<DayOfYearOf, 0>(result, args);
}
MISC_BUILTIN(F_DateGetHourOfYear) {
    DateField<HourOfYearOf, 0>(result, args);
}
MISC_BUILTIN(F_DateGetMinuteOfYear) {
    DateField<MinuteOfYearOf, 0>(result, args);
}
MISC_BUILTIN(F_DateGetSecondOfYear) {
    DateField<SecondOfYearOf, 0>(result, args);
}
MISC_BUILTIN(F_DateDaysInMonth) {
    DateField<DaysInMonthOf, 0>(result, args);
}
MISC_BUILTIN(F_DateDaysInYear) {
    // A date that cannot be split counts as an ordinary year of 365 days.
    DateField<DaysInYearOf, 365>(result, args);
}
MISC_BUILTIN(F_DateLeapYear) {
    DateField<LeapYearOf, 0>(result, args);
}

MISC_BUILTIN(F_DateYearSpan) {
    Span(result, args, 1 / 365.25);
}
MISC_BUILTIN(F_DateMonthSpan) {
    // A month is a twelfth of 365.25 days, 30.4375 days, whatever months the dates fall in.
    Span(result, args, 12 / 365.25);
}
MISC_BUILTIN(F_DateWeekSpan) {
    Span(result, args, 1 / 7.0);
}
MISC_BUILTIN(F_DateDaySpan) {
    Span(result, args, 1.0);
}
MISC_BUILTIN(F_DateHourSpan) {
    Span(result, args, 24.0);
}
MISC_BUILTIN(F_DateMinuteSpan) {
    Span(result, args, 1440.0);
}
MISC_BUILTIN(F_DateSecondSpan) {
    Span(result, args, 86400.0);
}

MISC_BUILTIN(F_DateCompareDatetime) {
    result = MakeReal(Compare(GetArgReal(args, 0), GetArgReal(args, 1)));
}

MISC_BUILTIN(F_DateCompareDate) {
    result = MakeReal(Compare(WholeDays(GetArgReal(args, 0)), WholeDays(GetArgReal(args, 1))));
}

MISC_BUILTIN(F_DateCompareTime) {
    result = MakeReal(Compare(TimeOfDay(GetArgReal(args, 0)), TimeOfDay(GetArgReal(args, 1))));
}

MISC_BUILTIN(F_DateDateOf) {
    result = MakeReal(WholeDays(GetArgReal(args, 0)));
}

MISC_BUILTIN(F_DateTimeOf) {
    result = MakeReal(TimeOfDay(GetArgReal(args, 0)));
}

MISC_BUILTIN(F_DateDatetimeString) {
    // The formats %c, %x and %X stand for the locale's own date with time, date alone and time
    // alone.
    DateString(result, args, "%c");
}
MISC_BUILTIN(F_DateDateString) {
    DateString(result, args, "%x");
}
MISC_BUILTIN(F_DateTimeString) {
    DateString(result, args, "%X");
}

MISC_BUILTIN(F_DateIsToday) {
    std::tm date{};
    std::tm now{};
    // Both dates must be split in the same zone, or the day would change at different moments for
    // each.
    const bool utc = Date_UseUtc();
    result =
        MakeReal(SplitArgument(args, 0, date) && Date_Split(Now(), now, utc) && date.tm_year == now.tm_year &&
                         date.tm_mon == now.tm_mon && date.tm_yday == now.tm_yday
                     ? 1
                     : 0);
}

MISC_BUILTIN(F_DateSetTimezone) {
    // Any nonzero value selects UTC, and 0 selects local time.
    Date_UseUtc() = GetArgInt32(args, 0) != 0;
    result = MakeReal(0);
}

MISC_BUILTIN(F_DateGetTimezone) {
    result = MakeReal(Date_UseUtc() ? 1 : 0);
}
