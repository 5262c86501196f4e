#include "Files/Runner/Runner_DebugInfo.h"

#include "Files/Base/Console.h"

void Debug_FreeDebugInfo() {
    Runner_Game().debug = DebugSymbols{};
}

void Debug_LoadDebugInfo(MemBlock data, uint64_t size) {
    DebugSymbols& debug = Runner_Game().debug;
    Debug_FreeDebugInfo();
    debug.data = std::move(data);
    debug.size = size;
    if (size < 8) return;
    uint32_t formSize;
    std::memcpy(&formSize, debug.data.get() + 4, 4);
    if (uint64_t{formSize} + 8 != size) return;
    try {
        const FormReader form(debug.data.get(), size);
        ForEachChunk(form, [&debug](const GameChunk& chunk) {
            DebugConsole->Output("Process Chunk: %s   %d\n", chunk.Tag(), static_cast<int>(chunk.Length()));
            const uint8_t* bytes = chunk.Form().Base() + chunk.Start();
            if (ChunkIs(chunk, "DBGI")) {
                debug.info = bytes;
                debug.infoSize = chunk.Length();
            }
            if (ChunkIs(chunk, "SCPT")) debug.scripts = bytes;
            if (ChunkIs(chunk, "INST")) {
                debug.instances = bytes;
                debug.instancesSize = static_cast<uint32_t>(chunk.Length());
            }
        });
    } catch (const DataFileError& error) {
        ErrorConsole->Output("Debug symbols ignored: %s\n", error.what());
        debug.info = debug.scripts = debug.instances = nullptr;
        debug.infoSize = debug.instancesSize = 0;
    }
}
