// The room draw of the game's own rooms as its data file has them: room_map1 (the world map) and
// the level with the most tiles and instances, each started as the runner starts a room (the game's
// code stands in as functions that do nothing, so nothing moves), then drawn every frame by the
// whole room draw (views, backgrounds, tiles and instances by depth) into the 960x540 window and
// presented. Each case reports the room's tiles and instances. bench/love_rooms/ draws the same
// rooms in LOVE from a dump of their draw lists and the same texture pages, which
// `bench_game_rooms --dump=FOLDER` writes (GameRoomDump.h); bench/game_rooms_compare.sh writes the
// dump and runs both under xvfb-run.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_RoomState.h"
#include "Files/Run/Run_Start.h"
#include "Files/Runner/Runner_Game.h"
#include "FullestLevel.h"
#include "GameAssets.h"
#include "GameCodeIndex.h"
#include "GameRoomDump.h"
#include "WindowFrames.h"
#include "support/LoadedGame.h"

namespace {

constexpr int kWidth = 960, kHeight = 540;

void NoCode(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}
#define TARN_BENCH_ENTRY(index, name) {#name, NoCode},
const CompiledFunctionEntry kGameCode[] = {TARN_GAME_CODE(TARN_BENCH_ENTRY)};
#undef TARN_BENCH_ENTRY

std::vector<uint8_t> GameFile() {
    std::ifstream in(TARN_GAME_DATA, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game loaded and prepared as the runner prepares it, its pages on the window's device.
class Game {
public:
    Game() : game_(GameFile()) {
        // Pages made on the window's device, their image bytes kept for the dump.
        game_.Services().createTexture = [](uint8_t* image, uint32_t bound, int) {
            Pages().push_back({image, bound});
            return GR_Texture_CreateFromPage(image, bound);
        };
        RunnerGame& runner = game_.Game();
        runner.link.functions = kGameCode;
        runner.link.functionCount = runner.codeCount = TARN_GAME_CODE_COUNT;
        loaded_ = game_.BothPasses() && Resources_PrepareAll();
        if (!loaded_) return;
        Object_BuildEventLists();
        Run_RoomState().kept.resize(static_cast<size_t>(Room_Count()));
    }
    bool Loaded() const { return loaded_; }

    // Starts the room: its instances made from the records, their create events, its views.
    CRoom* Start(int room) {
        Run_RoomStart(room, false);
        return Run_CurrentRoom();
    }

    static std::vector<DumpedPage>& Pages() {
        static std::vector<DumpedPage> pages;
        return pages;
    }

private:
    LoadedGame game_;
    bool loaded_ = false;
};

Game& TheGame() {
    static Game game;
    return game;
}

// pick() names the room once the game is loaded.
void RoomDraw(benchmark::State& state, int (*pick)()) {
    if (!Window_Open("rooms", kWidth, kHeight)) return state.SkipWithError("no device");
    Game& game = TheGame();
    const int room = game.Loaded() ? pick() : -1;
    if (room < 0) return state.SkipWithError("the game did not load");
    const CRoom* running = game.Start(room);
    if (!running) return state.SkipWithError("the room did not start");
    int drawCalls = 0;
    if (!Window_Frames(state, [&](int) {
            const int before = GR_Batch_State().drawCalls;
            DrawRoom();
            GraphicsFlush();
            drawCalls = GR_Batch_State().drawCalls - before;
        }))
        return;
    state.counters["draw calls"] = drawCalls;
    state.SetLabel(Room_GetName(room));
    state.counters["tiles"] = running->TileCount();
    state.counters["instances"] = running->active.Count();
}

void WorldMap(benchmark::State& state) {
    RoomDraw(state, [] { return Room_Find("room_map1"); });
}
void FullestLevel(benchmark::State& state) {
    RoomDraw(state, FullestLevelRoom);
}

// The dump: the pages, then each room started and drawn once (its views placed) and its draw list.
bool Dump(const std::string& folder) {
    if (!Window_Open("rooms", kWidth, kHeight) || !TheGame().Loaded()) return false;
    if (!GameRoomDump_Pages(folder, Game::Pages())) return false;
    const std::pair<const char*, int> rooms[] = {{"WorldMap", Room_Find("room_map1")},
                                                 {"FullestLevel", FullestLevelRoom()}};
    for (const auto& [name, index] : rooms) {
        CRoom* room = index >= 0 ? TheGame().Start(index) : nullptr;
        if (!room) return false;
        Start_Frame();
        DrawRoom();
        End_Frame(true);
        if (!GameRoomDump_Room(folder, name, *room)) return false;
    }
    return true;
}

} // namespace

BENCHMARK(WorldMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullestLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--dump=", 7) == 0) return Dump(argv[i] + 7) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
