// Feeds arbitrary bytes to the interpreter as a code block in a running game: the preparation must
// refuse it cleanly or accept it, and an accepted block must run (in the debug loop, then in the
// fast loop) without reading or writing outside what it owns. Errors are caught; runs stop after
// an instruction budget.
#include <cstdint>
#include <cstring>

#include "BytecodeFuzzGame.h"
#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/VM_Buffer.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Variable/Variable_Global.h"
#include "Platform/MemoryManager.h"

namespace {
DummyConsole g_quiet;
constexpr int kPollBudget = 4; // polls of 20,000 instructions each
int g_polls = 0;

tarn::test::BytecodeWorld& World() {
    static tarn::test::BytecodeWorld* world = [] {
        auto* made = new tarn::test::BytecodeWorld();
        static const tarn::test::BytecodeProgram program = tarn::fuzz::FuzzProgram();
        if (!tarn::fuzz::LoadFuzzGame(*made, program)) __builtin_trap();
        Error_State().catchMode = true;
        VMDebuggerServices& services = VM_DebuggerServices();
        services.gameRunning = [] { return true; };
        services.lastPollTime = [] { return int64_t{-1000000000}; };
        services.update = [] {
            if (++g_polls >= kPollBudget) VM_Stop(VMCurrentContext());
        };
        return made;
    }();
    return *world;
}

// Every variable of the object becomes unset again.
void Forget(TNObjectBase* object) {
    int index = 0;
    while (object->map)
        if (ScriptValue** cell = object->map->Next(index, nullptr)) {
            FreeValue(**cell);
            **cell = MakeKind(VALUE_UNSET);
        } else {
            break;
        }
    for (int32_t i = 0; object->slots && i < object->slotCapacity; ++i) {
        FreeValue(object->slots[i]);
        object->slots[i] = MakeKind(VALUE_UNSET);
    }
}

bool Run(VMCodeBuffer* buffer, bool debugLoop, CInstance* self) {
    g_polls = 0;
    VM_Settings().debuggerAttached = debugLoop;
    VMRunRequest request;
    request.buffer = buffer;
    request.name = "fuzz";
    request.self = self;
    request.other = self;
    request.debugLoop = debugLoop;
    ScriptValue result = MakeUndefined();
    VM_Run(request, &result);
    FreeValue(result);
    VM_Settings().debuggerAttached = false;
    return g_polls < kPollBudget;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    DebugConsole = ErrorConsole = OutputConsole = &g_quiet;
    tarn::test::BytecodeWorld& world = World();
    if (size > (1u << 20)) return 0;
    auto* code = static_cast<uint8_t*>(MemAllocOrDie(size + 4, __FILE__, __LINE__, false));
    std::memcpy(code, bytes, size);
    VMCodeBuffer* buffer = VMBuffer_Make(code, static_cast<uint32_t>(size));
    static const char* const kStrings[] = {"one", "two"};
    buffer->debugStrings = kStrings;
    buffer->debugStringCount = 2;
    CInstance* self = world.Room().active.Head();
    if (VMBuffer_Prepare(buffer) && Run(buffer, true, self)) Run(buffer, false, self);
    VMBuffer_Free(buffer);
    MemFree(code);
    Error_State().raised = false;
    // What one input stored does not pile up over the next ones.
    world.Room().active.ForEach([](CInstance* instance) { Forget(instance); });
    Forget(Variable_GlobalObject());
    return 0;
}
