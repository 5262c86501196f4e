// The time arithmetic of Date values: days and years around 1970, months by the day within the
// year, and the Make* compositions of fields into times. All in UTC; NaN in gives NaN out.
#include <cmath>

#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Date.h"

namespace {
constexpr double kMsPerHour = 3600000;
constexpr double kMsPerMinute = 60000;
constexpr double kMsPerSecond = 1000;
// The mean length of a year in days, by the 400-year cycle.
constexpr double kDaysPerYear = 365.2425;
// Days before each month of a common year.
constexpr int kMonthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool Finite(double x) {
    return std::isfinite(x);
}

} // namespace

double JS_DaysInYear(double year) {
    const bool leap = std::fmod(year, 4) == 0 && (std::fmod(year, 100) != 0 || std::fmod(year, 400) == 0);
    return leap ? 366 : 365;
}

double JS_DayFromYear(double year) {
    return 365 * (year - 1970) + std::floor((year - 1969) / 4) - std::floor((year - 1901) / 100) +
           std::floor((year - 1601) / 400);
}

double JS_TimeFromYear(double year) {
    return kJSMsPerDay * JS_DayFromYear(std::floor(year));
}

// The estimate by the mean year is within one year of the answer (the floors of the leap rules
// move a year's start by less than two days), so a step or two settles it; the bound keeps years
// too large for a double's integers from stepping for ever.
double JS_YearFromTime(double t) {
    if (!Finite(t)) return kJSNaN;
    double year = std::floor(t / (kJSMsPerDay * kDaysPerYear)) + 1970;
    for (int step = 0; step < 4 && JS_TimeFromYear(year) > t; ++step)
        year -= 1;
    for (int step = 0; step < 4 && JS_TimeFromYear(year + 1) <= t; ++step)
        year += 1;
    return year;
}

JSDateFields JS_DateFieldsFromTime(double t) {
    if (!Finite(t)) return {kJSNaN, kJSNaN, kJSNaN};
    const double year = JS_YearFromTime(t);
    const double day = std::floor(t / kJSMsPerDay) - JS_DayFromYear(year);
    const double leap = JS_DaysInYear(year) == 366 ? 1 : 0;
    int month = 0;
    if (day >= 31) {
        month = 11;
        for (int next = 2; next < 12; ++next)
            if (day < kMonthStart[next] + leap) {
                month = next - 1;
                break;
            }
    }
    const double date = day - kMonthStart[month] - (month >= 2 ? leap : 0) + 1;
    return {year, static_cast<double>(month), date};
}

double JS_MonthFromTime(double t) {
    return JS_DateFieldsFromTime(t).month;
}

double JS_DateFromTime(double t) {
    return JS_DateFieldsFromTime(t).date;
}

double JS_MakeTime(double hours, double minutes, double seconds, double ms) {
    if (!Finite(hours) || !Finite(minutes) || !Finite(seconds) || !Finite(ms)) return kJSNaN;
    return std::floor(hours) * kMsPerHour + std::floor(minutes) * kMsPerMinute + std::floor(seconds) * kMsPerSecond +
           std::floor(ms);
}

double JS_MakeDay(double year, double month, double date) {
    if (!Finite(year) || !Finite(month) || !Finite(date)) return kJSNaN;
    const double m = std::floor(month);
    const double ym = std::floor(year) + std::floor(m / 12);
    double mn = std::fmod(m, 12);
    if (mn < 0) mn += 12;
    const auto index = static_cast<int>(mn);
    const double leap = index >= 2 && JS_DaysInYear(ym) == 366 ? 1 : 0;
    const double day = std::floor((JS_TimeFromYear(ym) + kJSMsPerDay * (kMonthStart[index] + leap)) / kJSMsPerDay);
    return day + std::floor(date) - 1;
}

double JS_MakeDate(double day, double time) {
    if (!Finite(day) || !Finite(time)) return kJSNaN;
    return day * kJSMsPerDay + time;
}

double JS_TimeClip(double t) {
    if (!Finite(t) || std::fabs(t) > kJSMaxTime) return kJSNaN;
    return std::floor(t);
}
