#include "Files/Base/Random.h"

#include <array>

namespace {
constexpr uint32_t kMask = 0xDA442D24;
constexpr uint32_t kOldMask = 0xDA442D20;

struct RandomState {
    std::array<uint32_t, 16> words{};
    uint32_t index = 0;
    int32_t seed = 0;
    uint32_t mask = kMask;
};

// x := ((x * 214013 + 2531011) >> 16) & 0x7FFFFFFF in wrapping signed 32-bit arithmetic, the shift
// arithmetic.
constexpr void SeedState(RandomState& state, int32_t seed) {
    state.seed = seed;
    int32_t x = seed;
    for (uint32_t& word : state.words) {
        const auto step = static_cast<int32_t>(static_cast<uint32_t>(x) * 214013u + 2531011u);
        x = (step >> 16) & 0x7FFFFFFF;
        word = static_cast<uint32_t>(x);
    }
    state.index = 0;
}

constexpr RandomState SeededState(int32_t seed) {
    RandomState state;
    SeedState(state, seed);
    return state;
}

constinit RandomState g_random = SeededState(0);
} // namespace

void Random_Seed(int32_t seed) {
    SeedState(g_random, seed);
}

int32_t Random_GetSeed() {
    return g_random.seed;
}

void Random_SetCompatMode(bool old) {
    g_random.mask = old ? kOldMask : kMask;
}

uint32_t Random_GetTemperingMask() {
    return g_random.mask;
}

uint32_t Random_Next() {
    auto& s = g_random.words;
    uint32_t& index = g_random.index;
    uint32_t a = s[index];
    uint32_t c = s[(index + 13) & 15];
    const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = s[(index + 9) & 15];
    c ^= c >> 11;
    a = s[index] = b ^ c;
    const uint32_t d = a ^ ((a << 5) & g_random.mask);
    index = (index + 15) & 15;
    a = s[index];
    s[index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    return s[index];
}

double Random_Real(double x) {
    const double unit = Random_UnitReal(Random_Next());
    return x == 1.0 ? unit : unit * x;
}

int Random_Int(int n) {
    if (n == 0) return 0; // callers never ask; no division by zero if one does
    const uint32_t range = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    return static_cast<int>(Random_Next() % range);
}

uint32_t Random_StateWord(int index) {
    return g_random.words[static_cast<uint32_t>(index) & 15];
}
