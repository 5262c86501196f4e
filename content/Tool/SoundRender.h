// From a sound's source to its finished samples: the recipe or score read once (its length, its
// channels and its loudness are known before anything is played), then played and mastered to its
// loudness. Mastering refuses, naming the source, a sound that holds a NaN or an infinity, that is
// silent, that still sounds where it ends, or whose peaks would come within 1 dB of full scale at
// its loudness: nothing is clamped.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "Tool/Model.h"
#include "Tool/Recipe.h"
#include "Tool/Score.h"

struct SoundPlan {
    std::string name, source;
    std::variant<Recipe, Score> body;
    size_t frames = 0;
    int channels = 1;
    double loudness = -18; // dBFS RMS over every sample
    bool loop = false;
};

SoundPlan Sound_Plan(const std::string& contentDir, const SoundAsset& sound, const Instruments& instruments);
// Played and mastered.
Pcm Sound_Render(const SoundPlan& plan);
// Scales the sound to its loudness, after the checks above.
void Sound_Master(Pcm& pcm, double loudness, const std::string& source);

// Peak and RMS of samples (linear), and decibels of a linear level.
struct SoundLevels {
    double peak = 0, rms = 0;
};
SoundLevels Sound_Measure(const std::vector<float>& samples);
double Sound_Decibels(double level);
// True when no channel steps from its last sample to its first by more than `margin` times the
// largest step within its last 10 ms: the loop point sounds like any other moment of the sound.
bool Sound_LoopIsSmooth(const std::vector<float>& samples, int channels, double margin = 1);

// 16-bit little-endian PCM of the samples (rounded, never clipped: they were mastered below 1).
std::vector<uint8_t> Sound_Pcm16(const Pcm& pcm);
