// OpenAL Soft on the mixing scene, through its loopback device with HRTF off: with its point
// resampler (the runner's mixer reads without interpolation) and with its default resampler. Links
// OpenAL Soft only: with the runner's engine, its own mixer of the same names would be measured.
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
} // namespace

BENCHMARK(MixPoint)->Apply(SceneCases);
BENCHMARK(MixDefault)->Apply(SceneCases);
BENCHMARK_MAIN();
