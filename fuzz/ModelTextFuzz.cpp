// Feeds arbitrary bytes to the 3D model reader as a model's text, then writes the model back in both
// forms: every read must stay inside the input and every command count must match the lines read.
#include <cstdint>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Graphics_API/Model3D.h"

namespace {
DummyConsole g_quiet;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    DebugConsole = ErrorConsole = OutputConsole = &g_quiet;
    const int model = Model3D_Create();
    Model3D_ReadText(model, reinterpret_cast<const char*>(bytes), size);
    const std::string file = Model3D_Text(model, false);
    const std::string buffer = Model3D_Text(model, true);
    // What was read reads back the same.
    const int commands = Model3D_CommandCount(model);
    Model3D_ReadText(model, file.data(), file.size());
    if (Model3D_CommandCount(model) != commands) __builtin_trap();
    Model3D_Destroy(model);
    return 0;
}
