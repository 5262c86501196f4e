// The date builtins in UTC mode, and in local mode under a POSIX zone with daylight saving
// (America's eastern rules, no zone files needed): fields follow the zone, moves do not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_MiscDate.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"

namespace {
using tarn::test::CallBuiltinByName;
using tarn::test::CallBuiltinReals;

// Dates are counted in days, so a second is 1/86400 of one and half a second is about 0.0000058.
// Created date-times carry this extra, which keeps a value clear of the whole-second boundary when
// it is split again.
constexpr double kHalfSecond = 0.5 / 86400;

class DateFunctions : public ::testing::Test {
protected:
    // The zone, the builtin table and the UTC flag are shared by the whole process, so each test
    // sets them afresh. TZ has to be set before tzset, which is what makes the C library read it.
    DateFunctions() {
        setenv("LC_ALL", "C", 1);
        // Five hours behind UTC in winter and four in summer. The clocks change on the second
        // Sunday of March and the first Sunday of November, which in 2016 are 13 March and 6
        // November.
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
        Function_Free();
        InitMiscFunctions();
        Date_UseUtc() = true;
    }
    // tzset runs again after TZ is removed; otherwise later tests in the process could keep the
    // eastern rules.
    ~DateFunctions() override {
        Date_UseUtc() = false;
        Function_Free();
        unsetenv("TZ");
        tzset();
        unsetenv("LC_ALL");
    }
    static double Real(const char* name, std::initializer_list<double> arguments) {
        return CallBuiltinReals(name, arguments).real;
    }
    // Goes through the builtin, so the current mode decides what the fields mean: the same
    // arguments name another moment once a test has switched to local time.
    static double Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return Real("date_create_datetime",
                    {double(year), double(month), double(day), double(hour), double(minute), double(second)});
    }
    // Joins the six getters' answers without padding, such as "2016 2 29 0 0 0". The getters
    // follow the current mode too.
    static std::string Fields(double date) {
        std::string text;
        for (const char* field : {"date_get_year", "date_get_month", "date_get_day", "date_get_hour",
                                  "date_get_minute", "date_get_second"})
            text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(Real(field, {date})));
        return text;
    }

    tarn::test::ErrorCapture errors;
};

TEST_F(DateFunctions, ValuesCountDaysSince1899WithTheHalfSecondAndComeBackToTheirSeconds) {
    const double y2k = Date(2000, 1, 1);
    // Day 36526 is 1 January 2000 when day 0 is 30 December 1899: 25569 days to 1970 and 10957
    // more.
    EXPECT_DOUBLE_EQ(y2k, 36526 + kHalfSecond);
    EXPECT_EQ(Fields(y2k), "2000 1 1 0 0 0");
    EXPECT_EQ(Real("date_get_weekday", {y2k}), 6) << "a Saturday";
    // Seconds from 1970. The negative ones catch rounding towards zero, and the last, the final
    // second of 2099, does not fit in 32 signed bits.
    for (const int64_t seconds :
         {int64_t{0}, int64_t{-1}, int64_t{-86401}, int64_t{946684800}, int64_t{4102444799}}) {
        int64_t back = 0;
        ASSERT_TRUE(Date_ToSeconds(Date_FromSeconds(seconds), back));
        EXPECT_EQ(back, seconds);
    }
    // The two agree, so date_current_date keeps the time of day.
    EXPECT_EQ(Real("date_current_date", {}), Real("date_current_datetime", {}));
    EXPECT_DOUBLE_EQ(Real("date_create_date", {2000, 1, 1}), y2k);
}

TEST_F(DateFunctions, TheBuiltinsFollowTheCalendarRules) {
    struct Case {
        const char* name;
        // The list only refers to its numbers. They live as long as the cases array because it is
        // initialised in place with braces; a Case built elsewhere and returned would be left
        // pointing at nothing.
        std::initializer_list<double> arguments;
        double expected;
    };
    // A Wednesday and a Thursday: the week number steps on the seventh day of the year (6 / 7 = 0,
    // 7 / 7 = 1), not on a fixed weekday.
    const double jan6 = Date(2016, 1, 6), jan7 = Date(2016, 1, 7);
    // 01:30 on 2 January is hour 24 + 1 = 25 and minute 25 * 60 + 30 = 1530. The validity checks
    // refuse 1969 although such dates can be created, and date_compare_date ignores the fraction
    // that date_compare_time compares.
    const Case cases[] = {
        {"date_valid_date", {1969, 12, 31}, 0},
        {"date_valid_date", {2016, 2, 29}, 1},
        {"date_valid_date", {2100, 2, 29}, 0},
        {"date_valid_date", {2000, 2, 29}, 1},
        {"date_valid_date", {2015, 13, 1}, 0},
        {"date_valid_time", {24, 0, 0}, 0},
        {"date_valid_time", {23, 59, 59}, 1},
        {"date_valid_datetime", {2016, 2, 29, 23, 60, 0}, 0},
        {"date_get_week", {jan6}, 0},
        {"date_get_week", {jan7}, 1},
        {"date_get_day_of_year", {Date(2016, 12, 31)}, 366},
        {"date_get_hour_of_year", {Date(2015, 1, 2, 1, 30)}, 25},
        {"date_get_minute_of_year", {Date(2015, 1, 2, 1, 30)}, 1530},
        {"date_days_in_month", {Date(2016, 2, 10)}, 29},
        {"date_days_in_month", {Date(2015, 2, 10)}, 28},
        {"date_days_in_year", {Date(2016, 6, 1)}, 366},
        {"date_leap_year", {Date(1900, 6, 1)}, 0},
        {"date_day_span", {Date(2016, 1, 1), Date(2016, 1, 2, 12)}, 1.5},
        {"date_year_span", {10, 10 + 365.25}, 1},
        {"date_compare_date", {10.9, 10.1}, 0},
        {"date_compare_time", {10.9, 10.1}, 1},
        {"date_compare_datetime", {10.1, 10.9}, -1},
        {"date_date_of", {10.75}, 10},
        {"date_time_of", {10.75}, 0.75},
        {"date_create_time", {12, 30, 36}, 0.5 + 30 / 1440.0 + 36 / 86400.0},
    };
    // The tolerance of 1e-9 days is under a tenth of a millisecond, far less than the half second,
    // so date_create_time is shown to return its fraction without that extra.
    for (const Case& c : cases)
        EXPECT_NEAR(Real(c.name, c.arguments), c.expected, 1e-9) << c.name;
}

TEST_F(DateFunctions, MovesNormaliseTheirFieldsAndCrossNineteenSeventy) {
    // 31 February 2015 is three days past the 28th, hence 3 March; the day is carried over, not
    // clamped to the month's end.
    EXPECT_EQ(Fields(Real("date_inc_month", {Date(2015, 1, 31), 1})), "2015 3 3 0 0 0");
    EXPECT_EQ(Fields(Real("date_inc_day", {Date(2016, 3, 1), -1})), "2016 2 29 0 0 0");
    EXPECT_EQ(Fields(Real("date_inc_week", {Date(2016, 12, 28), 1})), "2017 1 4 0 0 0");
    EXPECT_EQ(Fields(Real("date_inc_year", {Date(2016, 2, 29), 1})), "2017 3 1 0 0 0");
    // Half a second before 1970 is -0.5 seconds. Cutting towards zero would give midnight of 1
    // January; rounding down gives -1, the second meant.
    const double before = Real("date_inc_second", {Date(1970, 1, 1), -1});
    EXPECT_LT(before, 25569);
    EXPECT_EQ(Fields(before), "1969 12 31 23 59 59") << "the second before 1970 rounds down";
    EXPECT_EQ(Fields(Date(1969, 7, 20, 20, 17, 40)), "1969 7 20 20 17 40");
    EXPECT_EQ(Fields(Date(1899, 12, 30, 12)), "1900 12 30 12 0 0") << "years below 1900 count as 1900";
    EXPECT_EQ(errors.Count(), 0) << "no date ends the game";
}

TEST_F(DateFunctions, ADateThatCannotBeConvertedGivesTheFailureValues) {
    const double bad = 1e300; // (NaN reads as 0, a date in 1899)
    // The failure value depends on the builtin: -1 for the year, the week and the moves, 0 for the
    // day of the year, and an ordinary year's 365 for the length.
    EXPECT_EQ(Real("date_get_year", {bad}), -1);
    EXPECT_EQ(Real("date_get_week", {bad}), -1);
    EXPECT_EQ(Real("date_get_day_of_year", {bad}), 0);
    EXPECT_EQ(Real("date_days_in_year", {bad}), 365);
    EXPECT_EQ(Real("date_is_today", {1e300}), 0);
    EXPECT_EQ(Real("date_inc_day", {bad, 1}), -1);
    EXPECT_EQ(Real("date_inc_day", {Date(2000, 1, 1), 2147483647}), -1) << "past the library's range";
    EXPECT_EQ(CallBuiltinByName("date_time_string", {bad}), "invalid time");
}

TEST_F(DateFunctions, StringsAreTheCLibrarysInTheUsersLocale) {
    const double date = Date(2000, 1, 1, 13, 5, 9);
    // The C locale pads the day to two places, hence the two spaces before the 1.
    EXPECT_EQ(CallBuiltinByName("date_datetime_string", {date}), "Sat Jan  1 13:05:09 2000");
    EXPECT_EQ(CallBuiltinByName("date_date_string", {date}), "01/01/00");
    EXPECT_EQ(CallBuiltinByName("date_time_string", {date}), "13:05:09");
}

TEST_F(DateFunctions, LocalModeSplitsAndJoinsByTheZoneWhileMovesStayInUtc) {
    const double winterNoon = Date(2016, 3, 12, 12); // UTC
    EXPECT_EQ(Real("date_get_timezone", {}), 1);
    // 0 selects local time and 1 UTC. The dates made before this line keep their value; only the
    // way they are split changes.
    Real("date_set_timezone", {0});
    EXPECT_EQ(Real("date_get_timezone", {}), 0);
    EXPECT_EQ(Real("date_get_hour", {winterNoon}), 7) << "EST";
    // Lands on 12:00 UTC on 13 March, five hours after the change, so the local hour is 12 - 4 = 8
    // where the day before it was 12 - 5 = 7.
    const double nextDay = Real("date_inc_day", {winterNoon, 1});
    EXPECT_NEAR(nextDay - winterNoon, 1, 1e-9) << "a UTC day, whatever the clocks did";
    EXPECT_EQ(Real("date_get_hour", {nextDay}), 8) << "EDT began in between";
    // June and July share one offset, so a month moved in UTC meets the date joined from local
    // fields.
    EXPECT_NEAR(Date(2016, 7, 1, 8), Real("date_inc_month", {Date(2016, 6, 1, 8), 1}), 1e-9);
    EXPECT_NEAR(Date(2016, 7, 1, 8) - 25569, (1467374400 + 0.5) / 86400, 1e-9) << "08:00 EDT is 12:00 UTC";
    // This local second is already 04:59:59 on 1 January 1970 in UTC, so the fields lie before
    // 1970 while the count of seconds does not.
    EXPECT_EQ(Fields(Date(1969, 12, 31, 23, 59, 59)), "1969 12 31 23 59 59");
    const std::tm now = Date_CurrentTime();
    EXPECT_EQ(Real("date_get_year", {Real("date_current_datetime", {})}), now.tm_year + 1900);
}

} // namespace
