#include "Files/Debug/Debug_Evaluate.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/VM_Buffer.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Types.h"
#include "Files/Debug/Debug_Request.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Support/Support_LittleEndian.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr char kUnable[] = "Unable to evaluate";
constexpr uint32_t kVariableIdBits = 0x0FFFFFFF;
constexpr uint32_t kConstantWord = 0xC0070000;
constexpr int32_t kWatchStackBytes = 16384; // a watch's own stack
// A watch runs at most this many polls of the interpreter's debug loop (20,000 instructions each):
// one that loops for ever is stopped and cannot be evaluated.
constexpr int kWatchPolls = 50;

int g_watchPolls = 0;
bool g_watchStopped = false;

// For the life of a watch's run, the debug loop's poll counts the budget instead of serving the link.
class WatchBudget {
public:
    WatchBudget() : saved_(VM_DebuggerServices()), attached_(VM_Settings().debuggerAttached) {
        g_watchPolls = 0;
        g_watchStopped = false;
        VMDebuggerServices& services = VM_DebuggerServices();
        services.gameRunning = [] { return true; };
        services.lastPollTime = [] { return INT64_MIN / 2; };
        services.update = [] {
            if (++g_watchPolls < kWatchPolls) return;
            g_watchStopped = true;
            VM_Stop(VMCurrentContext());
        };
        VM_Settings().debuggerAttached = true;
    }
    ~WatchBudget() {
        VM_DebuggerServices() = saved_;
        VM_Settings().debuggerAttached = attached_;
    }
    WatchBudget(const WatchBudget&) = delete;
    WatchBudget& operator=(const WatchBudget&) = delete;

private:
    VMDebuggerServices saved_;
    bool attached_;
};

struct Patch {
    int64_t at; // the code word
    uint32_t word;
    bool replaceAll;
};

// The watch as read: the code, its patches and its texts. ok is false when a reference cannot be
// resolved or a patch falls outside the code.
struct Watch {
    std::vector<uint8_t> code;
    std::vector<Patch> patches;
    std::vector<std::string> strings;
    bool ok = true;
};

void AddPatch(Watch& watch, int64_t at, uint32_t word, bool replaceAll) {
    if (at < 0 || at % 4 != 0 || at + 4 > static_cast<int64_t>(watch.code.size())) watch.ok = false;
    watch.patches.push_back({at, word, replaceAll});
}

void ReadWatch(DebugRequest& in, Watch& watch) {
    in.String(); // the watch's name: the debugger's own
    const uint32_t n = in.U32();
    if (const uint8_t* bytes = in.Bytes(n)) watch.code.assign(bytes, bytes + n);
    const uint32_t variables = in.U32();
    for (uint32_t v = 0; v < variables && in.Ok(); ++v) {
        const std::string name(in.String());
        const uint32_t uses = in.U32();
        if (!in.Fits(uses, 8)) return;
        for (uint32_t u = 0; u < uses; ++u) {
            const auto scope = static_cast<int>(in.U32());
            const int64_t offset = in.U32();
            const int id = Variable_FindByType(name.c_str(), scope);
            if (id < 0) watch.ok = false;
            AddPatch(watch, offset + 4, static_cast<uint32_t>(id) & kVariableIdBits, false);
        }
    }
    const uint32_t functions = in.U32();
    for (uint32_t f = 0; f < functions && in.Ok(); ++f) {
        const std::string name(in.String());
        const uint32_t uses = in.U32();
        if (!in.Fits(uses, 4)) return;
        int id = -1;
        if (!Function_Find(name.c_str(), &id)) watch.ok = false;
        for (uint32_t u = 0; u < uses; ++u)
            AddPatch(watch, int64_t{in.U32()} + 4, static_cast<uint32_t>(id), true);
    }
    const uint32_t strings = in.U32();
    if (!in.Fits(strings, 4)) return;
    for (uint32_t s = 0; s < strings; ++s)
        watch.strings.emplace_back(in.String());
    const uint32_t constants = in.U32();
    if (!in.Fits(constants, 4)) return;
    for (uint32_t k = 0; k < constants; ++k)
        AddPatch(watch, int64_t{in.U32()} - 4, kConstantWord, true);
}

// Self and other of a watch outside code: made at the first such watch, freed with the link.
MemPtr<CInstance>& Spare() {
    static MemPtr<CInstance> spare;
    return spare;
}
CInstance* SpareInstance() {
    if (!Spare()) Spare() = MakeMem<CInstance>(0.0f, 0.0f, -1, -1, false);
    return Spare().get();
}

// Patches, verifies and runs the watch in the interpreter's current frame (or on the spare
// instance with new locals, outside code); false when any of it failed.
bool Run(Watch& watch, ScriptValue& result) {
    if (!watch.ok || watch.code.empty()) return false;
    for (const Patch& patch : watch.patches) {
        uint8_t* at = watch.code.data() + patch.at;
        const uint32_t old = LittleEndian_Load<uint32_t>(at);
        LittleEndian_Store(at, patch.replaceAll ? patch.word : (old & ~kVariableIdBits) | patch.word);
    }
    std::vector<const char*> texts;
    for (const std::string& text : watch.strings)
        texts.push_back(text.c_str());
    VMCodeBuffer* buffer = VMBuffer_Make(watch.code.data(), static_cast<uint32_t>(watch.code.size()));
    buffer->debugStrings = texts.data();
    buffer->debugStringCount = static_cast<int32_t>(texts.size());
    bool done = false;
    if (VMBuffer_Prepare(buffer)) {
        RuntimeErrorState& errors = Error_State();
        const bool catching = errors.catchMode;
        const bool raised = errors.raised;
        errors.catchMode = true;
        errors.raised = false;
        const VMExecContext* frame = VMCurrentContext();
        VMRunRequest request;
        request.buffer = buffer;
        request.name = "watch";
        request.self = frame ? frame->self : SpareInstance();
        request.other = frame ? frame->other : SpareInstance();
        request.locals = frame ? frame->locals : nullptr;
        request.debugLoop = true;
        request.stackBytes = kWatchStackBytes;
        {
            const WatchBudget budget;
            VM_Run(request, &result);
        }
        done = !errors.raised && !g_watchStopped;
        errors.catchMode = catching;
        errors.raised = raised;
    }
    VMBuffer_Free(buffer);
    return done;
}
} // namespace

void Debug_FreeSpareInstance() {
    Spare().reset();
}

void Debug_EvaluateWatch(DebugRequest& in, bool run, ScriptValue& out) {
    Watch watch;
    ReadWatch(in, watch);
    if (!run || !in.Ok()) return;
    ScriptValue result = MakeUndefined();
    if (!Run(watch, result)) {
        FreeValue(result);
        result = MakeString(kUnable);
    }
    out = result;
}

bool Debug_EvaluateCondition(const uint8_t* block, int32_t length, double* out) {
    DebugRequest in(block, length > 0 ? static_cast<size_t>(length) : 0);
    Watch watch;
    ReadWatch(in, watch);
    ScriptValue result = MakeUndefined();
    const bool done = in.Ok() && Run(watch, result);
    if (done) *out = ValueToReal(result);
    FreeValue(result);
    return done;
}
