/*
 * Turns a sound asset into mastered samples in two steps joined by the plan. Planning parses the
 * source and copies out its length, channels and loudness; rendering plays the parsed body and
 * masters the result in place. Both steps take their seed from the sound's name, so renaming a
 * sound changes the seed its players receive. Measuring, the loop check and the 16-bit packing
 * keep no state of their own, but packing expects samples that are already mastered.
 */
#include "Tool/SoundRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace {
constexpr double kHeadroom = -1;        // dBFS the peaks stay under
constexpr double kCutFloor = -60;       // dB under the peak a sound may still be at its end
constexpr double kSilence = -90;        // dBFS RMS below which a sound counts as silent

std::string Decibels(double level) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dBFS", Sound_Decibels(level));
    return text;
}
} // namespace

SoundPlan Sound_Plan(const std::string& contentDir, const SoundAsset& sound, const Instruments& instruments) {
    SoundPlan plan;
    plan.name = sound.name;
    plan.source = sound.source;
    const std::string path = contentDir + "/" + sound.source;
    if (sound.score) {
        Score score = Score_Read(path, sound.source, instruments, Synth_Seed(sound.name));
        // Copied out first, since the score is moved into the body just below.
        plan.frames = score.frames, plan.channels = score.channels, plan.loudness = score.loudness;
        plan.loop = score.loop;
        plan.body = std::move(score);
    } else {
        Recipe recipe = Recipe_Read(path, sound.source, instruments);
        // A recipe is planned as mono and keeps the plan's default of not looping.
        plan.frames = recipe.frames, plan.channels = 1, plan.loudness = recipe.loudness;
        plan.body = std::move(recipe);
    }
    return plan;
}

Pcm Sound_Render(const SoundPlan& plan) {
    const uint32_t seed = Synth_Seed(plan.name);
    Pcm pcm = std::holds_alternative<Score>(plan.body) ? Score_Render(std::get<Score>(plan.body), seed)
                                                       : Recipe_Render(std::get<Recipe>(plan.body), seed);
    Sound_Master(pcm, plan.loudness, plan.source);
    return pcm;
}

// The checks run before any sample is changed, so a throw leaves the sound as it came. Finiteness
// comes first: a NaN would make the RMS a NaN, which Sound_Decibels turns into minus infinity, and
// the sound would be reported as silent. The silence check then guarantees nonzero divisors for
// the peak and RMS divisions further down.
void Sound_Master(Pcm& pcm, double loudness, const std::string& source) {
    const auto fail = [&](const std::string& message) { throw std::runtime_error(source + ": " + message); };
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        if (!std::isfinite(pcm.samples[i]))
            fail("holds a NaN or an infinity at " + std::to_string(static_cast<double>(i / pcm.channels) / kSampleRate) +
                 " s");
    const SoundLevels levels = Sound_Measure(pcm.samples);
    if (pcm.samples.empty() || Sound_Decibels(levels.rms) < kSilence) fail("is silent");
    // -60 dB is a factor of 0.001, so with a peak of 0.5 a cut sample above 0.0005 is refused.
    // Both values are still in the scale before the gain.
    if (pcm.cut > levels.peak * std::pow(10.0, kCutFloor / 20))
        fail("still sounds where it ends (" + Decibels(pcm.cut / levels.peak) +
             " of its peak is cut off): lengthen it or let its notes end sooner");
    // At a loudness of -18 dBFS the target RMS is about 0.126, so a measured RMS of 0.05 gives a
    // gain of about 2.52. A peak above about 0.354 would then pass the -1 dBFS limit of 0.891.
    const double gain = std::pow(10.0, loudness / 20) / levels.rms;
    if (levels.peak * gain > std::pow(10.0, kHeadroom / 20)) {
        const size_t at = static_cast<size_t>(
            std::max_element(pcm.samples.begin(), pcm.samples.end(),
                             [](float a, float b) { return std::fabs(a) < std::fabs(b); }) -
            pcm.samples.begin());
        char when[32];
        // The index counts interleaved samples: 88200 in stereo is frame 44100, shown as 1.00 s.
        std::snprintf(when, sizeof when, "%.2f s", static_cast<double>(at / pcm.channels) / kSampleRate);
        fail("peaks at " + Decibels(levels.peak * gain) + " (at " + when + ") at its loudness of " +
             Decibels(levels.rms * gain) + ": a sound keeps 1 dB of headroom (lower its loudness or soften its peaks)");
    }
    for (float& sample : pcm.samples) sample = static_cast<float>(sample * gain);
    pcm.cut = 0;
}

SoundLevels Sound_Measure(const std::vector<float>& samples) {
    SoundLevels levels;
    double sum = 0;
    for (const float s : samples) {
        levels.peak = std::max(levels.peak, static_cast<double>(std::fabs(s)));
        sum += static_cast<double>(s) * s;
    }
    levels.rms = samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
    return levels;
}

// Zero gives minus infinity, which lies below every finite floor it is compared with; 0.5 gives
// about -6.0.
double Sound_Decibels(double level) {
    return level > 0 ? 20 * std::log10(level) : -std::numeric_limits<double>::infinity();
}

bool Sound_LoopIsSmooth(const std::vector<float>& samples, int channels, double margin) {
    const size_t c = static_cast<size_t>(channels), frames = samples.size() / c;
    const size_t window = kSampleRate / 100;
    // The scan reads the frame before its window, so it needs at least one frame more than the
    // window holds; a shorter sound counts as not smooth.
    if (frames <= window) return false;
    for (size_t ch = 0; ch < c; ++ch) {
        float largest = 0;
        for (size_t i = frames - window; i < frames; ++i)
            largest = std::max(largest, std::fabs(samples[i * c + ch] - samples[(i - 1) * c + ch]));
        if (std::fabs(samples[ch] - samples[(frames - 1) * c + ch]) > largest * margin) return false;
    }
    return true;
}

std::vector<uint8_t> Sound_Pcm16(const Pcm& pcm) {
    std::vector<uint8_t> bytes;
    bytes.reserve(pcm.samples.size() * 2);
    for (const float s : pcm.samples) {
        // A sample of 0.5 becomes 16384, stored as the bytes 00 40. Beyond full scale the cast
        // would no longer keep the value.
        const auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    return bytes;
}
