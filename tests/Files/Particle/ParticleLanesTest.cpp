// The four-lane arc tangent against the C library's atan2 over millions of inputs: every lane it
// serves lies within one unit in the last place of the library's result, in each interval of its
// reduction, at the intervals' edges, in all four quadrants and over wide ranges of magnitude.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "Files/Particle/Particle_Lanes.h"

#pragma GCC diagnostic ignored "-Wpsabi" // the test's vectors stay in this file

namespace {

namespace lanes = particle_lanes;

// How many doubles lie between a and b (both finite, of one sign).
uint64_t UlpsApart(double a, double b) {
    int64_t i, j;
    std::memcpy(&i, &a, sizeof i);
    std::memcpy(&j, &b, sizeof j);
    return static_cast<uint64_t>(i > j ? i - j : j - i);
}

// A ratio |y| / |x| drawn by a case, and a magnitude for |x|.
struct Draw {
    const char* what;
    double (*ratio)(std::mt19937_64& random);
};

double LogUniform(std::mt19937_64& random, double lowExponent, double highExponent) {
    return std::exp2(std::uniform_real_distribution<double>(lowExponent, highExponent)(random));
}

// Ratios a few ulps from the reduction's interval edges.
double NearAnEdge(std::mt19937_64& random) {
    const double edges[] = {0.4375, 0.6875, 1.1875, 2.4375};
    double r = edges[random() % 4];
    for (int k = static_cast<int>(random() % 9) - 4; k != 0; k += k > 0 ? -1 : 1)
        r = std::nextafter(r, k > 0 ? 10.0 : 0.0);
    return r;
}

const Draw kDraws[] = {
    {"every direction",
     [](std::mt19937_64& r) { return std::tan(std::uniform_real_distribution<double>(0, 1.5707963)(r)); }},
    {"ratios from 2^-58 to 2^58", [](std::mt19937_64& r) { return LogUniform(r, -58, 58); }},
    {"ratios near the intervals' edges", NearAnEdge},
    {"ratios near one",
     [](std::mt19937_64& r) { return 1 + std::uniform_real_distribution<double>(-1e-6, 1e-6)(r); }},
};

TEST(ParticleLanes, ArcTangentLiesWithinAnUlpOfTheLibrarys) {
    constexpr int kGroups = 500000;
    for (const Draw& draw : kDraws) {
        SCOPED_TRACE(draw.what);
        std::mt19937_64 random(17);
        int served = 0;
        for (int g = 0; g < kGroups; ++g) {
            lanes::Vd y, x;
            for (int l = 0; l < lanes::kLanes; ++l) {
                const double ax = LogUniform(random, -40, 40);
                x[l] = random() % 2 ? ax : -ax;
                y[l] = (random() % 2 ? 1 : -1) * ax * draw.ratio(random);
            }
            lanes::Vd angles;
            const lanes::Vi ok = lanes::Atan2(y, x, angles);
            for (int l = 0; l < lanes::kLanes; ++l) {
                if (!ok[l]) continue;
                ++served;
                const double expected = std::atan2(y[l], x[l]);
                ASSERT_EQ(std::signbit(angles[l]), std::signbit(expected)) << y[l] << ", " << x[l];
                const uint64_t apart = UlpsApart(angles[l], expected);
                ASSERT_LE(apart, 1u) << "atan2(" << y[l] << ", " << x[l] << ") = " << expected << ", lanes "
                                     << angles[l];
            }
        }
        EXPECT_GT(served, kGroups * lanes::kLanes * 9 / 10);
    }
}

// Lanes outside the served ranges are reported, never answered.
TEST(ParticleLanes, ArcTangentReportsTheLanesItCannotServe) {
    const struct {
        double y, x;
    } kCases[] = {{0.0, 1.0},       {1.0, 0.0},     {0.0, 0.0},           {NAN, 1.0},    {1.0, NAN},
                  {INFINITY, 1},    {1, -INFINITY}, {0x1p61, 1.0},        {1.0, 0x1p61}, {0x1p1001, 0x1p1001},
                  {1e-300, 1e-300}, {-0.0, -2.0},   {0x1p-950, 0x1p-950}, {5e-324, 1.0}};
    for (const auto& c : kCases) {
        const lanes::Vd y{c.y, 1, 1, 1}, x{c.x, 1, 1, 1};
        lanes::Vd angles;
        const lanes::Vi ok = lanes::Atan2(y, x, angles);
        EXPECT_EQ(ok[0], 0) << c.y << ", " << c.x;
        EXPECT_NE(ok[1], 0);
    }
}

} // namespace
