// The start of tarn, and its memory on the world map. This program is tarn's start made in-process:
// it is built into tarn's own folder (its program folder, where the game's Ogg sounds lie),
// carries the game's data file linked in as tarn does, and runs WinMain's passes on the real
// clock, with a save folder of its own holding a game well under way (SaveOf200Keys.h) and the
// device SDL gives (under xvfb-run with SDL_VIDEODRIVER=x11, bench/game_xvfb.sh: the OpenGL device
// on the X display). Its one iteration times the process from its own start (the kernel's start
// time, in clock ticks) to the end of the first frame that drew room_intro, its present included.
// Then Enter, pressed every 20 frames as a player would, leads through the intro screens, the
// language menu and the title's Continue to room_map1; two seconds there, the memory is read from
// /proc/self/status: "rss_MiB" (VmRSS, resident) and "peak_MiB" (VmHWM, the most resident so far),
// beside "rss_intro_MiB" at the first frame; "frames_to_map" counts the frames the way took. One
// start per process: a second one would find the libraries and the device warm, so run the
// program once per figure.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Globals.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_StepServices.h"
#include "SaveOf200Keys.h"
#include "Win32/WinMain.h"
#include "support/ProcessEnvironment.h"
#include "support/ScriptedInput.h"
#include "support/TempFolder.h"

namespace {

constexpr int kPressEvery = 20;       // frames between two presses of Enter
constexpr int kMostFrames = 60 * 120; // two minutes at the rooms' speed; past them the map is not reached
constexpr int kFramesOnTheMap = 120;  // before the memory is read

// Seconds since the kernel started this process (its start time has the resolution of a tick).
double SecondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2)); // from the third field on
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field; // the 22nd: the start time in ticks since boot
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A "kB" line of /proc/self/status in MiB; -1 when it is missing.
double StatusMiB(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::strlen(key))) / 1024;
    return -1;
}

// The runner's room draw, and whether it has drawn a room since it was last asked.
struct RoomDraws {
    void (*draw)() = nullptr;
    bool drawn = false;
};
RoomDraws& Draws() {
    static RoomDraws draws;
    return draws;
}
void DrawAndNote() {
    Draws().draw();
    Draws().drawn = true;
}

// The frames until one has drawn room_intro; false when the game ended first.
bool RunToTheFirstIntroFrame(WinMainRun& run) {
    const int intro = Room_Find("room_intro");
    Draws() = {Step_Services().drawRoom, false};
    if (!Draws().draw) return false;
    Step_Services().drawRoom = DrawAndNote;
    while (run.Frame())
        if (std::exchange(Draws().drawn, false) && Run_CurrentRoomIndex() == intro) return true;
    return false;
}

// Enter every kPressEvery frames until room_map1 runs; the frames taken, or -1.
int PressOnToTheMap(WinMainRun& run, tarn::test::ScriptedInput& input) {
    const int map = Room_Find("room_map1");
    for (int frame = 1; frame <= kMostFrames; ++frame) {
        if (Run_CurrentRoomIndex() == map) return frame;
        if (frame % kPressEvery == 0) input.Key(frame, SDL_SCANCODE_RETURN, true);
        if (frame % kPressEvery == 1) input.Key(frame, SDL_SCANCODE_RETURN, false);
        input.Push(frame);
        if (!run.Frame()) return -1;
    }
    return -1;
}

void BM_TarnStartToTheFirstFrameThenTheMap(benchmark::State& state) {
    for (auto _ : state) {
        const tarn::test::TempFolder saves;
        saves.Write("Pulo/SaveGame.sav", SaveOf200Keys());
        const tarn::test::ScopedEnvironment dataHome("XDG_DATA_HOME", saves.Path().c_str());
        WinMainRun run({"tarn"});
        if (!run.Begin() || !RunToTheFirstIntroFrame(run)) {
            state.SkipWithError("room_intro was never drawn");
            break;
        }
        state.SetIterationTime(SecondsSinceProcessStart());
        state.counters["rss_intro_MiB"] = StatusMiB("VmRSS:");
        tarn::test::ScriptedInput input;
        input.Focus(1, true);
        const int frames = PressOnToTheMap(run, input);
        if (frames < 0) {
            state.SkipWithError("the world map was never reached");
            break;
        }
        for (int i = 0; i < kFramesOnTheMap && run.Frame(); ++i) {
        }
        state.counters["frames_to_map"] = frames;
        state.counters["rss_MiB"] = StatusMiB("VmRSS:");
        state.counters["peak_MiB"] = StatusMiB("VmHWM:");
        run.End();
    }
}
BENCHMARK(BM_TarnStartToTheFirstFrameThenTheMap)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    EngineGlobals_Construct(); // as tarn's own entry does, before anything else
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
