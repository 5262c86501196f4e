// The runner's mixer on the mixing scene: each iteration moves the sources and mixes and advances one
// block, as a device's thread does. bench/openal/ mixes the same scene with OpenAL Soft;
// bench/mixer_compare.sh runs both.
#include "Files/Sound/TNOpenAL/ALCdevice.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "Platform/MemoryManager.h"
#include "MixerScene.h"

namespace {
void Mix(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MemPtr<ALCdevice> device(MemNew<ALCdevice_struct>());
    device->frequency = kSceneRate;
    ALu_SetupPanning(device.get());
    ALCcontext* context = alcCreateContext(device.get(), nullptr);
    alcMakeContextCurrent(context);
    MixerScene scene;
    scene.Build(count, state.range(1) == 0);
    std::vector<int16_t> out(kSceneBlock * 2);
    for (auto _ : state) {
        scene.Move();
        ALu_MixSources(device.get(), out.data(), kSceneBlock);
        ALu_AdvanceSources(device.get(), kSceneBlock);
        benchmark::DoNotOptimize(out.data());
    }
    CountVoices(state, count);
    scene.Clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
}
} // namespace

BENCHMARK(Mix)->Apply(SceneCases);
BENCHMARK_MAIN();
