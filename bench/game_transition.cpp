// What a room change costs the game, on the real game.win: the hold's instance_deactivate_all (true)
// and the room change's instance_activate_all over a room of 2,000 instances (each applied by the
// sweep that follows it, as in a frame), beside a plain pass over 2,000 flags each way; and the
// overlay's whole Draw GUI event without a title, beside the one draw_rectangle it makes.
#include <vector>

#include "Files/Run/Run_Step.h"
#include "GamePlayBench.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace {
using namespace game;
using bench_game::Running;
using tarn::test::Play;

constexpr int kInstances = 2000;

// The overlay on its way from the title to the map, frozen half way: its fade no longer moves,
// so every event is the same event, never the room change.
Inst Overlay() {
    Play& play = *Running();
    Inst overlay = play.First(obj::oTransicao);
    if (overlay) return overlay;
    play.As(Inst(), [] { ChangeRoom(rm::room_map1); });
    overlay = play.First(obj::oTransicao);
    play.As(overlay, [&] {
        overlay[fadeAlpha] = 0.5;
        overlay[fadeSpeed] = 0;
    });
    return overlay;
}

void BM_DeactivateAndActivateAll2000(benchmark::State& state) {
    Play& play = *Running();
    play.As(Overlay(), [&] {
        for (auto _ : state) {
            fn::instance_deactivate_all(true);
            UpdateActiveLists();
            fn::instance_activate_all();
            UpdateActiveLists();
        }
    });
    state.counters["instances"] = static_cast<double>(play.Count(ObjectId{all}));
}
BENCHMARK(BM_DeactivateAndActivateAll2000);

void BM_FlagSweep2000(benchmark::State& state) {
    std::vector<char> active(kInstances + 1, 1);
    for (auto _ : state) {
        for (char& flag : active) flag = 0;
        benchmark::ClobberMemory();
        for (char& flag : active) flag = 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FlagSweep2000);

void BM_OverlayDrawGuiWithoutTitle(benchmark::State& state) {
    Play& play = *Running();
    const Inst overlay = Overlay();
    ScriptValue result = MakeUndefined();
    play.As(overlay, [&] {
        for (auto _ : state)
            compiled::tsl_Object_oTransicao_Draw_64(overlay.Raw(), overlay.Raw(), result, 0, nullptr);
    });
}
BENCHMARK(BM_OverlayDrawGuiWithoutTitle);

void BM_OneRectangleThroughTheFace(benchmark::State& state) {
    Play& play = *Running();
    play.As(Overlay(), [&] {
        for (auto _ : state) fn::draw_rectangle(0, 0, global[room_width], global[room_height] + 400, false);
    });
}
BENCHMARK(BM_OneRectangleThroughTheFace);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Main(argc, argv, {.room = rm::room_title, .logCalls = false}, [](Play& play) {
        for (int i = play.Count(ObjectId{all}); i < kInstances; ++i)
            play.Create(obj::oWall, 32.0 * (i % 30), 32.0 * (i / 30));
    });
}
