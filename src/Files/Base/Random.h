// The runtime's pseudo-random generator (WELL512), behind every random builtin. It is seeded with 0
// before start-up, so a game that never reseeds gets the same sequence on every run.
#pragma once

#include <cstdint>

void Random_Seed(uint32_t seed);
// The seed last given to Random_Seed (0 at start).
uint32_t Random_GetSeed();
// Selects the tempering mask of the old generator (0xDA442D20) or the current one (0xDA442D24).
void Random_SetCompatMode(bool old);
uint32_t Random_GetTemperingMask();

uint32_t Random_Next();
// A real in [0, x): Random_Next scaled by 2^-32, times x.
double Random_Real(double x);
// Random_Next modulo |n| (unsigned remainder), so 0 to |n| - 1; n must not be 0.
int Random_Int(int n);
// Two outputs as one 63-bit value: the first is the low word, the second with its top bit cleared
// the high word.
uint64_t Random_Next63();
// Random_Next63 modulo span; a span of 0 stands for 2^64 (the whole value).
uint64_t Random_Below(uint64_t span);
// s * (Random_Next63 mod |m|), s = -1 for a negative m, else 1: 0 to |m| - 1 with the sign of m. 0
// for m = 0, without a draw.
int64_t Random_Int64(int64_t m);

// The [0, 1) real that Random_Real makes of one output.
constexpr double Random_UnitReal(uint32_t bits) {
    return static_cast<double>(bits) * (1.0 / 4294967296.0);
}
// One of the 16 state words (index taken modulo 16).
uint32_t Random_StateWord(int index);
