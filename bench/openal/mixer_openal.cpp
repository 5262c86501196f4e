// OpenAL Soft on the mixing scene, through its loopback device with HRTF off: with its point
// resampler (the runner's mixer reads without interpolation) and with its default resampler; and the
// mixer calls that the audio system's tick and its play requests make. Links OpenAL Soft only: with
// the runner's engine, its own mixer of the same names would be measured.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstring>

#include "../MixerScene.h"

namespace {
struct Loopback {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    Loopback() {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!open || !render) return;
        device = open(nullptr);
        const ALCint attributes[] = {ALC_FREQUENCY, kSceneRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_HRTF_SOFT, ALC_FALSE,
                                     ALC_MONO_SOURCES, 256, ALC_STEREO_SOURCES, 256, 0};
        context = device ? alcCreateContext(device, attributes) : nullptr;
        if (context) alcMakeContextCurrent(context);
    }
    ~Loopback() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

// The index of the point (nearest-sample) resampler, or -1.
ALint PointResampler() {
    auto name = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    if (!name) return -1;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    for (ALint i = 0; i < count; ++i) {
        const char* text = name(AL_RESAMPLER_NAME_SOFT, i);
        if (text && (std::strstr(text, "Point") || std::strstr(text, "Nearest"))) return i;
    }
    return -1;
}

void Mix(benchmark::State& state, bool point) {
    Loopback loopback;
    if (!loopback.context) {
        state.SkipWithError("no loopback device");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    MixerScene scene;
    scene.Build(count, state.range(1) == 0);
    if (point) {
        const ALint resampler = PointResampler();
        if (resampler < 0) {
            state.SkipWithError("no point resampler");
            return;
        }
        for (const ALuint source : scene.sources) alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, resampler);
    }
    std::vector<int16_t> out(kSceneBlock * 2);
    for (auto _ : state) {
        scene.Move();
        loopback.render(loopback.device, out.data(), kSceneBlock);
        benchmark::DoNotOptimize(out.data());
    }
    CountVoices(state, count);
    scene.Clear();
}

void MixPoint(benchmark::State& state) {
    Mix(state, true);
}
void MixDefault(benchmark::State& state) {
    Mix(state, false);
}

// Runs `pass` once per iteration on a loopback context with 128 looping mono sources.
template <typename Pass>
void OnFullPool(benchmark::State& state, Pass pass) {
    Loopback loopback;
    if (!loopback.context) return state.SkipWithError("no loopback device");
    MixerScene scene;
    scene.Build(128, true);
    size_t iteration = 0;
    for (auto _ : state) pass(scene, iteration++);
    scene.Clear();
}

// The mixer calls of one audio tick on a full pool (bench_audio_tick): every voice's gain, and for the
// 64 voices on moving emitters their state, position and velocity.
void AudioTickCalls(benchmark::State& state) {
    OnFullPool(state, [](const MixerScene& scene, size_t frame) {
        for (size_t i = 0; i < scene.sources.size(); ++i) {
            const ALuint source = scene.sources[i];
            alSourcef(source, AL_GAIN, 0.5f);
            if (i % 2 != 0) continue;
            ALint playing = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &playing);
            alSource3f(source, AL_POSITION, static_cast<float>((frame + i) % 200), 0.0f, 0.0f);
            alSource3f(source, AL_VELOCITY, static_cast<float>(i % 8), 0.0f, 0.0f);
        }
    });
}

// The mixer calls of one stolen play and its stop on a full pool (bench_audio_tick's churn): the
// state of every source, then stop, a new buffer, gain, pitch and place, play, and the stop's gain.
void PlayStopChurn(benchmark::State& state) {
    OnFullPool(state, [](const MixerScene& scene, size_t iteration) {
        for (const ALuint source : scene.sources) {
            ALint playing = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &playing);
        }
        const ALuint source = scene.sources[iteration % scene.sources.size()];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alSourcef(source, AL_MAX_DISTANCE, 100000.0f);
        alSourcef(source, AL_GAIN, 1.0f);
        alSourcef(source, AL_PITCH, 1.0f);
        alSourcei(source, AL_SOURCE_RELATIVE, 1);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(scene.buffers[0]));
        alSourcei(source, AL_LOOPING, 1);
        alSourcePlay(source);
        alSourcef(source, AL_GAIN, 0.0f);
    });
}
} // namespace

BENCHMARK(MixPoint)->Apply(SceneCases);
BENCHMARK(MixDefault)->Apply(SceneCases);
BENCHMARK(AudioTickCalls);
BENCHMARK(PlayStopChurn);
BENCHMARK_MAIN();
