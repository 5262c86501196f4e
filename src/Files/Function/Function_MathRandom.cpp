// The random builtins over the runtime's generator, and their direct entries.
#include <cstdint>

#include "Files/Base/Random.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_MathBuiltins.h"
#include "Files/Support/Support_Timing.h"

namespace {
uint64_t Magnitude(int64_t n) {
    return n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
}

// An integer from 0 to n inclusive (from n to 0 for a negative n): the draw of Random_Int64(n + 1)
// (n - 1 when negative), its span taken without sign so that no end of the range overflows.
int64_t DrawUpTo(int64_t n) {
    const auto r = static_cast<int64_t>(Random_Below(Magnitude(n) + 1)); // below 2^63
    return n < 0 ? -r : r;
}

// From the smaller to the larger inclusive; the count of 2^64 values reads as 0, which draws the
// whole 63-bit value.
int64_t DrawBetween(int64_t a, int64_t b) {
    const int64_t low = a < b ? a : b;
    const uint64_t span = static_cast<uint64_t>(a < b ? b : a) - static_cast<uint64_t>(low);
    return static_cast<int64_t>(static_cast<uint64_t>(low) + Random_Below(span + 1));
}

uint32_t ClockSeed() {
    const auto t = static_cast<uint64_t>(Timing_Time() + Timing_StartCount());
    const auto low = static_cast<uint32_t>(t);
    const auto high = static_cast<uint32_t>(t >> 32);
    return (high + low) ^ (low >> 16) ^ (low << 16);
}

template <typename ValueAt>
void ChooseOne(ScriptValue& result, int count, ValueAt valueAt) {
    if (count <= 0) {
        AssignValue(result, MakeReal(0.0));
        return;
    }
    AssignValue(result, valueAt(static_cast<int>(Random_Next() % static_cast<uint32_t>(count))));
}
} // namespace

double Math_Random(double x) {
    return Random_Real(x);
}

int64_t Math_IRandom(int32_t n) {
    return DrawUpTo(n);
}

void Math_Choose(ScriptValue& result, int count, ScriptValue** values) {
    ChooseOne(result, count, [values](int i) -> const ScriptValue& { return *values[i]; });
}

MATH_BUILTIN(F_Random) {
    result = MakeReal(Math_Random(GetArgReal(args, 0)));
}

MATH_BUILTIN(F_RandomRange) {
    const double a = GetArgReal(args, 0);
    const double b = GetArgReal(args, 1);
    const double low = b > a ? a : b;
    const double high = b > a ? b : a;
    result = MakeReal(Random_Real(high - low) + low);
}

MATH_BUILTIN(F_IRandom) {
    result = MakeReal(static_cast<double>(DrawUpTo(GetArgInt64(args, 0))));
}

MATH_BUILTIN(F_IRandomRange) {
    const int64_t a = GetArgInt64(args, 0);
    result = MakeReal(static_cast<double>(DrawBetween(a, GetArgInt64(args, 1))));
}

MATH_BUILTIN(F_RandomSetSeed) {
    Random_Seed(GetArgUInt32(args, 0));
    result = MakeReal(0.0);
}

MATH_BUILTIN(F_RandomGetSeed) {
    result = MakeReal(Random_GetSeed());
}

MATH_BUILTIN(F_Randomize) {
    const uint32_t seed = ClockSeed();
    Random_Seed(seed);
    result = MakeReal(seed);
}

MATH_BUILTIN(F_RandomUseOldVersion) {
    Random_SetCompatMode(GetArgInt32(args, 0) > 0);
    result = MakeReal(0.0);
}

MATH_BUILTIN(F_Choose) {
    ChooseOne(result, argc, [args](int i) -> const ScriptValue& { return args[i]; });
}
