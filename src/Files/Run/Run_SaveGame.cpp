/*
 * Packs the running game into bytes for a file or a buffer, and parses such bytes back into a
 * SavedGame held in one static queue. Saving happens at once, while loading only queues:
 * Game_ApplyQueuedLoad later takes the record out and hands it to SaveGame_Apply. Since the queue
 * is touched only after a full parse, a failed load leaves an earlier queued one in place.
 */
#include "Files/Run/Run_SaveGame.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_ByteStream.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Run/Run_SaveFormat.h"

namespace {
struct LoadQueue {
    std::unique_ptr<SavedGame> game; // read whole and checked
    bool fromFile = false;           // a game_load is queued
    std::string lastFileName;
};

LoadQueue& Queue() {
    static LoadQueue queue;
    return queue;
}

// The saved game read from the bytes, or null when they hold none of this format.
std::unique_ptr<SavedGame> ReadSavedGame(CodeByteStream& stream) {
    auto game = std::make_unique<SavedGame>();
    if (!SaveGame_Read(stream, *game)) return nullptr;
    return game;
}

// Where a stream that continues the buffer's own at that position lies in its alignment.
int32_t StreamPhase(const IBuffer& buffer, int32_t position) {
    // Summed in 64 bits so that a large position plus the offset cannot overflow. Position 6 with
    // offset 0 and alignment 4 gives 2.
    return static_cast<int32_t>((int64_t{position} + buffer.WrapOffset()) % buffer.Alignment());
}

bool LoadAlreadyQueued() {
    // Tests the flag and not the game pointer, because a game queued from a buffer does not block
    // later loads.
    if (!Queue().fromFile) return false;
    ErrorConsole->Output("WARNING: Load game being ignored due to load game already queued\n");
    return true;
}
} // namespace

bool Game_SaveToFile(const char* name) {
    CodeByteStream stream;
    SaveGame_Write(stream);
    if (SaveFile(name, stream.Data(), stream.Size())) return true;
    ErrorConsole->Output("WARNING: Game save failed, %s could not be written\n", name ? name : "(null)");
    return false;
}

bool Game_SaveToBuffer(int index) {
    IBuffer* buffer = Buffer_Get(index);
    if (!buffer) return false;
    CodeByteStream stream(buffer->Alignment(), StreamPhase(*buffer, buffer->Position()));
    SaveGame_Write(stream);
    if (buffer->WriteBytes(stream.Data(), 1, stream.Size()) == stream.Size()) return true;
    ErrorConsole->Output("WARNING: Game save failed, buffer %d has no room for it\n", index);
    return false;
}

bool Game_LoadFromFile(const char* name) {
    if (!name) {
        ErrorConsole->Output("WARNING: Game load failed, null filename passed\n");
        return false;
    }
    const std::string mapped = MapExistingPath(name);
    size_t length = 0;
    const MemBlock bytes = ReadWholeFile(mapped, length);
    if (!bytes) {
        ErrorConsole->Output("WARNING: Game load failed, %s not found\n",
                             mapped.empty() ? MapSavePath(name).c_str() : mapped.c_str());
        return false;
    }
    // Tested after the file is read, so a missing file is reported as such even while another load
    // is queued.
    if (LoadAlreadyQueued()) return false;
    CodeByteStream stream(bytes.get(), length);
    std::unique_ptr<SavedGame> game = ReadSavedGame(stream);
    if (!game) {
        ErrorConsole->Output("WARNING: Game load failed, %s is not a saved game of this game\n",
                             mapped.c_str());
        return false;
    }
    LoadQueue& queue = Queue();
    queue.game = std::move(game);
    queue.fromFile = true;
    // Set only once the load is queued, and kept when the queue is applied or cleared, so that
    // Game_LoadLastQueuedFile can repeat it. The name is stored as passed, so a repeat maps the
    // path again.
    queue.lastFileName = name;
    return true;
}

bool Game_LoadFromBuffer(int index) {
    if (LoadAlreadyQueued()) return false;
    IBuffer* buffer = Buffer_Get(index);
    if (!buffer) {
        ErrorConsole->Output("WARNING: No buffer available for %d\n", index);
        return false;
    }
    // A position past the end is clamped, so the subtraction below cannot wrap: position 120 in a
    // buffer of 100 bytes leaves 0 bytes to read.
    const size_t position = static_cast<size_t>(std::min(buffer->Position(), buffer->Size()));
    CodeByteStream stream(buffer->Data() + position, static_cast<size_t>(buffer->Size()) - position,
                          buffer->Alignment(), StreamPhase(*buffer, static_cast<int32_t>(position)));
    std::unique_ptr<SavedGame> game = ReadSavedGame(stream);
    if (!game) {
        ErrorConsole->Output("WARNING: Game load failed, buffer %d holds no saved game of this game\n",
                             index);
        return false;
    }
    Queue().game = std::move(game);
    return true;
}

void Game_ApplyQueuedLoad() {
    LoadQueue& queue = Queue();
    if (!queue.game) return;
    // Taken out of the queue before it is applied, so a load queued while SaveGame_Apply runs is
    // not lost when this function returns.
    const std::unique_ptr<SavedGame> game = std::move(queue.game);
    queue.fromFile = false;
    SaveGame_Apply(*game);
}

void Game_LoadLastQueuedFile() {
    // A copy, because Game_LoadFromFile assigns lastFileName while it still uses the pointer it
    // was given.
    const std::string name = Queue().lastFileName;
    if (!name.empty()) Game_LoadFromFile(name.c_str());
}

void Game_ClearQueuedLoad() {
    LoadQueue& queue = Queue();
    queue.game.reset();
    queue.fromFile = false;
}
