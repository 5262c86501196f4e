// One input step (the input update, the keyboard events and the mouse events) with 0, 8, 64 and
// 248 keys held, in a room of 100 instances whose object has an empty keyboard handler for every
// key from 8 to 255 and 100 instances, under a still mouse, whose object has an empty no-button
// mouse handler; against a plain loop that copies the same arrays and calls the same empty
// functions directly over a std::vector for each held key. Each reports time per delivered event
// and the memory-manager allocations per step.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/IO/IO_Events.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Names.h"

#include "MemoryManagerCount.h"

namespace {
constexpr int kInstancesPerObject = 100;
constexpr int kFirstKey = 8;
constexpr int kKeyObject = 0, kMouseObject = 1;

void KeyHandler(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}
void MouseHandler(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}

const CompiledFunctionEntry kFunctions[] = {
    {"tsl_Object_oKeys_Keyboard", KeyHandler},
    {"tsl_Object_oMouse_Mouse_3", MouseHandler},
};

// The two objects with their handlers and instances, a current room, the mouse over the mouse
// instances, and `held` keys down from code 8 on.
class InputWorld {
public:
    explicit InputWorld(int held) {
        GameLinkRecord& link = Runner_Game().link;
        link.functions = kFunctions;
        link.functionCount = static_cast<int32_t>(std::size(kFunctions));
        Variable_InitNameTables(0, 0);
        const int sprite = Sprite_New();
        CSprite* box = Sprite_Get(sprite);
        box->bboxRight = box->bboxBottom = 31;
        box->width = box->height = 32;
        box->frameCount = 1;
        MemPtr<CObject> keys = MakeMem<CObject>();
        for (int k = kFirstKey; k < kKeyCount; ++k)
            keys->MakeEvent(kEventKeyboard, k).code = MakeMem<CCode>(0, 0);
        Object_Insert(kKeyObject, std::move(keys));
        MemPtr<CObject> mouse = MakeMem<CObject>();
        mouse->spriteIndex = sprite;
        mouse->MakeEvent(kEventMouse, kMouseNoButton).code = MakeMem<CCode>(1, 0);
        Object_Insert(kMouseObject, std::move(mouse));
        Object_BuildEventLists();
        SetCurrentRoom(&room_);
        for (int i = 0; i < 2 * kInstancesPerObject; ++i) {
            const int object = i < kInstancesPerObject ? kKeyObject : kMouseObject;
            CInstance* instance = MemNew<CInstance>(0.0f, 0.0f, kInstanceIdBase + i, object, true);
            room_.active.AddByDepth(instance);
            (object == kKeyObject ? keyInstances_ : mouseInstances_).push_back(instance);
        }
        IO_InputState() = IOState{};
        IO_Update(); // the one-shot reseed
        IO_OnMouseMove(5, 5);
        for (int k = kFirstKey; k < kFirstKey + held; ++k) {
            int key = k;
            IO_OnKeyDown(key, 0, false);
        }
        IO_Update();
    }
    ~InputWorld() {
        for (CInstance* instance : keyInstances_)
            room_.active.Remove(instance, InstanceList::kDelete);
        for (CInstance* instance : mouseInstances_)
            room_.active.Remove(instance, InstanceList::kDelete);
        Object_Reset();
        Object_BuildEventLists();
        Sprite_Reset();
        SetCurrentRoom(nullptr);
        Variable_FreeNameTables();
        Runner_Game().link = GameLinkRecord{};
        IO_InputState() = IOState{};
    }

    const std::vector<CInstance*>& KeyInstances() const { return keyInstances_; }
    const std::vector<CInstance*>& MouseInstances() const { return mouseInstances_; }

private:
    CRoom room_;
    std::vector<CInstance*> keyInstances_;
    std::vector<CInstance*> mouseInstances_;
};

void Report(benchmark::State& state, int held, size_t allocationsAtStart) {
    const int64_t events = int64_t{held + 1} * kInstancesPerObject;
    state.SetItemsProcessed(state.iterations() * events);
    state.counters["ns/event"] =
        benchmark::Counter(static_cast<double>(state.iterations() * events),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(g_allocations - allocationsAtStart), benchmark::Counter::kAvgIterations);
}

void BM_InputStep(benchmark::State& state) {
    const int held = static_cast<int>(state.range(0));
    const InputWorld world(held);
    const size_t start = g_allocations;
    for (auto _ : state) {
        IO_Update();
        IO_DispatchKeyboardEvents();
        HandleMouse();
    }
    Report(state, held, start);
}

// The same arrays copied as the update copies them, and the handlers called directly.
void BM_PlainLoop(benchmark::State& state) {
    const int held = static_cast<int>(state.range(0));
    const InputWorld world(held);
    IOState& s = IO_InputState();
    TCodeFunction key = kFunctions[0].function, mouse = kFunctions[1].function;
    benchmark::DoNotOptimize(key);
    benchmark::DoNotOptimize(mouse);
    std::vector<int> heldKeys;
    ScriptValue result = MakeUndefined();
    const size_t start = g_allocations;
    for (auto _ : state) {
        std::memcpy(s.keys.text, s.pendingKeys.text, sizeof s.keys.text);
        std::memcpy(s.keys.held, s.pendingKeys.held, sizeof s.keys.held);
        std::memcpy(s.keys.pressed, s.pendingKeys.pressed, sizeof s.keys.pressed);
        std::memcpy(s.keys.released, s.pendingKeys.released, sizeof s.keys.released);
        s.mouse[0] = s.pendingMouse;
        heldKeys.clear();
        for (int k = kFirstKey; k < kKeyCount; ++k)
            if (s.keys.held[k]) heldKeys.push_back(k);
        for (const int k : heldKeys) {
            benchmark::DoNotOptimize(k);
            for (CInstance* instance : world.KeyInstances())
                key(instance, instance, result, 0, nullptr);
        }
        for (CInstance* instance : world.MouseInstances())
            mouse(instance, instance, result, 0, nullptr);
        benchmark::ClobberMemory();
    }
    Report(state, held, start);
}

BENCHMARK(BM_InputStep)->Arg(0)->Arg(8)->Arg(64)->Arg(248);
BENCHMARK(BM_PlainLoop)->Arg(0)->Arg(8)->Arg(64)->Arg(248);
} // namespace

BENCHMARK_MAIN();
