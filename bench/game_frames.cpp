// Whole frames of the game's densest rooms, room_map1 and the fullest level (FullestLevel.h), on
// the real game.win through the real game code: each room started on a save well under way, run
// ten frames, then one frame an iteration as the runner's loop runs it (the game step with every
// event, the room draw through the views, the GUI layer, the present), beside the same frames with
// every compiled function of the game doing nothing (the room then stands as its records made it,
// as in bench_game_rooms). The device is the runner's OpenGL one: under xvfb-run with
// SDL_VIDEODRIVER=x11 (bench/game_xvfb.sh) on the X display, else on SDL's offscreen driver.
// "budget" is the frame's share of the room's frame budget (1 / room_speed seconds), "speed" the
// room's speed.
#include <chrono>
#include <optional>

#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Instances.h"
#include "FullestLevel.h"
#include "GamePlayBench.h"
#include "SaveOf200Keys.h"

namespace {
using namespace game;
using tarn::test::Play;

// Found once in a short run of the game (no pixels, so no page uploads).
RoomId TheFullestLevel() {
    static const RoomId room = [] {
        const Play probe({.logCalls = false});
        return RoomId{FullestLevelRoom()};
    }();
    return room;
}

RoomId TheMap() {
    return rm::room_map1;
}

void WholeFrames(benchmark::State& state, RoomId (*pick)(), bool idle) {
    const RoomId room = pick();
    if (room.index < 0) return state.SkipWithError("the game has no level");
    std::optional<bench_game::LinkedThrough> linked;
    if (idle) linked.emplace(bench_game::IdleEverything);
    Play play({.room = room,
               .saveFile = SaveOf200Keys(),
               .pixels = true,
               .setUp = tarn::test::StartUpGlobals({.musicPlaying = false}),
               .logCalls = false});
    play.Frames(10);
    const CRoom* running = Run_CurrentRoom();
    if (!running || play.Room() != room.index) return state.SkipWithError("the room did not start");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        play.Frames(1);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double speed = running->speed;
    state.SetLabel(Room_GetName(room.index));
    state.counters["speed"] = speed;
    state.counters["budget"] = spent.count() * speed / static_cast<double>(state.iterations());
    state.counters["instances"] = running->active.Count();
}

// Each room with the game code and with every game function doing nothing.
struct FrameCase {
    const char* name;
    RoomId (*pick)();
    bool idle;
};
constexpr FrameCase kCases[] = {
    {"WholeFrames/WorldMapWithTheGameCode", TheMap, false},
    {"WholeFrames/WorldMapWithEveryGameFunctionDoingNothing", TheMap, true},
    {"WholeFrames/FullestLevelWithTheGameCode", TheFullestLevel, false},
    {"WholeFrames/FullestLevelWithEveryGameFunctionDoingNothing", TheFullestLevel, true},
};

} // namespace

int main(int argc, char** argv) {
    for (const FrameCase& c : kCases)
        benchmark::RegisterBenchmark(c.name, WholeFrames, c.pick, c.idle)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(3);
    return bench_game::Run(argc, argv);
}
