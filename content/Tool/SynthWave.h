// Band-limited oscillators: one wavetable per third of an octave of fundamentals, each holding only
// the harmonics that stay below 19 kHz at the top of its range. A tone reads the two tables that are
// safe for its pitch and blends them by where the pitch lies between them, so a sweep changes its
// colour smoothly and never folds a harmonic back below the Nyquist frequency.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kSampleRate = 44100;

enum class Wave { None, Sine, Triangle, Saw, Square, Pulse };

class WaveTable {
public:
    static constexpr int kSize = 2048;
    static constexpr int kLevelsPerOctave = 3;
    static constexpr int kLevels = 11 * kLevelsPerOctave; // fundamentals up to 56 kHz

    // `width` is the high part of a pulse's cycle (0 to 1; 0.5 is a square).
    WaveTable(Wave wave, double width);
    // The two levels a fundamental reads and the weight of the second.
    struct Blend {
        int level = 0;
        float next = 0;
    };
    static Blend For(double frequency);
    // The sample at a phase in cycles [0, 1).
    float At(double phase, Blend blend) const;

private:
    std::vector<std::array<float, kSize + 1>> levels_; // one guard sample for interpolation
};

// The shared table of a wave (pulses by width, in steps of 1/64), made on first use.
const WaveTable& Wave_Table(Wave wave, double width);
