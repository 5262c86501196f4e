// Dates in UTC: the day and year arithmetic against the C++ calendar across leap years and the
// 100- and 400-year rules, the floors of the field compositions, clipping, the one date text form
// with its defaults, toISOString's text (negative fields before 1970) and its range, and the
// constructor's argument forms.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Date.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PropertyIterator.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Variable/Variable_Global.h"
#include "support/ErrorCapture.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

constexpr double kNaN = NAN;

// Milliseconds of a calendar date by the C++ calendar (month 1 to 12).
double CalendarTime(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    // The slashes build a year_month_day, and converting it to sys_days counts days from
    // 1970-01-01, negative before it. The chrono year type stops at 32767 either way, so the ends
    // of the Date range are tested with literal years instead.
    const sys_days days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    // The day count becomes a double in the product. Even thirty thousand years from 1970 is about
    // 9.5e14 ms, well below 2^53, so the results are exact and can be compared with EXPECT_EQ.
    return static_cast<double>(days.time_since_epoch().count()) * kJSMsPerDay;
}

TEST(DateArithmetic, DaysOfYearsFollowTheLeapRules) {
    // Negative years and year 0 are here because the remainder of a negative year has to reach
    // zero as well: -4 and -400 are leap years, while -100 falls to the century rule and has 365
    // days.
    const struct {
        double year;
        double days;
    } cases[] = {{2000, 366}, {1900, 365}, {2100, 365}, {2400, 366}, {2004, 366}, {2001, 365},
                 {1600, 366}, {-4, 366},   {-100, 365}, {-400, 366}, {0, 366}};
    for (const auto& c : cases)
        EXPECT_EQ(JS_DaysInYear(c.year), c.days) << c.year;
}

TEST(DateArithmetic, MakeDayAgreesWithTheCalendarAndRollsMonths) {
    // The input month counts from 0 and the calendar month from 1. Month 25 of 2000 is two years
    // and index 1, so February 2002; month -1 is December 1999. Date 0 is the day before the
    // first, and date 32 of January is 1 February.
    const struct {
        double year, month, date;
        int calendarYear;
        unsigned calendarMonth, calendarDay;
    } cases[] = {
        {1970, 0, 1, 1970, 1, 1},   {2000, 1, 29, 2000, 2, 29},  {1900, 1, 29, 1900, 3, 1}, // 1900 is no leap year
        {2100, 1, 29, 2100, 3, 1},  {2400, 1, 29, 2400, 2, 29},  {2000, 12, 1, 2001, 1, 1}, // month 12: next year
        {2000, -1, 1, 1999, 12, 1}, {2000, 25, 1, 2002, 2, 1},   {2001, 10, 1, 2001, 11, 1},
        {2000, 0, 0, 1999, 12, 31}, {2000, 0, 32, 2000, 2, 1},   {1, 0, 1, 1, 1, 1},
        {-1, 11, 31, -1, 12, 31},   {2000.9, 1.9, 29.9, 2000, 2, 29}, // fields are floored
    };
    for (const auto& c : cases) {
        // JS_MakeDay gives a day number and JS_MakeDate turns it, with a time of 0, into
        // milliseconds. The result can therefore be compared directly with CalendarTime.
        const double time = JS_MakeDate(JS_MakeDay(c.year, c.month, c.date), 0);
        EXPECT_EQ(time, CalendarTime(c.calendarYear, c.calendarMonth, c.calendarDay))
            << c.year << "-" << c.month << "-" << c.date;
    }
    // These two are written out so that they don't lean on CalendarTime: 11016 days times 86400000
    // is 951782400000, and 11627 days give 1004572800000.
    EXPECT_EQ(JS_MakeDate(JS_MakeDay(2000, 1, 29), 0), 951782400000.0);
    EXPECT_EQ(JS_MakeDate(JS_MakeDay(2001, 10, 1), 0), 1004572800000.0);
}

// Every field back from random times over sixty thousand years, both sides of 1970 (the C++
// calendar's range), and the last millisecond of each year's eve.
TEST(DateArithmetic, FieldsOfRandomTimesMatchTheCalendar) {
    // A fixed seed repeats the same sequence on each run with the same standard library, so a
    // failing time can be found again.
    std::mt19937_64 random(54);
    // Kept inside the range of the chrono year type with room to spare, so that stepping back one
    // millisecond from the earliest date still gives a valid year.
    std::uniform_int_distribution<int> years(-30000, 30000);
    std::uniform_int_distribution<unsigned> months(1, 12);
    std::uniform_int_distribution<unsigned> dayOfMonth(1, 31);
    std::uniform_int_distribution<int> msOfDay(0, 86399999);
    for (int i = 0; i < 200000; ++i) {
        using namespace std::chrono;
        const year_month_day date{std::chrono::year{years(random)} / std::chrono::month{months(random)} /
                                  std::chrono::day{dayOfMonth(random)}};
        // Days are drawn up to 31 for each month, so dates such as 30 February turn up. They are
        // skipped, and fewer than 200000 dates are compared.
        if (!date.ok()) continue;
        const double start = CalendarTime(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                                          static_cast<unsigned>(date.day()));
        // Two times for each date: one somewhere within the day, and the last millisecond of the
        // day before. For the first of a month the second one crosses back over the month's edge,
        // and for 1 January over the year's.
        for (const double t : {start + msOfDay(random), start - 1}) {
            // The floor has to come before the cast. For t = -1 the quotient is a tiny negative
            // number: floored it is day -1, 31 December 1969, while a bare cast would cut it to
            // day 0, 1 January 1970.
            const year_month_day expected{sys_days{days(static_cast<int64_t>(std::floor(t / kJSMsPerDay)))}};
            ASSERT_EQ(JS_YearFromTime(t), static_cast<int>(expected.year())) << t;
            // JS_MonthFromTime counts from 0, so January needs the added 1 to match the calendar's
            // month.
            ASSERT_EQ(JS_MonthFromTime(t) + 1, static_cast<unsigned>(expected.month())) << t;
            ASSERT_EQ(JS_DateFromTime(t), static_cast<unsigned>(expected.day())) << t;
        }
    }
}

TEST(DateArithmetic, YearsAtTheEndsOfTheTimeRange) {
    // Both years lie outside what the chrono calendar can hold, so the expected values are
    // literals. The ISO text test below gives the full dates of the same two times.
    EXPECT_EQ(JS_YearFromTime(kJSMaxTime), 275760);
    EXPECT_EQ(JS_YearFromTime(-kJSMaxTime), -271821);
    // NaN and infinity have no year, and the answer is NaN for both. A search for the year that
    // trusted its comparisons could otherwise fail to settle on one.
    EXPECT_TRUE(std::isnan(JS_YearFromTime(kNaN)));
    EXPECT_TRUE(std::isnan(JS_YearFromTime(HUGE_VAL)));
    EXPECT_TRUE(std::isfinite(JS_YearFromTime(1e300))); // ends although years that large have no exact steps
}

TEST(DateArithmetic, TimesFloorTheirFieldsAndClip) {
    // Fields are floored one by one before they are added up: 1, 2, 3, 4 gives 3600000 + 120000 +
    // 3000 + 4 = 3723004, and -1.5 seconds becomes -2, so -2000. One NaN or infinite part makes
    // the whole result NaN, not infinity. JS_TimeClip floors too and accepts both limits
    // themselves, but not one millisecond more.
    const struct {
        double got, expected;
    } cases[] = {
        {JS_MakeTime(1, 2, 3, 4), 3723004},
        {JS_MakeTime(-0.5, 0, 0, 0), -3600000}, // floored, not truncated toward zero
        {JS_MakeTime(0, 0, 0, 1.7), 1},
        {JS_MakeTime(0, 0, -1.5, 0), -2000},
        {JS_MakeTime(kNaN, 0, 0, 0), kNaN},
        {JS_MakeTime(0, HUGE_VAL, 0, 0), kNaN},
        {JS_MakeDay(2000, kNaN, 1), kNaN},
        {JS_MakeDate(kNaN, 0), kNaN},
        {JS_MakeDate(1, -HUGE_VAL), kNaN},
        {JS_TimeClip(kJSMaxTime), kJSMaxTime},
        {JS_TimeClip(-kJSMaxTime), -kJSMaxTime},
        {JS_TimeClip(kJSMaxTime + 1), kNaN},
        {JS_TimeClip(1.5), 1},
        {JS_TimeClip(-1.5), -2},
        {JS_TimeClip(HUGE_VAL), kNaN},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // NaN is unequal to itself, so EXPECT_EQ could not pass for those rows. The index
        // identifies the row in a failure message.
        if (std::isnan(cases[i].expected))
            EXPECT_TRUE(std::isnan(cases[i].got)) << i;
        else
            EXPECT_EQ(cases[i].got, cases[i].expected) << i;
    }
}

TEST(DateText, ParseReadsTheOneFormAsFarAsItFits) {
    // Midnight UTC of 1 January 2000, 10957 days after 1970. An offset is subtracted from the
    // written time: 10:00 at +02:00 is 8 hours after this, and 10:00 at -01:30 is 11.5 hours after
    // it.
    const double y2000 = 946684800000;
    // Reading stops at the first part that doesn't fit, and what was not read keeps its default of
    // 1970-01-01T00:00. So "20x0-05-05" loses its month and day along with the year and gives 0.
    // Parts that fit but are too large are carried over, not refused.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"2000-01-01T10:00:00.000+02:00", y2000 + 8 * 3600000.0},
        {"2000-01-01T10:00:00.000-01:30", y2000 + 11.5 * 3600000},
        {"2000-01-01T10:00:00.000Z", y2000 + 10 * 3600000.0}, // "Z" ends the text: offset 0
        {"2000-01-01T10:00:00.123", y2000 + 10 * 3600000.0 + 123},
        {"2000-01-01", y2000},
        {"2000", y2000},
        {"2000-1-01", y2000},               // a cut month keeps its default
        {"2000-13-01", 978307200000},       // month 13 rolls into the next year
        {"2000-02-30", 951868800000},       // 1 March
        {"1969-12-31T23:59:59.999Z", -1},
        {"hello", 0},                       // no four digits: the default date
        {"20x0-05-05", 0},
        {"", 0},
        {"１９７０", 0},                    // digits beyond ASCII are no digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(JS_ParseDate(c.text), c.expected) << c.text;
}

class Dates : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the global
    // object and the prototypes without checking the load again.
    void SetUp() override { ASSERT_TRUE(world_.Load()); }

    static TNObjectBase* DateConstructor() { return PropertyOf(Variable_GlobalObject(), "Date").obj; }
    // A Date keeps its time as a number under "[[PrimitiveValue]]". The kind is checked first
    // since obj only has meaning for an object; anything else is reported and read as NaN.
    static double TimeOf(const ScriptValue& date) {
        EXPECT_EQ(date.Kind(), VALUE_OBJECT);
        return date.Kind() == VALUE_OBJECT ? PropertyOf(date.obj, "[[PrimitiveValue]]").real : kNaN;
    }
    static ScriptValue Construct(std::vector<ScriptValue> args) {
        ScriptValue date = MakeUndefined();
        // Calls the native constructor directly, with no self and no other. The arguments remain
        // the caller's, who frees any strings among them after the call.
        F_Date_construct(date, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return date;
    }
    // this.method(args) with this a Date object (or any object).
    static ScriptValue Call(TNObjectBase* self, const char* method, std::vector<ScriptValue> args = {}) {
        ScriptValue result = MakeUndefined();
        // The method is looked up on the Date prototype, not on self. That lets the tests run
        // toISOString on objects that are no Dates and would not find it themselves.
        JS_CallValue(self, result, PropertyOf(JS_Runtime().datePrototype, method), static_cast<int>(args.size()),
                     args.data());
        return result;
    }
    static std::string ISOText(double time) {
        ScriptValue date = MakeUndefined();
        JS_NewDate(date, time);
        ScriptValue text = Call(date.obj, "toISOString");
        // The text is copied into a std::string before the script value is freed. A refused time
        // leaves no text, which comes out as "", so callers check the error message beside it.
        std::string answer = TextOf(text);
        FreeValue(text);
        return answer;
    }

    ScriptObjectWorld world_;
};

TEST_F(Dates, TheConstructorAndPrototypeAreLaidOut) {
    TNObjectBase* constructor = DateConstructor();
    ASSERT_NE(constructor, nullptr);
    EXPECT_EQ(PropertyOf(constructor, "length").real, 7);
    EXPECT_EQ(PropertyOf(PropertyOf(constructor, "UTC").obj, "length").real, 7);
    TNObjectBase* prototype = PropertyOf(constructor, "prototype").obj;
    ASSERT_EQ(prototype, JS_Runtime().datePrototype);
    EXPECT_STREQ(prototype->className, "Date");
    EXPECT_EQ(PropertyOf(prototype, "constructor").obj, constructor);
    std::vector<std::string> methods;
    CPropertyIterator names(prototype, 0);
    // The name is freed in the loop's step, after the body has used it, and methods keeps its own
    // copy of the text. Properties that don't hold a function are not counted.
    for (ScriptValue name = MakeUndefined(); names.Next(name); FreeValue(name))
        if (JS_FunctionOf(PropertyOf(prototype, TextOf(name).c_str()))) methods.push_back(TextOf(name));
    EXPECT_EQ(methods.size(), 43u + 1); // and the constructor
    // Compares the native function itself, since a method that only throws would also pass the
    // count above.
    EXPECT_EQ(JS_FunctionOf(PropertyOf(prototype, "toISOString"))->nativeFunction, F_DateProto_toISOString);
}

TEST_F(Dates, ToISOStringKeepsFmodSignsAndRefusesTimesOutOfRange) {
    // Each time field is floored and then reduced with fmod, which keeps the sign. For -90123004
    // the hours floor to -26 and leave -2, the minutes -1503 leave -3, the seconds -90124 leave
    // -4, and the milliseconds leave -4, printed as "-04" at width 3. The date comes from floored
    // days, -2, so 30 December. A whole day such as -86400000 leaves zeros.
    const struct {
        double time;
        const char* text;
    } cases[] = {
        {951782400000, "2000-02-29T00:00:00.000Z"},
        {1004572800000, "2001-11-01T00:00:00.000Z"},
        {0, "1970-01-01T00:00:00.000Z"},
        {86399999, "1970-01-01T23:59:59.999Z"},
        {-1, "1969-12-31T-1:-1:-1.-01Z"},                 // the time fields carry the sign of t
        {-86400000, "1969-12-31T00:00:00.000Z"},
        {-86400000 - 3723004.0, "1969-12-30T-2:-3:-4.-04Z"},
        {kJSMaxTime, "275760-09-13T00:00:00.000Z"},
        {-kJSMaxTime, "-271821-04-20T00:00:00.000Z"},
        {CalendarTime(-1, 12, 31), "-001-12-31T00:00:00.000Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ISOText(c.time), c.text) << c.time;
    // Random times over the calendar's range against its fields in the same format.
    std::mt19937_64 random(145);
    std::uniform_real_distribution<double> times(CalendarTime(-30000, 1, 1), CalendarTime(30000, 1, 1));
    for (int i = 0; i < 20000; ++i) {
        using namespace std::chrono;
        // The distribution gives fractions, while the comparison is meant for whole milliseconds.
        const double t = std::floor(times(random));
        const year_month_day date{sys_days{days(static_cast<int64_t>(std::floor(t / kJSMsPerDay)))}};
        char expected[64];
        // Repeats the expected rule with library calls: calendar date from floored days, time
        // fields by floor and fmod. The width counts the minus sign, so year -1 is written "-001".
        std::snprintf(expected, sizeof expected, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(std::fmod(std::floor(t / 3600000), 24)),
                      static_cast<int>(std::fmod(std::floor(t / 60000), 60)),
                      static_cast<int>(std::fmod(std::floor(t / 1000), 60)), static_cast<int>(std::fmod(t, 1000)));
        ASSERT_EQ(ISOText(t), expected) << t;
    }
    // The last two are one millisecond past either limit, which a double still represents exactly
    // at that size. The capture is made anew for each time so that a message from the one before
    // can't satisfy the check.
    for (const double refused : {kNaN, HUGE_VAL, 1e300, kJSMaxTime + 1, -kJSMaxTime - 1}) {
        ErrorCapture errors;
        EXPECT_EQ(ISOText(refused), "");
        EXPECT_NE(errors.LastMessage().find("RangeError: NoMessage"), std::string::npos) << refused;
    }
    // Receivers without a time: none at all, a String object's text, an object or a text under the
    // name (their payload read as a number would be a pointer).
    ScriptValue plain = MakeUndefined();
    JS_NewStandardObject(plain);
    ScriptValue text = MakeString("2000-01-01");
    ScriptValue stringObject = MakeUndefined();
    F_JS_ToObject(stringObject, text);
    ScriptValue holdingText = MakeUndefined();
    JS_NewStandardObject(holdingText)->AddValue("[[PrimitiveValue]]", text, 0);
    ScriptValue holdingObject = MakeUndefined();
    JS_NewStandardObject(holdingObject)->AddValue("[[PrimitiveValue]]", plain, 0);
    for (const ScriptValue& receiver : {plain, stringObject, holdingText, holdingObject}) {
        ErrorCapture errors;
        ScriptValue answer = Call(receiver.obj, "toISOString");
        EXPECT_EQ(TextOf(answer), "");
        EXPECT_NE(errors.LastMessage().find("RangeError: NoMessage"), std::string::npos) << TextOf(answer);
        FreeValue(answer);
    }
    // Two of the receivers were made from this string, so it is freed only after the last call on
    // them.
    FreeValue(text);
}

TEST_F(Dates, ConstructionTakesEachArgumentForm) {
    const auto text = [](const char* s) { return MakeString(s); };
    // The number of arguments picks the path: one number is stored as it is, even 1e300, while two
    // or more are composed and clipped, so year 300000 gives NaN. Years 0 to 99 count from 1900,
    // also when they come from a text: "5" is 1905, but 100 stays the year 100.
    const struct {
        std::vector<ScriptValue> args;
        double time;
    } cases[] = {
        {{MakeReal(0)}, 0},
        {{MakeReal(1e300)}, 1e300}, // one number is not clipped
        {{MakeReal(2000), MakeReal(0), MakeReal(1)}, 946684800000},
        {{MakeReal(99), MakeReal(0)}, 915148800000},          // 1999
        {{MakeReal(100), MakeReal(0)}, CalendarTime(100, 1, 1)}, // not a 1900s year
        {{MakeReal(2000), MakeReal(12), MakeReal(1)}, 978307200000},
        {{MakeReal(2000), MakeReal(0), MakeReal(1), MakeReal(1), MakeReal(2), MakeReal(3), MakeReal(4)},
         946684800000 + 3723004},
        {{MakeReal(3e5), MakeReal(0)}, kNaN}, // clipped
        {{MakeReal(kNaN), MakeReal(0)}, kNaN},
        {{text("5"), MakeReal(0)}, CalendarTime(1905, 1, 1)},
    };
    for (const auto& c : cases) {
        const ScriptValue date = Construct(c.args);
        const double time = TimeOf(date);
        if (std::isnan(c.time))
            EXPECT_TRUE(std::isnan(time)) << c.args.size();
        else
            EXPECT_EQ(time, c.time) << c.args.size();
        EXPECT_EQ(date.obj->prototype, JS_Runtime().datePrototype);
        // The table is const but FreeValue takes a plain reference, hence the cast. It comes after
        // the last use of the arguments, since the "5" row holds a string.
        for (const ScriptValue& arg : c.args)
            FreeValue(const_cast<ScriptValue&>(arg));
    }
    ScriptValue parsed = text("2000-01-01");
    // A single text is parsed as a date instead of being turned into a number.
    EXPECT_EQ(TimeOf(Construct({parsed})), 946684800000);
    FreeValue(parsed);
    // Without arguments the current time is taken, in whole seconds, so the milliseconds are 0.
    // The lower bound, 1.6e12, lies in September 2020 and only shows that a real clock was read.
    const double now = TimeOf(Construct({}));
    EXPECT_EQ(std::fmod(now, 1000), 0);
    EXPECT_GT(now, 1.6e12);
    ScriptValue stamp = MakeUndefined();
    F_Date_now(stamp, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(std::fmod(stamp.real, 1000), 0);
}

TEST_F(Dates, UTCAndParseFromScriptValues) {
    std::vector<ScriptValue> args{MakeReal(2000), MakeReal(1), MakeReal(29)};
    ScriptValue time = MakeUndefined();
    F_Date_UTC(time, nullptr, nullptr, 3, args.data());
    EXPECT_EQ(time.real, 951782400000);
    // Same array, but the count says one argument, so the month and date behind it must not be
    // read. The result is 1 January 2000, not 29 February.
    F_Date_UTC(time, nullptr, nullptr, 1, args.data()); // month 0, date 1
    EXPECT_EQ(time.real, 946684800000);
    F_Date_UTC(time, nullptr, nullptr, 0, nullptr); // year 0 is 1900
    EXPECT_EQ(time.real, CalendarTime(1900, 1, 1));
    F_Date_parse(time, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(time.real, 0);
    // The number becomes the text "2001", whose four digits fit the year, and the rest keeps its
    // defaults: 1 January 2001.
    ScriptValue year = MakeReal(2001); // read through its text
    F_Date_parse(time, nullptr, nullptr, 1, &year);
    EXPECT_EQ(time.real, 978307200000);
}

TEST_F(Dates, TheLeftOutMethodsThrow) {
    ErrorCapture errors;
    const ScriptValue date = Construct({MakeReal(0)});
    for (const char* method : {"getTime", "valueOf", "toString", "setUTCDate", "toJSON"}) {
        // One capture serves the whole loop, so the last message is cleared before each call.
        // Otherwise the first method's error would make the check pass for those after it.
        Error_SetLastText(nullptr);
        Call(date.obj, method);
        EXPECT_NE(errors.LastMessage().find("ReferenceError: unimplemented function"), std::string::npos) << method;
    }
    Error_SetLastText(nullptr);
    ScriptValue text = MakeUndefined();
    F_Date_call(text, nullptr, nullptr, 0, nullptr); // Date() turns a Date into text
    EXPECT_NE(errors.LastMessage().find("ReferenceError: unimplemented function"), std::string::npos);
}

} // namespace
