// The direct entries for directions and lengths, against the same formulas written with the C
// library's single-precision atan2f, cosf, sinf and truncf.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "Files/Function/Function_Math.h"

namespace {
constexpr float kPi = 3.1415927f;

struct Points {
    std::vector<float> x1, y1, x2, y2;
};

const Points& Inputs() {
    static const Points points = [] {
        Points p;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
        for (int i = 0; i < 1024; ++i) {
            p.x1.push_back(coordinate(random));
            p.y1.push_back(coordinate(random));
            p.x2.push_back(coordinate(random));
            p.y2.push_back(coordinate(random));
        }
        return p;
    }();
    return points;
}

// The same formulas written plainly in single precision with the C library's float functions; out
// of line, as the engine's entries are.
[[gnu::noinline]] float PlainDirection(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    if (dx == 0) return dy > 0 ? 270.0f : dy < 0 ? 90.0f : 0.0f;
    const float a = atan2f(dy, dx) * 180.0f / kPi;
    return a <= 0 ? -a : 360.0f - a;
}
// Within 0.0001 of its integral part a length becomes that part.
float PlainSnap(float r) {
    return fabsf(r - truncf(r)) < 0.0001f ? truncf(r) : r;
}
[[gnu::noinline]] float PlainLengthDirX(float length, float direction) {
    return PlainSnap(length * cosf(direction * kPi / 180.0f));
}
[[gnu::noinline]] float PlainLengthDirY(float length, float direction) {
    return PlainSnap(-length * sinf(direction * kPi / 180.0f));
}

template <float (*Direction)(float, float, float, float)>
void BM_Direction(benchmark::State& state) {
    const Points& p = Inputs();
    for (auto _ : state) {
        float sum = 0;
        for (size_t i = 0; i < p.x1.size(); ++i)
            sum += Direction(p.x1[i], p.y1[i], p.x2[i], p.y2[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.x1.size()));
}

// A length from the first coordinates and a direction from the second, in degrees.
template <float (*LengthDir)(float, float)>
void BM_LengthDir(benchmark::State& state) {
    const Points& p = Inputs();
    for (auto _ : state) {
        float sum = 0;
        for (size_t i = 0; i < p.x1.size(); ++i)
            sum += LengthDir(p.x1[i], p.x2[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.x1.size()));
}

BENCHMARK(BM_Direction<Math_PointDirection>)->Name("PointDirection/engine");
BENCHMARK(BM_Direction<PlainDirection>)->Name("PointDirection/atan2f");
BENCHMARK(BM_LengthDir<Math_LengthDirX>)->Name("LengthDirX/engine");
BENCHMARK(BM_LengthDir<PlainLengthDirX>)->Name("LengthDirX/cosf");
BENCHMARK(BM_LengthDir<Math_LengthDirY>)->Name("LengthDirY/engine");
BENCHMARK(BM_LengthDir<PlainLengthDirY>)->Name("LengthDirY/sinf");
} // namespace

BENCHMARK_MAIN();
