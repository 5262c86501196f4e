// The runtime's pseudo-random generator (WELL512), behind every random builtin. It is seeded with 0
// before start-up, so a game that never reseeds gets the same sequence on every run.
#pragma once

#include <cstdint>

void Random_Seed(int32_t seed);
// The seed last given to Random_Seed (0 at start).
int32_t Random_GetSeed();
// Selects the tempering mask of the old generator (0xDA442D20) or the current one (0xDA442D24).
void Random_SetCompatMode(bool old);
uint32_t Random_GetTemperingMask();

uint32_t Random_Next();
// A real in [0, x): Random_Next scaled by 2^-32, times x.
double Random_Real(double x);
// Random_Next modulo |n| (unsigned remainder), so 0 to |n| - 1; n must not be 0.
int Random_Int(int n);

// The [0, 1) real that Random_Real makes of one output.
constexpr double Random_UnitReal(uint32_t bits) {
    return static_cast<double>(bits) * (1.0 / 4294967296.0);
}
// One of the 16 state words (index taken modulo 16).
uint32_t Random_StateWord(int index);
