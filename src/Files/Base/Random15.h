// The runner's own 15-bit generator, in the place where a C library with a rand() of 32,767 at
// most would serve (glibc's rand() goes to 2^31 - 1): the script-object runtime's Math.random.
// Seeded where start-up and restart seed the C library. Main thread only.
#pragma once

#include <cstdint>

inline constexpr int kRandom15Max = 32767;

void Random15_Seed(uint32_t seed);
// 0 to kRandom15Max.
int Random15_Next();
