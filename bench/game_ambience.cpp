// The ambience's frames on the real game.win. Drawn by the offscreen OpenGL device in a 1920 x 1080
// window: a night frame of room_level2 (29 lamp posts) beside the same frame without the night (goal:
// within 1.3 times); in modeloPrimeiroMundo1, frames with the view-sized night layer, with a layer as
// large as the room in its place, and without a night (goal: the view-sized layer's part of the frame
// at most half the room-sized one's); a frame of room_level1 in settled medium rain beside the same
// frame without weather (goal: within 1.25 times). On the device that draws no pixels (36,000 frames
// drawn by llvmpipe take far too long): the same after ten minutes of game time of rain, with the
// count of drops alive, which is the settled count. The CPU column is the whole process's (the
// device's raster threads included), which a loaded machine disturbs less than the wall time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "Game/ScreenAndAmbience/AmbienceControllers.h"
#include "Game/support/Play.h"
#include "Game/support/RoomSizedNight.h"
#include "Game/support/StartUp.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::Play;

enum class Night { ViewSized, RoomSized, None };

struct Scene {
    std::unique_ptr<Play> play;
    bool pixels = false;
    Night night = Night::ViewSized;
    int roomLayer = -1;
};
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BeforeTempoDraw(Inst tempo);

// The run the benchmark needs: with pixels in a 1920 x 1080 window, or without; a new one when the
// running one is the other kind.
Play& Ensure(bool pixels) {
    Scene& scene = TheScene();
    if (scene.play && scene.pixels == pixels) return *scene.play;
    scene.play.reset();
    scene.roomLayer = -1;
    scene.pixels = pixels;
    scene.play = std::make_unique<Play>(tarn::test::PlayOptions{
        .room = rm::room_level2,
        .pixels = pixels,
        .setUp = tarn::test::StartUpGlobals({.then =
                                                 [] {
                                                     global[cicloTemporal] = 1;
                                                     global[particulas] = 0;
                                                 }}),
        .logCalls = false,
        .watch = {"tsl_Object_oTempo_Draw_0"},
        .onWatchedRun = [](const std::string&, Inst tempo) { BeforeTempoDraw(tempo); }});
    if (pixels) {
        scene.play->As(Inst(), [] {
            tarn::test::CallNamed("window_set_size", {1920, 1080});
            fn::display_reset(0, false); // the back buffer takes the window's size
        });
        scene.play->Frames(2);
    }
    return *scene.play;
}

// Inside oTempo's Draw, before its code: the glows held at their middle size; the room-sized layer
// drawn in place of the game's own, or no night at all.
void BeforeTempoDraw(Inst tempo) {
    Scene& scene = TheScene();
    scene.play->As(tempo, [&] {
        for (const ObjectId posts : {obj::oPoste, obj::oPoste2})
            for (Inst post : With(posts))
                post[glowSize] = 1;
        global[cicloTemporal] = scene.night == Night::ViewSized ? 1 : 0;
        if (scene.night == Night::RoomSized) tarn::test::DrawRoomSizedNight(scene.roomLayer, tempo[alpha]);
    });
}

// The room entered (when another one runs), its view held at (x, y), the night at full darkness
// with its cycle stopped, the weather as asked.
void Enter(bool pixels, RoomId room, double viewX, double viewY, int weather) {
    Play& play = Ensure(pixels);
    if (play.Room() != room.index) play.Goto(room);
    play.As(Inst(), [&] {
        EnsureAmbienceControllers();
        global[view_object][0] = noone;
        global[view_xview][0] = viewX;
        global[view_yview][0] = viewY;
        global[particulas] = weather > 0 ? 1 : 0;
        global[clima] = weather;
        for (Inst tempo : With(obj::oTempo)) {
            tempo[alpha] = 0.8;
            tempo[b::alarm][0] = -1;
            tempo[b::alarm][1] = -1;
        }
        for (Inst clima : With(obj::oClima))
            clima[b::alarm][0] = -1;
        if (weather == 0) fn::effect_clear();
    });
    play.Frames(2);
}

void Frames(benchmark::State& state, Night night) {
    TheScene().night = night;
    for (auto _ : state)
        TheScene().play->Frames(1);
    TheScene().night = Night::ViewSized;
}

void BM_Level2NightFrame(benchmark::State& state) {
    Enter(true, rm::room_level2, 4000, 228, 0);
    Frames(state, Night::ViewSized);
}
BENCHMARK(BM_Level2NightFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Level2FrameWithoutNight(benchmark::State& state) {
    Enter(true, rm::room_level2, 4000, 228, 0);
    Frames(state, Night::None);
}
BENCHMARK(BM_Level2FrameWithoutNight)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Mundo1ViewSizedLayer(benchmark::State& state) {
    Enter(true, rm::modeloPrimeiroMundo1, 1500, 228, 0);
    Frames(state, Night::ViewSized);
}
BENCHMARK(BM_Mundo1ViewSizedLayer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Mundo1RoomSizedLayer(benchmark::State& state) {
    Enter(true, rm::modeloPrimeiroMundo1, 1500, 228, 0);
    Frames(state, Night::RoomSized);
}
BENCHMARK(BM_Mundo1RoomSizedLayer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Mundo1FrameWithoutNight(benchmark::State& state) {
    Enter(true, rm::modeloPrimeiroMundo1, 1500, 228, 0);
    Frames(state, Night::None);
}
BENCHMARK(BM_Mundo1FrameWithoutNight)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Drawn: the rain's drops settle within their life (307 frames in the 768-pixel level), so a frame
// after 400 frames of rain holds as many as one after ten minutes.
void BM_Level1FrameInSettledRainDrawn(benchmark::State& state) {
    Enter(true, rm::room_level1, 4000, 228, 1);
    TheScene().play->Frames(400);
    Frames(state, Night::None);
    state.counters["drops"] = TheScene().play->EffectParticles();
}
BENCHMARK(BM_Level1FrameInSettledRainDrawn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Level1FrameWithoutWeatherDrawn(benchmark::State& state) {
    Enter(true, rm::room_level1, 4000, 228, 0);
    Frames(state, Night::None);
    state.counters["drops"] = TheScene().play->EffectParticles();
}
BENCHMARK(BM_Level1FrameWithoutWeatherDrawn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Level1FrameAfterTenMinutesOfRain(benchmark::State& state) {
    static bool rained = false; // ten minutes of rain, once (the benchmark may be entered again)
    Enter(false, rm::room_level1, 4000, 228, 1);
    if (!rained) TheScene().play->Frames(36000);
    rained = true;
    Frames(state, Night::None);
    state.counters["drops"] = TheScene().play->EffectParticles();
}
BENCHMARK(BM_Level1FrameAfterTenMinutesOfRain)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Level1FrameWithoutWeather(benchmark::State& state) {
    Enter(false, rm::room_level1, 4000, 228, 0);
    Frames(state, Night::None);
    state.counters["drops"] = TheScene().play->EffectParticles();
}
BENCHMARK(BM_Level1FrameWithoutWeather)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
} // namespace

int main(int argc, char** argv) {
    // As the game's tests run: no display, no sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    int width = 0, height = 0;
    Ensure(true).Screenshot(width, height);
    benchmark::AddCustomContext("frame", std::to_string(width) + " x " + std::to_string(height));
    benchmark::RunSpecifiedBenchmarks();
    TheScene().play.reset();
    benchmark::Shutdown();
    return 0;
}
