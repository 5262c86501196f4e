// The gamepads: one poll over four virtual controllers and two raw joysticks against a plain loop
// that reads the same SDL states into arrays; the button and axis builtins through CallBuiltin
// against reading the device directly; and the input update with recording on against off, beside
// one write of a frame's 3,034 bytes to the same file.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Gamepad.h"
#include "Files/IO/Gamepad_Class.h"
#include "Files/IO/Gamepad_Mapping.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Record.h"
#include "Files/IO/IO_State.h"
#include "Files/IO/Win32/GamepadM.h"
#include "Files/Runner/Runner_Game.h"
#include "Win32/CommandLine.h"

#include "MemoryManagerCount.h"

namespace {
constexpr int kControllers = 4, kRawJoysticks = 2;
// Both codes are doubles because the builtins take them as reals; BM_ReadTheDevice casts them back
// to int for the direct calls.
constexpr double kFace1 = 32769, kAxisLV = 32786;

// Describes a joystick that exists only inside SDL and attaches it. The struct starts zeroed, and
// SDL checks the version field before accepting it. The return value is the new device index, or
// -1 on failure.
int Attach(SDL_JoystickType type, int axes, int buttons, int hats) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.nhats = static_cast<Uint16>(hats);
    desc.vendor_id = 0x1234;
    desc.name = "Bench";
    return SDL_JoystickAttachVirtualEx(&desc);
}

// Four controllers in slots 0 to 3, two raw joysticks in slots 4 and 5.
class PadWorld {
public:
    // The order matters: builtins are registered, devices attached, and only then does the gamepad
    // code enumerate, so that it finds all six.
    PadWorld() {
        Runner_Game().header.optionBits = ~uint64_t{0};
        // A world is built anew whenever a benchmark function runs, so the builtin table is
        // emptied before the gamepad functions are registered again.
        Function_Free();
        Gamepad_InitFunctions();
        for (int i = 0; i < kControllers; ++i)
            Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        for (int i = 0; i < kRawJoysticks; ++i)
            Attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 4, 12, 1);
        Gamepad_CreateDirectInputPads();
        Gamepad_InitDirectInput();
        Gamepad_EnumerateDevices(true);
        // Handles for the plain loop. SDL counts opens per device, so each one taken here needs
        // its own close in the destructor.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            handles_.push_back(SDL_JoystickOpen(i));
        // One poll before any timing, because the two reading benchmarks don't poll and would
        // otherwise read devices that had not been updated.
        Gamepad_Poll();
    }
    // Undoes the constructor: the gamepad code shuts down first, then the extra handles close, and
    // the devices are detached last.
    ~PadWorld() {
        Gamepad_Shutdown();
        for (SDL_Joystick* j : handles_)
            SDL_JoystickClose(j);
        // Detaching index 0 moves the remaining devices down by one, so six devices go in six
        // passes with the same index.
        while (SDL_NumJoysticks() > 0)
            SDL_JoystickDetachVirtual(0);
        GamepadMapping_FreeAll();
        Function_Free();
    }
    const std::vector<SDL_Joystick*>& Handles() const { return handles_; }

private:
    std::vector<SDL_Joystick*> handles_;
};

// The caller reads start after its set-up, so the difference covers the loop. kAvgIterations
// divides it by the iteration count: 500 allocations over 1,000 iterations show as 0.5.
void ReportAllocations(benchmark::State& state, size_t start) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(g_allocations - start), benchmark::Counter::kAvgIterations);
}

void BM_GamepadPoll(benchmark::State& state) {
    const PadWorld world;
    const size_t start = g_allocations;
    for (auto _ : state)
        Gamepad_Poll();
    ReportAllocations(state, start);
}

void BM_PlainPoll(benchmark::State& state) {
    const PadWorld world;
    // The arrays have room for the attached devices, which have at most 15 buttons, 6 axes and 1
    // hat. The second condition in each loop below keeps a larger device from writing past the
    // end.
    float buttons[16], axes[8];
    int hats[4];
    const size_t start = g_allocations;
    for (auto _ : state) {
        // One update refreshes the state of all open joysticks; the getters below then read what
        // SDL has stored.
        SDL_JoystickUpdate();
        for (SDL_Joystick* j : world.Handles()) {
            const int nb = SDL_JoystickNumButtons(j), na = SDL_JoystickNumAxes(j),
                      nh = SDL_JoystickNumHats(j);
            for (int b = 0; b < nb && b < 16; ++b)
                buttons[b] = SDL_JoystickGetButton(j, b);
            // Scales the signed 16-bit value: -32768 gives -1 and 32767 gives just under 1.
            for (int a = 0; a < na && a < 8; ++a)
                axes[a] = SDL_JoystickGetAxis(j, a) / 32768.0f;
            for (int h = 0; h < nh && h < 4; ++h)
                hats[h] = SDL_JoystickGetHat(j, h);
            // Nothing reads the arrays afterwards, so without these lines the compiler could drop
            // the stores being measured.
            benchmark::DoNotOptimize(buttons);
            benchmark::DoNotOptimize(axes);
            benchmark::DoNotOptimize(hats);
        }
    }
    ReportAllocations(state, start);
}

void BM_ReadThroughBuiltins(benchmark::State& state) {
    const PadWorld world;
    // The ids are looked up once before the loop, so the search by name is not part of the
    // measured cost.
    int check = -1, axis = -1;
    Function_Find("gamepad_button_check", &check);
    Function_Find("gamepad_axis_value", &axis);
    ScriptValue device = MakeReal(0), face = MakeReal(kFace1), vertical = MakeReal(kAxisLV),
                result = MakeUndefined();
    // Builtins take an array of pointers to values. Both calls share the device argument and
    // differ in the second one.
    ScriptValue* buttonArgs[] = {&device, &face};
    ScriptValue* axisArgs[] = {&device, &vertical};
    const size_t start = g_allocations;
    for (auto _ : state) {
        CallBuiltin(nullptr, nullptr, result, 2, check, buttonArgs);
        benchmark::DoNotOptimize(result.real);
        CallBuiltin(nullptr, nullptr, result, 2, axis, axisArgs);
        benchmark::DoNotOptimize(result.real);
    }
    ReportAllocations(state, start);
}

void BM_ReadTheDevice(benchmark::State& state) {
    const PadWorld world;
    const GamepadDevice* pad = Gamepad_Get(0);
    // Hides where the pointer came from, so the compiler can't reason about the device behind it.
    benchmark::DoNotOptimize(pad);
    for (auto _ : state) {
        // The translation from script code to device code stays inside the loop, since a builtin
        // given the same number has that work to do as well.
        benchmark::DoNotOptimize(pad->ButtonDown(Gamepad_ButtonCode(0, static_cast<int>(kFace1))));
        benchmark::DoNotOptimize(pad->AxisValue(Gamepad_AxisCode(0, static_cast<int>(kAxisLV))));
    }
}

const char* const kRecordFile = "/tmp/tarn_bench_input.rec";

// Argument 0 runs with recording off and 1 with it on. Input state and services are reset first,
// so that the second run starts from the same point as the first.
void BM_InputUpdate(benchmark::State& state) {
    const bool recording = state.range(0) != 0;
    IO_InputState() = IOState{};
    IO_Services() = IOServices{};
    IO_Services().recordFrame = IO_RecordFrame;
    // The options must be set before IO_OpenRecordFile, which takes no arguments of its own.
    CommandLine().record = recording;
    CommandLine().inputFile = kRecordFile;
    IO_OpenRecordFile();
    const size_t start = g_allocations;
    for (auto _ : state)
        IO_Update();
    ReportAllocations(state, start);
    // The file is closed while the options and services are still in place; both are then put back
    // to their defaults for the benchmarks that follow.
    IO_CloseRecordFile();
    CommandLine() = CommandLineOptions{};
    IO_Services() = IOServices{};
    std::remove(kRecordFile);
}

void BM_WriteOneFrame(benchmark::State& state) {
    std::FILE* file = std::fopen(kRecordFile, "w+b");
    // Without a stdio buffer a frame goes to the system at once instead of collecting in memory.
    // setvbuf has to come before any other operation on the stream.
    std::setvbuf(file, nullptr, _IONBF, 0);
    unsigned char frame[kRecordFrameSize] = {};
    for (auto _ : state) {
        std::fwrite(frame, 1, sizeof frame, file);
        std::fflush(file);
    }
    std::fclose(file);
    std::remove(kRecordFile);
}

BENCHMARK(BM_GamepadPoll);
BENCHMARK(BM_PlainPoll);
BENCHMARK(BM_ReadThroughBuiltins);
BENCHMARK(BM_ReadTheDevice);
BENCHMARK(BM_InputUpdate)->Arg(0)->Arg(1);
BENCHMARK(BM_WriteOneFrame);
} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a value already in the environment, so another driver can be chosen from
    // outside. It must be set before SDL starts its video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
