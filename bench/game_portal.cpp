// The steps of the level-end portal that open the save file, beside an ordinary step of room_level0,
// on the real game.win with a 200-key "SaveGame.sav": the first touch (two brackets in room_level0,
// the second writing five keys; three in room_level1, which also reads "Level2") and the step of its
// alarm 1, the level clear (up to four brackets, three of them writing). Each should take at most a
// tenth of a 60 Hz frame (1.7 ms). The music is off, so the touch fades nothing and plays no jingle;
// the portal's alarms are disarmed between iterations, so that nothing but the step measured runs.
#include <benchmark/benchmark.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "GamePlayBench.h"
#include "SaveOf200Keys.h"

namespace {
using namespace game;
using bench_game::Running;
using tarn::test::Number;
using tarn::test::Play;

// The room's portal, waiting again with its alarms disarmed (the room entered first when it is not).
Inst WaitingPortal(Play& play, RoomId room) {
    if (play.Room() != room.index) {
        play.Goto(room);
        tarn::test::ClearLevelForThePlayer(play);
    }
    const Inst portal = play.First(obj::oPortal);
    portal[finalizou] = 1;
    portal[image_speed] = 0;
    portal[image_index] = 0;
    portal[b::alarm][0] = -1;
    portal[b::alarm][1] = -1;
    return portal;
}

void TheFirstTouch(benchmark::State& state, RoomId room) {
    Inst portal;
    bench_game::TimedSteps(state, [&](Play& play) {
        portal = WaitingPortal(play, room);
        tarn::test::PutPlayer(play, Number(portal[x]), Number(portal[y]));
    });
    if (portal[finalizou] != 0) state.SkipWithError("the portal was not touched");
}

void BM_ThePortalsFirstTouch_Level0(benchmark::State& state) {
    TheFirstTouch(state, rm::room_level0);
}
BENCHMARK(BM_ThePortalsFirstTouch_Level0)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_ThePortalsFirstTouch_Level1(benchmark::State& state) {
    TheFirstTouch(state, rm::room_level1);
}
BENCHMARK(BM_ThePortalsFirstTouch_Level1)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The player away from the portal, its alarm 1 due in the next step.
void BM_ThePortalsLevelClear(benchmark::State& state) {
    bench_game::TimedSteps(state, [](Play& play) {
        WaitingPortal(play, rm::room_level0)[b::alarm][1] = 1;
        tarn::test::PutPlayer(play, 112, 448);
        play.As(Inst(), [] { global[checkpoint] = 100123; });
    });
    if (global[checkpoint] != -4) state.SkipWithError("the level was not cleared");
}
BENCHMARK(BM_ThePortalsLevelClear)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_AnOrdinaryStep(benchmark::State& state) {
    bench_game::TimedSteps(state, [](Play& play) {
        WaitingPortal(play, rm::room_level0);
        tarn::test::PutPlayer(play, 112, 448);
    });
}
BENCHMARK(BM_AnOrdinaryStep)->Unit(benchmark::kMicrosecond)->MinTime(2);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Main(argc, argv, Level0Of200Keys(), tarn::test::ClearLevelForThePlayer);
}
