#include "Tool/SynthWave.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>

namespace {
constexpr double kLowest = 27.5; // the first level's fundamentals end a third of an octave above this
constexpr double kHighestHarmonic = 19000;

// The highest fundamental that level L serves.
double LevelTop(int level) {
    return kLowest * std::exp2((level + 1.0) / WaveTable::kLevelsPerOctave);
}

// Fourier amplitude and phase of harmonic n (sine terms), scaled so the ideal wave spans -1 to 1.
struct Harmonic {
    double amplitude, phase;
};

Harmonic Term(Wave wave, double width, int n) {
    const double pi = std::numbers::pi;
    switch (wave) {
    case Wave::Sine: return {n == 1 ? 1.0 : 0.0, 0};
    case Wave::Triangle: return {n % 2 ? 8 / (pi * pi * n * n) * ((n / 2) % 2 ? -1 : 1) : 0.0, 0};
    case Wave::Saw: return {2 / (pi * n) * (n % 2 ? 1 : -1), 0};
    case Wave::Square: return {n % 2 ? 4 / (pi * n) : 0.0, 0};
    case Wave::Pulse: // high for `width` of the cycle, mean removed: (4/(n pi)) sin(n pi w) cos(2 pi n (t - w/2))
        return {4 / (pi * n) * std::sin(n * pi * width), pi / 2 - n * pi * width};
    case Wave::None: break;
    }
    return {0, 0};
}
} // namespace

WaveTable::WaveTable(Wave wave, double width) : levels_(kLevels) {
    for (int level = 0; level < kLevels; ++level) {
        const int harmonics = std::max(1, static_cast<int>(kHighestHarmonic / LevelTop(level)));
        std::vector<double> sum(kSize, 0.0);
        for (int n = 1; n <= harmonics; ++n) {
            const Harmonic h = Term(wave, width, n);
            if (h.amplitude == 0) continue;
            // A rotating phasor gives sin(2 pi n i / size + phase) without a sine per sample.
            const double step = 2 * std::numbers::pi * n / kSize;
            const double c = std::cos(step), s = std::sin(step);
            double re = std::cos(h.phase), im = std::sin(h.phase);
            for (int i = 0; i < kSize; ++i) {
                sum[i] += h.amplitude * im;
                const double r = re * c - im * s;
                im = re * s + im * c, re = r;
            }
        }
        for (int i = 0; i < kSize; ++i) levels_[level][i] = static_cast<float>(sum[i]);
        levels_[level][kSize] = levels_[level][0];
    }
}

WaveTable::Blend WaveTable::For(double frequency) {
    // Level L is safe up to LevelTop(L). The tone blends the lowest safe level with the next one,
    // which takes over fully as the pitch reaches the top of the lower one's range.
    const double p = kLevelsPerOctave * std::log2(std::max(frequency, kLowest) / kLowest) - 1;
    const int level = static_cast<int>(std::ceil(p));
    if (level < 0) return {0, 0};
    if (level >= kLevels - 1) return {kLevels - 1, 0};
    return {level, static_cast<float>(p - (level - 1))};
}

float WaveTable::At(double phase, Blend blend) const {
    const double x = phase * kSize;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    const auto& a = levels_[blend.level];
    const float va = a[i] + (a[i + 1] - a[i]) * f;
    if (blend.next <= 0) return va;
    const auto& b = levels_[blend.level + 1];
    const float vb = b[i] + (b[i + 1] - b[i]) * f;
    return va + (vb - va) * blend.next;
}

const WaveTable& Wave_Table(Wave wave, double width) {
    static std::mutex lock;
    static std::map<std::pair<int, int>, std::unique_ptr<WaveTable>> tables;
    const int steps = wave == Wave::Pulse ? static_cast<int>(std::lround(width * 64)) : 32;
    const std::lock_guard<std::mutex> guard(lock);
    std::unique_ptr<WaveTable>& table = tables[{static_cast<int>(wave), steps}];
    if (!table) table = std::make_unique<WaveTable>(wave, steps / 64.0);
    return *table;
}
