// Feeds arbitrary bytes to both chunk walks. The container header is made to match the input's
// length so that the walks get past it and into the chunks; a refused file must be refused
// cleanly, never crash, hang or read outside the input.
#include <cstdint>
#include <cstring>
#include <vector>

#include "DataFileInput.h"
#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
DummyConsole g_quiet;

void NoBuiltin(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {}

// The builtin that the bytecode seeds call, registered once.
void RegisterBuiltins() {
    static const bool registered = Function_Add("show_message", NoBuiltin, 1, false) > 0;
    (void)registered;
}

// A name that cannot be linked is shown and ends the load instead of the process.
void KeepErrorsInProcess() {
    Error_State() = RuntimeErrorState{};
    Error_State().returnToCallerGame = true;
    Error_State().headless = true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    DebugConsole = ErrorConsole = OutputConsole = &g_quiet;
    RunnerServices& services = Runner_Game().services;
    services.exitProcess = [](int) {};
    services.createTexture = tarn::fuzz::TouchPage;
    services.shaders = [](const GameChunk& chunk) { Shader_LoadAll(chunk); }; // read, not compiled: no device
    RegisterBuiltins();
    KeepErrorsInProcess();
    std::vector<uint8_t> data = tarn::fuzz::DataFileInput(bytes, size);
    // The walks write into the data (texture fix-up), so each gets the same fresh copy.
    ChunkFirstPass(data.data(), data.size());
    std::vector<uint8_t> full(data);
    ChunkFullPass(full.data(), full.size());
    Extension_Prepare();
    RunnerFreeGame();
    Extension_Free();
    Variable_FreeGlobalObject();
    Variable_FreeNameTables();
    Error_SetLastText(nullptr);
    return 0;
}
