// The new audio system's frame on a full pool: Audio_Tick with 128 looping voices (32 fading, 64 on
// 8 emitters that move every frame, 32 plain), and play-and-stop churn on a full pool, where every
// request steals a voice. bench/openal/ makes the same mixer calls per voice on OpenAL Soft
// (AudioTickCalls, PlayStopChurn); bench/mixer_compare.sh runs both.
#include "Files/Option/Option_Main.h"
#include "Files/Runner/Runner_AssetTable.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_State.h"
#include "Files/Sound/TNOpenAL/ALCdevice.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "MixerScene.h"

namespace {
// A context on a device without a thread, the new system started, and one looping sound.
struct AudioScene {
    MemPtr<ALCdevice> device{MemNew<ALCdevice_struct>()};
    ALCcontext* context;

    AudioScene() {
        device->frequency = kSceneRate;
        ALu_SetupPanning(device.get());
        context = alcCreateContext(device.get(), nullptr);
        alcMakeContextCurrent(context);
        Option_Game().flags |= kOptionNewAudio;
        Audio_Init();
        const std::vector<int16_t> samples = SceneSine(1, 22050);
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2), 22050);
        MemPtr<CAudioSound> sound = MakeMem<CAudioSound>();
        sound->mixerBuffer = static_cast<int32_t>(buffer);
        Audio_Tables().sounds.Resize(1);
        Audio_Tables().sounds.Set(0, std::move(sound), "sBench");
    }
    ~AudioScene() {
        Audio_Quit();
        Audio_Tables() = AudioTables{};
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};

void TickFullPool(benchmark::State& state) {
    AudioScene scene;
    for (int i = 0; i < 32; ++i) {
        const int32_t voice = static_cast<int32_t>(Audio_PlaySoundSimple(0, 0.0f, 1));
        Audio_SetGain(voice, 0.0f, 100000000); // a fade that lasts the whole benchmark
    }
    std::vector<int32_t> emitters;
    for (int e = 0; e < 8; ++e) emitters.push_back(Audio_CreateEmitter());
    for (int i = 0; i < 64; ++i) Audio_PlaySound(emitters[i % 8], 0, 1, 0.0f);
    for (int i = 0; i < 32; ++i) Audio_PlaySoundSimple(0, 0.0f, 1);
    int frame = 0;
    for (auto _ : state) {
        for (const int32_t e : emitters) {
            CAudioEmitter* emitter = Audio_GetEmitter(e);
            emitter->x = static_cast<float>((frame + e * 7) % 200);
            emitter->vx = static_cast<float>(e);
        }
        Audio_Tick();
        ++frame;
    }
}

void PlayStopChurn(benchmark::State& state) {
    AudioScene scene;
    for (int i = 0; i < 128; ++i) Audio_PlaySoundSimple(0, 0.0f, 1);
    float priority = 1.0f;
    for (auto _ : state) {
        const double voice = Audio_PlaySoundSimple(0, priority, 1);
        Audio_StopSound(static_cast<int32_t>(voice));
        priority += 1.0f;
        benchmark::DoNotOptimize(voice);
    }
}
} // namespace

BENCHMARK(TickFullPool);
BENCHMARK(PlayStopChurn);
BENCHMARK_MAIN();
