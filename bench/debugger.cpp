// The debugger link's reply encoding against memcpy of as many bytes: the instances command for
// 1,000 instances with 20 own variables each, 50-value windows of every container kind, and the
// state snapshot of a held game with 488 globals and 10,000 instances (every section asked for; the
// hold is outside code, so no call stack). Each figure is reply bytes per second; the anchor copies
// a block of the reply's size. The game-structure packet of a game with 10 MB of bytecode is set
// against memcpy of its code bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Debug/Debug_Packet.h"
#include "Files/Debug/Debug_ReadCommands.h"
#include "Files/Debug/Debug_Request.h"
#include "Files/Debug/Debug_Structure.h"
#include "Files/Debug/Debug_Value.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsPriority.h"
#include "Files/Support/Support_DsQueue.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Variable/Variable_Global.h"
#include "support/BytecodeAssembler.h"
#include "support/BytecodeWorld.h"
#include "support/EventGame.h"

namespace {
constexpr int kInstances = 1000;
constexpr int kOwnVariables = 20;
constexpr int kWindow = 50;

// Appends the word as four bytes in the machine's own order, so 6 becomes 06 00 00 00 on a
// little-endian machine.
void Put(std::vector<uint8_t>& bytes, uint32_t word) {
    const auto* at = reinterpret_cast<const uint8_t*>(&word);
    bytes.insert(bytes.end(), at, at + sizeof word);
}

// One reply built again and again, and the memcpy of as many bytes.
void Measure(benchmark::State& state, uint32_t command, const std::vector<uint8_t>& body) {
    // A single growable buffer serves all iterations, so memory gained by an early reply is there
    // for the later ones.
    Buffer_Standard reply(131072, kBufferGrow, 1);
    const DebugRequest request(body.data(), body.size());
    for (auto _ : state) {
        Debug_ReplyReadCommands(&reply, command, request);
        benchmark::DoNotOptimize(reply.Data());
    }
    // The position after the last reply is taken as the size of one reply. That holds as long as
    // the reply function starts at the front of the buffer each time instead of appending.
    state.SetBytesProcessed(int64_t(state.iterations()) * reply.Position());
    state.counters["reply_bytes"] = reply.Position();
}

void MeasureCopy(benchmark::State& state, int64_t bytes) {
    // Both blocks are written when the vectors are built, so the loop does not pay for first
    // touching their memory.
    std::vector<uint8_t> from(static_cast<size_t>(bytes), 7);
    std::vector<uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy as
        // having no effect.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

// Builds the game and the request that fits it. The body is the instance count followed by one id
// per instance, 1,001 words or 4,004 bytes.
struct InstancesScene {
    tarn::test::EventGame game;
    std::vector<uint8_t> body;
    InstancesScene() {
        // The game defines a single object, which is the index 0 that Spawn is given below, so
        // loading has to come first.
        game.Load(GameDataBuilder().Header({.name = "Bench"}).Objects({ObjectDef{.name = "oThing"}}).Build());
        Put(body, kInstances);
        for (int i = 0; i < kInstances; ++i) {
            CInstance* instance = game.World().Spawn(0);
            for (int v = 0; v < kOwnVariables; ++v)
                *instance->GetSlot(v) = MakeReal(v);
            Put(body, static_cast<uint32_t>(instance->id));
        }
    }
};

void BM_Instances(benchmark::State& state) {
    InstancesScene scene;
    Measure(state, kDebugInstances, scene.body);
}

void BM_InstancesAnchor(benchmark::State& state) {
    InstancesScene scene;
    Buffer_Standard reply(131072, kBufferGrow, 1);
    // The reply is built once, untimed, just to learn how many bytes the copy has to move.
    Debug_ReplyReadCommands(&reply, kDebugInstances, DebugRequest(scene.body.data(), scene.body.size()));
    MeasureCopy(state, reply.Position());
}

// One container of each kind with 50 values (a 50 x 1 grid); the request asks for all six.
std::vector<uint8_t> WindowsOfEveryKind() {
    const int list = DS_Lists().Add(MemNew<CDS_List>());
    const int map = DS_Maps().Add(MemNew<CDS_Map>());
    const int stack = DS_NewStack();
    const int queue = DS_Queues().Add(MemNew<CDS_Queue>());
    const int priority = DS_Priorities().Add(MemNew<CDS_Priority>());
    const int grid = DS_NewGrid(kWindow, 1);
    for (int i = 0; i < kWindow; ++i) {
        DS_Lists().Get(list)->Add(MakeReal(i));
        // The keys 0 to 49 differ, so the map really ends up with 50 entries like the other
        // containers.
        DS_Maps().Get(map)->Add(MakeReal(i), MakeReal(i));
        DS_Stacks().Get(stack)->Push(MakeReal(i));
        DS_Queues().Get(queue)->Enqueue(MakeReal(i));
        DS_Priorities().Get(priority)->Add(MakeReal(i), MakeReal(i));
        DS_Grids().Get(grid)->SetCell(i, 0, MakeReal(i));
    }
    std::vector<uint8_t> body;
    Put(body, 6);
    // Indexed by kind in the loop below, so the order here must follow the kind constants, which
    // have to run from zero without gaps. A new kind needs an entry here and a higher count in the
    // first word.
    const int indices[] = {list, map, stack, queue, priority, grid};
    for (uint32_t kind = kDebugList; kind <= kDebugGrid; ++kind) {
        Put(body, kind);
        Put(body, static_cast<uint32_t>(indices[kind]));
        // Three words per container make the body 4 + 6 * 12 = 76 bytes; the grid's last word goes
        // out as 0xFFFFFFFF.
        Put(body, static_cast<uint32_t>(kind == kDebugGrid ? -1 : 0));
    }
    return body;
}

void BM_Windows(benchmark::State& state) {
    // The game is set up before the containers are made and stays alive until the measurement is
    // over.
    tarn::test::EventGame game;
    Measure(state, kDebugDataStructures, WindowsOfEveryKind());
}

void BM_WindowsAnchor(benchmark::State& state) {
    tarn::test::EventGame game;
    const std::vector<uint8_t> body = WindowsOfEveryKind();
    Buffer_Standard reply(131072, kBufferGrow, 1);
    Debug_ReplyReadCommands(&reply, kDebugDataStructures, DebugRequest(body.data(), body.size()));
    MeasureCopy(state, reply.Position());
}
constexpr int kGlobals = 488;
constexpr int kStateInstances = 10000;
constexpr int32_t kEverySection = 0x7F;

// Holds a game in the state the snapshot needs and undoes the global parts of it afterwards. The
// hold flag and the global variables live outside the scene, so two scenes must not overlap.
struct StateScene {
    tarn::test::EventGame game;
    std::vector<uint8_t> body;
    StateScene() {
        game.Load(GameDataBuilder()
                      .Header({.name = "Bench"})
                      .Objects({ObjectDef{.name = "oThing"}})
                      .Build());
        // The object is created with exactly the number of slots that the loop fills, 0 to 487.
        TNObjectBase* globals = Variable_CreateGlobalObject(kGlobals);
        for (int g = 0; g < kGlobals; ++g)
            *globals->GetSlot(g) = MakeReal(g);
        for (int i = 0; i < kStateInstances; ++i)
            game.World().Spawn(0);
        Put(body, static_cast<uint32_t>(kEverySection));
        // Set last, when the instances and variables are in place.
        Run_State().heldByDebugger = true;
    }
    // Runs before the members are destroyed, so the hold is lifted and the global variables are
    // freed while the game still exists; the next benchmark starts without either.
    ~StateScene() {
        Run_State().heldByDebugger = false;
        Variable_FreeGlobalObject();
    }
};

void BM_State(benchmark::State& state) {
    StateScene scene;
    Measure(state, kDebugState, scene.body);
}

void BM_StateAnchor(benchmark::State& state) {
    StateScene scene;
    Buffer_Standard reply(131072, kBufferGrow, 1);
    Debug_ReplyReadCommands(&reply, kDebugState, DebugRequest(scene.body.data(), scene.body.size()));
    MeasureCopy(state, reply.Position());
}

// 1,000 code entries of 10,240 bytes each.
constexpr int kCodeEntries = 1000, kPairsPerEntry = 1279;

// The entries share one source text and differ in name alone. The size is counted from the
// assembled words, four bytes each, so it stays right if the text or the encoding changes.
struct StructureScene {
    tarn::test::BytecodeWorld world;
    int64_t codeBytes = 0;
    StructureScene() {
        std::string source;
        for (int i = 0; i < kPairsPerEntry; ++i)
            source += "push.i 1\npopz.i\n";
        source += "exit.i\n";
        tarn::test::BytecodeProgram program;
        for (int e = 0; e < kCodeEntries; ++e)
            codeBytes +=
                4 * static_cast<int64_t>(
                        program.Code(program.Add("gml_Script_s" + std::to_string(e), source)).words.size());
        GameDataBuilder builder;
        builder.Header({.name = "Bench"});
        // Loading comes after the last entry is added, so the game contains the whole program.
        world.Load(builder, program);
    }
};

void BM_GameStructure(benchmark::State& state) {
    StructureScene scene;
    // Starts at 16,777,216 bytes, above the roughly 10 MB of code, to keep growth of the buffer
    // out of the figure as far as the packet fits.
    Buffer_Standard reply(1 << 24, kBufferGrow, 1);
    for (auto _ : state) {
        Debug_SendGameStructure(nullptr, &reply);
        benchmark::DoNotOptimize(reply.Data());
    }
    // The rate counts code bytes, not packet bytes, so it compares directly with the anchor, which
    // copies just that many. The full packet size is reported separately.
    state.SetBytesProcessed(int64_t(state.iterations()) * scene.codeBytes);
    state.counters["packet_bytes"] = reply.Position();
}

void BM_GameStructureAnchor(benchmark::State& state) {
    // The scene is built merely for its byte count; the copy works on a plain block of that size.
    MeasureCopy(state, StructureScene().codeBytes);
}
} // namespace

// Each benchmark is registered next to its anchor with the same time unit, so the two lines can be
// compared directly.
BENCHMARK(BM_State)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StateAnchor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameStructure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStructureAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Instances)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstancesAnchor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Windows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowsAnchor)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
