// Particle systems, particles per second: about 24,000 live particles at 960 x 540, one emitter streaming 400 a step
// with a life of 60 (disks scaled 0.25, speed 2-4 in every direction, gravity 0.1, a two-colour fade,
// alpha 1 to 0, additive). ParticleUpdate times ParticleSystem_Update alone (wall-clock, as LOVE's
// timer measures its update); ParticleFrames the
// update and the draw through the runner's device, presented every frame. bench/love_particles/
// runs the same system in LOVE; bench/particle_systems_compare.sh runs both under xvfb-run.
#include <benchmark/benchmark.h>

#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Particle/Particle_Main.h"
#include "Shim/Win32/Win32Messages.h"

namespace {

constexpr int kWidth = 960, kHeight = 540, kPerStep = 400, kLife = 60;

// The system of the scene, run until it holds its steady number of particles.
int SceneSystem() {
    Particle_ResetAll();
    const int type = ParticleType_Create();
    ParticleType_Shape(type, 1);
    ParticleType_Size(type, 0.25f, 0.25f, 0, 0);
    ParticleType_Life(type, kLife, kLife);
    ParticleType_Speed(type, 2, 4, 0, 0);
    ParticleType_Direction(type, 0, 360, 0, 0);
    ParticleType_Gravity(type, 0.1f, 270);
    ParticleType_Colour2(type, 0x40A0FF, 0xFF4020);
    ParticleType_Alpha2(type, 1, 0);
    ParticleType_Blend(type, true);
    const int system = ParticleSystem_Create(-1, true);
    const int emitter = ParticleEmitter_Create(system);
    ParticleEmitter_Region(system, emitter, kWidth / 2.0f - 10, kWidth / 2.0f + 10, kHeight / 2.0f - 10,
                           kHeight / 2.0f + 10, kEmitRectangle, kDistrLinear);
    ParticleEmitter_Stream(system, emitter, type, kPerStep);
    for (int i = 0; i < 2 * kLife; ++i)
        ParticleSystem_Update(system);
    return system;
}

void ParticleUpdate(benchmark::State& state) {
    const int system = SceneSystem();
    int64_t particles = 0;
    for (auto _ : state) {
        ParticleSystem_Update(system);
        particles += ParticleSystem_ParticleCount(system);
    }
    state.SetItemsProcessed(particles);
    state.counters["live"] = ParticleSystem_ParticleCount(system);
    Particle_ResetAll();
}
BENCHMARK(ParticleUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

bool Open() {
    static bool open = false;
    if (open) return true;
    GR_Settings().gameTitle = "particles";
    GR_Settings().defaultWidth = kWidth;
    GR_Settings().defaultHeight = kHeight;
    CreateMainWindow(kWidth, kHeight);
    open = GR_D3D_Init(GR_Window_State().window, kWidth, kHeight, 0);
    if (open) {
        GR_BuiltinImages_Set(GR_BuiltinImages_Linked());
        Particle_InitShapeTextures();
    }
    return open;
}

void ParticleFrames(benchmark::State& state) {
    if (!Open()) {
        state.SkipWithError("no device");
        return;
    }
    const int system = SceneSystem();
    GR_D3D_SetBlendMode(0);
    GR_D3D_SetInterpolation(true);
    int64_t particles = 0;
    for (auto _ : state) {
        Win32_PumpMessages();
        Start_Frame();
        GR_D3D_Clear(0xFF000000, 1.0f, 0, 1);
        ParticleSystem_Update(system);
        ParticleSystem_DrawIt(system);
        End_Frame(true);
        particles += ParticleSystem_ParticleCount(system);
    }
    state.SetItemsProcessed(particles);
    state.counters["live"] = ParticleSystem_ParticleCount(system);
    Particle_ResetAll();
}
BENCHMARK(ParticleFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
