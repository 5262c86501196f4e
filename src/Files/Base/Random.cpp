/*
 * Keeps one generator state for the whole program, which every draw advances. Seeding refills the
 * 16 words, Random_Next steps them, and the other draws are computed from its outputs. The number
 * of steps a call takes is part of its behaviour, since it shifts all later results: Random_Next63
 * takes two, and Random_Int of 0 takes none.
 */
#include "Files/Base/Random.h"

#include <array>

namespace {
constexpr uint32_t kMask = 0xDA442D24;
constexpr uint32_t kOldMask = 0xDA442D20;

struct RandomState {
    std::array<uint32_t, 16> words{};
    uint32_t index = 0;
    uint32_t seed = 0;
    uint32_t mask = kMask;
};

// x := ((x * 214013 + 2531011) >> 16) & 0x7FFFFFFF in wrapping signed 32-bit arithmetic, the shift
// arithmetic.
constexpr void SeedState(RandomState& state, uint32_t seed) {
    state.seed = seed;
    auto x = static_cast<int32_t>(seed);
    for (uint32_t& word : state.words) {
        // Multiplied as unsigned so that overflow wraps. Seed 0 gives 2531011 >> 16 = 38 as the
        // first word, and 38 then gives 162.
        const auto step = static_cast<int32_t>(static_cast<uint32_t>(x) * 214013u + 2531011u);
        x = (step >> 16) & 0x7FFFFFFF;
        word = static_cast<uint32_t>(x);
    }
    // The mask is left alone, so reseeding keeps the chosen compatibility mode.
    state.index = 0;
}

constexpr RandomState SeededState(uint32_t seed) {
    RandomState state;
    SeedState(state, seed);
    return state;
}

constinit RandomState g_random = SeededState(0);
} // namespace

void Random_Seed(uint32_t seed) {
    SeedState(g_random, seed);
}

uint32_t Random_GetSeed() {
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
    // Adding 15 modulo 16 moves the index back by one, from 0 to 15.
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
    // Negating as unsigned also handles the smallest int, whose magnitude 2^31 does not fit an
    // int.
    const uint32_t range = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    return static_cast<int>(Random_Next() % range);
}

uint64_t Random_Next63() {
    // Separate statements fix the order of the two draws.
    const uint64_t low = Random_Next();
    const uint64_t high = Random_Next() & 0x7FFFFFFFu;
    return high << 32 | low;
}

uint64_t Random_Below(uint64_t span) {
    const uint64_t r = Random_Next63();
    return span ? r % span : r;
}

int64_t Random_Int64(int64_t m) {
    if (m == 0) return 0;
    const uint64_t magnitude = m < 0 ? 0 - static_cast<uint64_t>(m) : static_cast<uint64_t>(m);
    const auto r = static_cast<int64_t>(Random_Below(magnitude)); // below 2^63
    return m < 0 ? -r : r;
}

uint32_t Random_StateWord(int index) {
    return g_random.words[static_cast<uint32_t>(index) & 15];
}
