#include "Files/Base/Random15.h"

namespace {
uint32_t g_state = 1;
} // namespace

void Random15_Seed(uint32_t seed) {
    g_state = seed;
}

// The linear congruential step of the classic C library example, its bits 16 to 30.
int Random15_Next() {
    g_state = g_state * 1103515245u + 12345u;
    return static_cast<int>((g_state >> 16) & kRandom15Max);
}
