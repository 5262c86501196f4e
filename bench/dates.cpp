// The date builtins through CallBuiltin against loops making the same C library calls on the same
// values: the splits (localtime_r, gmtime_r), the joins (mktime, timegm) and strftime. Local time is
// a POSIX zone with daylight saving, so no zone file is read.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_MiscDate.h"
#include "MemoryManagerCount.h"

namespace {
// The number of dates in one pass; item counts and allocations per call are worked out from it, so
// the vectors in Inputs must have exactly this length.
constexpr int kValues = 1024;

// Entries with the same index describe the same moment, and fields holds its UTC calendar parts.
struct Inputs {
    std::vector<double> dates;
    std::vector<std::time_t> seconds;
    std::vector<std::tm> fields;
};

// Prepares the time zone, the locale, the data and the builtin table once, on the first call. The
// benchmarks call it before Id and before any conversion, and must keep doing so.
const Inputs& Values() {
    static const Inputs inputs = [] {
        // Five hours behind UTC, with daylight saving from the second Sunday in March to the first
        // Sunday in November.
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        // The locale opened with an empty name in BM_PlainString takes its setting from this
        // variable, which fixes the form that %c prints.
        setenv("LC_ALL", "C", 1);
        // localtime_r need not look at TZ by itself, so the new zone is loaded explicitly.
        tzset();
        Inputs in;
        std::mt19937 random(11);
        std::uniform_int_distribution<std::time_t> moment(0, 4102444799); // 1970 to 2099
        for (int i = 0; i < kValues; ++i) {
            const std::time_t s = moment(random);
            in.seconds.push_back(s);
            in.dates.push_back(Date_FromSeconds(s));
            std::tm t{};
            gmtime_r(&s, &t);
            in.fields.push_back(t);
        }
        Function_Free();
        InitMiscFunctions();
        return in;
    }();
    return inputs;
}

// The result stays -1 if the lookup writes no index.
int Id(const char* name) {
    int id = -1;
    Function_Find(name, &id);
    return id;
}

// One builtin over every date (and a second real argument when given).
void CallOverDates(benchmark::State& state, const char* name, bool utc, int argc, double second) {
    const Inputs& in = Values();
    // The setting outlives the benchmark, so each one that calls a builtin sets it anew rather
    // than rely on the one before.
    Date_UseUtc() = utc;
    const int id = Id(name);
    ScriptValue result = MakeUndefined();
    ScriptValue values[2] = {MakeReal(0), MakeReal(second)};
    ScriptValue* args[2] = {&values[0], &values[1]};
    const size_t before = g_allocations;
    for (auto _ : state) {
        for (const double date : in.dates) {
            // Just the number changes; the type set by MakeReal stays, and args already points
            // here. With argc 1 the second value is passed over.
            values[0].real = date;
            CallBuiltin(nullptr, nullptr, result, argc, id, args);
            benchmark::DoNotOptimize(result);
        }
    }
    FreeValue(result);
    // The count covers the loop alone: 2,048 allocations over 2 iterations of 1,024 dates come out
    // as 1 per call.
    state.counters["allocs/call"] =
        static_cast<double>(g_allocations - before) / (static_cast<double>(state.iterations()) * kValues);
    state.SetItemsProcessed(state.iterations() * kValues);
}

// date_create_datetime over the fields of every date.
void BM_CreateDatetime(benchmark::State& state) {
    const Inputs& in = Values();
    Date_UseUtc() = state.range(0) != 0;
    const int id = Id("date_create_datetime");
    ScriptValue result = MakeUndefined();
    ScriptValue values[6];
    ScriptValue* args[6];
    for (int i = 0; i < 6; ++i)
        args[i] = &values[i];
    const size_t before = g_allocations;
    for (auto _ : state) {
        for (const std::tm& t : in.fields) {
            // A tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2
            // and passed as 2024 and 3. The parts are UTC ones even when the builtin is told to
            // read them as local time.
            const int parts[6] = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
            for (int i = 0; i < 6; ++i)
                values[i] = MakeReal(parts[i]);
            CallBuiltin(nullptr, nullptr, result, 6, id, args);
            benchmark::DoNotOptimize(result);
        }
    }
    state.counters["allocs/call"] =
        static_cast<double>(g_allocations - before) / (static_cast<double>(state.iterations()) * kValues);
    state.SetItemsProcessed(state.iterations() * kValues);
}

// The C library alone: the same conversions of the same seconds.
std::time_t Seconds(double date) {
    // Rounds down to a whole second: 25569.5 gives 43200. Together with the half second that the
    // joins below add, this absorbs the rounding of the division, since second 10 is stored as
    // 10.5 and comes back as 10.
    return static_cast<std::time_t>(std::floor((date - 25569) * 86400));
}

// Both the zone choice and the field reader are template arguments, so neither costs a run-time
// decision inside the loop.
template <bool utc, int (*field)(const std::tm&)>
void BM_PlainField(benchmark::State& state) {
    const Inputs& in = Values();
    for (auto _ : state) {
        for (const double date : in.dates) {
            const std::time_t s = Seconds(date);
            std::tm t{};
            if (utc)
                gmtime_r(&s, &t);
            else
                localtime_r(&s, &t);
            benchmark::DoNotOptimize(static_cast<double>(field(t)));
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

int Year(const std::tm& t) {
    return t.tm_year + 1900;
}
int Day(const std::tm& t) {
    return t.tm_mday;
}

void BM_PlainCreate(benchmark::State& state) {
    const Inputs& in = Values();
    const bool utc = state.range(0) != 0;
    for (auto _ : state) {
        for (const std::tm& source : in.fields) {
            // A fresh tm for each date, because mktime and timegm normalise the structure they are
            // given and the shared inputs must stay as they are.
            std::tm t{};
            t.tm_year = source.tm_year;
            t.tm_mon = source.tm_mon;
            t.tm_mday = source.tm_mday;
            t.tm_hour = source.tm_hour;
            t.tm_min = source.tm_min;
            t.tm_sec = source.tm_sec;
            // A negative value makes mktime work out daylight saving for the date; with 0, summer
            // times would come out an hour off.
            t.tm_isdst = -1;
            const std::time_t s = utc ? timegm(&t) : std::mktime(&t);
            benchmark::DoNotOptimize((static_cast<double>(s) + 0.5) / 86400 + 25569);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_PlainIncMonth(benchmark::State& state) {
    const Inputs& in = Values();
    for (auto _ : state) {
        for (const double date : in.dates) {
            const std::time_t s = Seconds(date);
            std::tm t{};
            gmtime_r(&s, &t);
            // December becomes month 12, which timegm carries into January of the next year. A day
            // the new month lacks runs over too: 31 January 2023 ends up as 3 March.
            t.tm_mon += 1;
            benchmark::DoNotOptimize((static_cast<double>(timegm(&t)) + 0.5) / 86400 + 25569);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_PlainString(benchmark::State& state) {
    const Inputs& in = Values();
    // Opened once outside the loop, so the timing has the switch of locale but not its loading.
    const locale_t locale = newlocale(LC_ALL_MASK, "", nullptr);
    for (auto _ : state) {
        for (const double date : in.dates) {
            const std::time_t s = Seconds(date);
            std::tm t{};
            localtime_r(&s, &t);
            char text[256];
            // The switch affects this thread alone. The former locale is put back after each call,
            // so the new one is no longer in use when it is freed.
            const locale_t previous = uselocale(locale);
            benchmark::DoNotOptimize(std::strftime(text, sizeof text, "%c", &t));
            uselocale(previous);
        }
    }
    freelocale(locale);
    state.SetItemsProcessed(state.iterations() * kValues);
}
} // namespace

// The captured arguments are the builtin's name, the UTC setting, the argument count and the
// second argument. Each builtin is followed by its C library counterpart under the same zone
// setting.
BENCHMARK_CAPTURE(CallOverDates, date_get_year_local, "date_get_year", false, 1, 0);
BENCHMARK(BM_PlainField<false, Year>)->Name("plain_localtime_year");
BENCHMARK_CAPTURE(CallOverDates, date_get_year_utc, "date_get_year", true, 1, 0);
BENCHMARK(BM_PlainField<true, Year>)->Name("plain_gmtime_year");
BENCHMARK_CAPTURE(CallOverDates, date_get_day_local, "date_get_day", false, 1, 0);
BENCHMARK(BM_PlainField<false, Day>)->Name("plain_localtime_day");
BENCHMARK_CAPTURE(CallOverDates, date_get_day_utc, "date_get_day", true, 1, 0);
BENCHMARK(BM_PlainField<true, Day>)->Name("plain_gmtime_day");
BENCHMARK(BM_CreateDatetime)->Arg(0)->Arg(1)->Name("date_create_datetime/utc");
BENCHMARK(BM_PlainCreate)->Arg(0)->Arg(1)->Name("plain_mktime_timegm/utc");
// The second argument is the one month to add, the same step that BM_PlainIncMonth takes.
BENCHMARK_CAPTURE(CallOverDates, date_inc_month, "date_inc_month", true, 2, 1);
BENCHMARK(BM_PlainIncMonth)->Name("plain_gmtime_timegm");
BENCHMARK_CAPTURE(CallOverDates, date_datetime_string, "date_datetime_string", false, 1, 0);
BENCHMARK(BM_PlainString)->Name("plain_localtime_strftime");

BENCHMARK_MAIN();
