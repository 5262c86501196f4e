/*
 * Pins the random generator to exact outputs, so that a seed gives the same numbers after a change
 * to the code. The generator is global: a test seeds it, draws raw outputs with Draw, seeds it
 * again with the same value and checks that the real and integer functions turn those same outputs
 * into their results. Each function must therefore use up exactly the expected number of outputs,
 * or the two runs drift apart.
 */
#include "Files/Base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Advances the shared generator, so a caller that wants these values again must reseed.
std::vector<uint32_t> Draw(int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random_Next());
    return values;
}

// Read while the program initialises, before any test draws or reseeds.
struct StartUpState {
    uint32_t seed = Random_GetSeed();
    uint32_t firstWord = Random_StateWord(0);
    uint32_t mask = Random_GetTemperingMask();
} const g_startUp;

TEST(Random, IsSeededWithZeroBeforeStartUp) {
    EXPECT_EQ(g_startUp.seed, 0u);
    EXPECT_EQ(g_startUp.firstWord, 38u);
    EXPECT_EQ(g_startUp.mask, 0xDA442D24u);
}

TEST(Random, SeedFillsTheStateFromTheLinearSequence) {
    Random_Seed(0);
    EXPECT_EQ(Random_StateWord(0), 38u); // (2531011 >> 16) & 0x7FFFFFFF
    // Each word is made from the one before it, after the shift: 38 * 214013 + 2531011 = 10663505,
    // and 10663505 >> 16 = 162.
    EXPECT_EQ(Random_StateWord(1), 162u);
    EXPECT_EQ(Random_StateWord(2), 567u);
    EXPECT_EQ(Random_StateWord(3), 1890u);
    Random_Seed(0xFFFFFFFFu);
    EXPECT_EQ(Random_GetSeed(), 4294967295u) << "the seed is unsigned";
    // The multiplication wraps as if the seed were -1: 2531011 - 214013 = 2316998, and 2316998 >>
    // 16 = 35.
    EXPECT_EQ(Random_StateWord(0), 35u);
}

TEST(Random, GivesTheSameSequenceForTheSameSeed) {
    Random_Seed(0);
    EXPECT_EQ(Draw(4), (std::vector<uint32_t>{0xCDC05DCF, 0xF6780AEF, 0x41457DF1, 0xA5BC7F31}));
    // Intermediate products above 2^31 wrap negative and shift arithmetically.
    Random_Seed(12345);
    const std::vector<uint32_t> first = Draw(1000);
    EXPECT_EQ(std::vector<uint32_t>(first.begin(), first.begin() + 4),
              (std::vector<uint32_t>{0x6645F496, 0x2034EB28, 0x82082B01, 0x7A69ECF3}));
    Random_Seed(12345);
    EXPECT_EQ(Draw(1000), first);
    Random_Seed(12346);
    EXPECT_NE(Draw(1000), first);
}

TEST(Random, CompatModeSwitchesTheMaskWithoutReseeding) {
    Random_Seed(77);
    const std::vector<uint32_t> reference = Draw(64);
    Random_Seed(77);
    std::vector<uint32_t> mixed = Draw(10);
    Random_SetCompatMode(true);
    EXPECT_EQ(Random_GetTemperingMask(), 0xDA442D20u);
    EXPECT_EQ(Random_GetSeed(), 77u);
    // 10 outputs before the switch and 54 after it make up the 64 of the reference.
    const std::vector<uint32_t> rest = Draw(54);
    Random_SetCompatMode(false);
    EXPECT_EQ(Random_GetTemperingMask(), 0xDA442D24u);
    mixed.insert(mixed.end(), rest.begin(), rest.end());
    // The generator carries on from its state. The two masks differ only in bit 2, which the tempering
    // term (a << 5) & mask never has, so the outputs themselves stay the same.
    EXPECT_EQ(mixed, reference);
}

TEST(Random, RealsStayBelowTheirBound) {
    // The largest output must not round up to 1. Together with 0.5 for 0x80000000 this fixes the
    // scale at 2^32.
    EXPECT_LT(Random_UnitReal(0xFFFFFFFFu), 1.0);
    EXPECT_EQ(Random_UnitReal(0), 0.0);
    EXPECT_EQ(Random_UnitReal(0x80000000u), 0.5);
    Random_Seed(3);
    const std::vector<uint32_t> raw = Draw(2000);
    Random_Seed(3);
    for (int i = 0; i < 1000; ++i) {
        const double unit = Random_Real(1);
        // A round takes two outputs, one for each Random_Real call, so round i uses raw[2 * i] and
        // raw[2 * i + 1].
        EXPECT_EQ(unit, Random_UnitReal(raw[2 * i]));
        EXPECT_LT(unit, 1.0);
        EXPECT_EQ(Random_Real(10), Random_UnitReal(raw[2 * i + 1]) * 10);
    }
}

TEST(Random, IntIsTheUnsignedRemainderOfTheMagnitude) {
    struct Case {
        int n;
        // The magnitude of n, kept unsigned because that of INT_MIN, 2^31, does not fit an int.
        uint32_t range;
    };
    for (const Case c :
         {Case{-5, 5}, Case{5, 5}, Case{1, 1}, Case{INT_MIN, 0x80000000u}, Case{INT_MAX, INT_MAX}}) {
        Random_Seed(9);
        const std::vector<uint32_t> raw = Draw(200);
        Random_Seed(9);
        for (const uint32_t bits : raw) {
            const int value = Random_Int(c.n);
            EXPECT_EQ(static_cast<uint32_t>(value), bits % c.range) << "n = " << c.n;
            EXPECT_GE(value, 0);
        }
    }
    // Zero gives 0 instead of a remainder by zero.
    EXPECT_EQ(Random_Int(0), 0);
}

// Two outputs per draw, the second with its top bit cleared as the high word; the remainder carries
// the sign of m, also at the ends of the 64-bit range.
TEST(Random, Int64TakesTwoOutputsAndKeepsTheSignOfItsBound) {
    struct Case {
        int64_t m;
        uint64_t magnitude;
    };
    for (const Case c : {Case{7, 7}, Case{-7, 7}, Case{1, 1}, Case{INT64_MAX, INT64_MAX},
                         Case{INT64_MIN, 0x8000000000000000u}, Case{0x1'0000'0001, 0x1'0000'0001}}) {
        Random_Seed(21);
        const std::vector<uint32_t> raw = Draw(40);
        Random_Seed(21);
        for (size_t i = 0; i < raw.size(); i += 2) {
            // The first output is the low word. With the top bit cleared r stays below 2^63, so
            // the remainder fits an int64_t and can be negated even when m is INT64_MIN.
            const uint64_t r = uint64_t{raw[i + 1] & 0x7FFFFFFFu} << 32 | raw[i];
            const auto expected = static_cast<int64_t>(r % c.magnitude);
            EXPECT_EQ(Random_Int64(c.m), c.m < 0 ? -expected : expected) << "m = " << c.m;
        }
    }
    Random_Seed(21);
    const uint32_t first = Random_Next();
    Random_Seed(21);
    EXPECT_EQ(Random_Int64(0), 0);
    EXPECT_EQ(Random_Next(), first) << "no draw for 0";
    Random_Seed(21);
    const std::vector<uint32_t> raw = Draw(2);
    Random_Seed(21);
    // Unlike Random_Int64(0), this call does draw, and it returns the 63-bit value unreduced.
    EXPECT_EQ(Random_Below(0), uint64_t{raw[1] & 0x7FFFFFFFu} << 32 | raw[0]) << "0 stands for 2^64";
}

} // namespace
