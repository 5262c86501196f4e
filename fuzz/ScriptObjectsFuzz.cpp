// Random programs over the script-object runtime in a loaded game with the runtime on: the first
// byte chooses the conversions and comparisons of two random texts, or a sequence of Array
// operations checked against a vector with holes. A disagreement with the model traps.
#include <cstdint>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "support/ArrayModel.h"
#include "support/ScriptObjectWorld.h"

namespace {
DummyConsole g_quiet;

// Lives for the whole run and stays reachable: a world only a local pointer held was a leak to the
// leak checker, which stopped the run within a second.
tarn::test::ScriptObjectWorld* g_world = nullptr;

void LoadOnce() {
    static const bool loaded = [] {
        g_world = new tarn::test::ScriptObjectWorld();
        Error_State().catchMode = true;
        return g_world->Load();
    }();
    if (!loaded) __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    DebugConsole = ErrorConsole = OutputConsole = &g_quiet;
    LoadOnce();
    if (size == 0 || size > 4096) return 0;
    const std::string differs = bytes[0] & 1 ? tarn::test::ArrayModel_Check(bytes + 1, size - 1)
                                             : tarn::test::ConversionModel_Check(bytes + 1, size - 1);
    if (!differs.empty()) __builtin_trap();
    return 0;
}
