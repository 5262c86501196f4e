// The scene every mixing benchmark builds through the OpenAL API, so that the runner's mixer
// (bench_mixer) and OpenAL Soft (bench/openal) mix the same sources: N looping sources at 44.1 kHz
// 16-bit stereo output, either mono positional sources at 22050, 44100 and 48000 Hz moving on
// circles around the listener, or stereo sources mixed flat. Blocks of 1024 frames.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

constexpr int kSceneRate = 44100;
constexpr int kSceneBlock = 1024;

inline std::vector<int16_t> SceneSine(int channels, int rate) {
    std::vector<int16_t> samples(static_cast<size_t>(rate) * 2 * channels); // 2 s
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * 440.0 * double(i / channels) / rate));
    return samples;
}

struct MixerScene {
    std::vector<ALuint> buffers;
    std::vector<ALuint> sources;
    bool moving = false;
    int block = 0;

    // One buffer per rate (mono) or one stereo buffer, and `count` looping sources playing them.
    void Build(int count, bool mono) {
        moving = mono;
        const int rates[] = {22050, 44100, 48000};
        for (int r = 0; r < (mono ? 3 : 1); ++r) {
            const int rate = mono ? rates[r] : 44100;
            const std::vector<int16_t> samples = SceneSine(mono ? 1 : 2, rate);
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            alBufferData(buffer, mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                         static_cast<ALsizei>(samples.size() * 2), rate);
            buffers.push_back(buffer);
        }
        sources.resize(static_cast<size_t>(count));
        alGenSources(count, sources.data());
        for (int i = 0; i < count; ++i) {
            alSourcei(sources[i], AL_BUFFER, static_cast<ALint>(buffers[i % buffers.size()]));
            alSourcei(sources[i], AL_LOOPING, AL_TRUE);
            alSourcef(sources[i], AL_GAIN, 1.0f / static_cast<float>(count));
            alSourcePlay(sources[i]);
        }
        Move();
    }

    // Mono sources go one step further round their circles, at a speed that shifts their pitch.
    void Move() {
        if (!moving) return;
        for (size_t i = 0; i < sources.size(); ++i) {
            const float angle = 0.05f * static_cast<float>(block) + 0.7f * static_cast<float>(i);
            const float radius = 2.0f + static_cast<float>(i % 8);
            alSource3f(sources[i], AL_POSITION, radius * std::cos(angle), 0.0f, radius * std::sin(angle));
            alSource3f(sources[i], AL_VELOCITY, -radius * std::sin(angle) * 40.0f, 0.0f,
                       radius * std::cos(angle) * 40.0f);
        }
        ++block;
    }

    void Clear() {
        alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
        sources.clear();
        buffers.clear();
    }
};

// Voices mixed per millisecond of CPU: sources × milliseconds of audio / CPU milliseconds.
inline void CountVoices(benchmark::State& state, int sources) {
    const double audioMs = 1000.0 * kSceneBlock / kSceneRate * static_cast<double>(state.iterations());
    state.counters["voices_per_cpu_ms"] =
        benchmark::Counter(sources * audioMs / 1000.0, benchmark::Counter::kIsRate);
}

// Source counts by kind: 0 mono positional moving, 1 stereo flat.
inline void SceneCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"sources", "stereo"});
    for (const int stereo : {0, 1})
        for (const int count : {1, 32, 128, 256}) b->Args({count, stereo});
}
