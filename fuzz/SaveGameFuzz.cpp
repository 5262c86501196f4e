// Feeds arbitrary bytes to the saved-game loader over a running game of two objects with instance
// and global variables. A load must be refused cleanly or read whole, never crash or read outside
// the input; a save that is read is applied, so applying meets every shape the reader lets through.
#include <cstdint>

#include "Files/Base/Console.h"
#include "Files/Code/Code_ByteStream.h"
#include "Files/Code/Code_Error.h"
#include "Files/Run/Run_SaveFormat.h"
#include "support/SaveGameWorld.h"

namespace {
DummyConsole g_quiet;

tarn::test::SaveGameWorld& World() {
    static tarn::test::SaveGameWorld* world = [] {
        Error_State().catchMode = true; // a damaged global count raises and returns
        auto* made = new tarn::test::SaveGameWorld();
        made->Spawn(made->Current(), 0, 10, 10);
        return made;
    }();
    return *world;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    DebugConsole = ErrorConsole = OutputConsole = &g_quiet;
    World();
    CodeByteStream stream(bytes, size);
    SavedGame saved;
    if (SaveGame_Read(stream, saved)) SaveGame_Apply(saved);
    return 0;
}
