/*
 * Reads the general-information chunk twice, once per walk, into the shared game header. The first
 * pass settles the version and the mode flags, and the full load relies on them when it starts
 * script objects or reads the game speed. The version byte comes before the fields that depend on
 * it, because it decides which offsets hold them.
 */
#include "Files/Runner/Runner_Header.h"

#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Room/Room_Main.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr uint32_t kFlagFullScreen = 0x1;
constexpr uint32_t kFlagDllLock = 0x1000;
constexpr uint32_t kFlagScriptObjects = 0x8000;
constexpr int kReservedAfterRoomOrder = 40;

// Absent text becomes an empty string, since a std::string must not be built from null.
std::string CopyText(const char* text) {
    return text ? text : "";
}

// v >= 8: the default window size and the flags word ("-inawindow" clears full screen).
void ReadWindow(const GameChunk& chunk, GameHeader& header) {
    if (header.formatVersion < 8) return;
    header.windowWidth = chunk.I32(60);
    header.windowHeight = chunk.I32(64);
    header.flags = chunk.U32(68);
    if (Runner_Game().settings.inAWindow) header.flags &= ~kFlagFullScreen;
}

// Fields from the room count's offset on do not exist before v 8: the GUID is cut short there
// and the game name and major version are absent.
void ReadIdentity(const GameChunk& chunk, GameHeader& header) {
    header.formatVersion = chunk.U8(1);
    header.gameId = chunk.I32(20);
    header.guid[0] = chunk.U64(24);
    // Before v 8 the room count sits at 36, so just 4 bytes are left at 32 and the upper half of
    // this word is zero.
    header.guid[1] = header.formatVersion >= 8 ? chunk.U64(32) : chunk.U32(32);
}

std::vector<int> ReadRoomOrder(const GameChunk& chunk, uint32_t at) {
    const uint32_t count = chunk.ListCount(at);
    std::vector<int> order(count);
    // ListCount has already checked the count against the view. An empty list skips the copy and
    // gives an empty order.
    if (count) std::memcpy(order.data(), chunk.Bytes(at + 4, uint64_t{count} * 4), uint64_t{count} * 4);
    return order;
}
} // namespace

void Header_FirstPass(const GameChunk& chunk) {
    RunnerGame& game = Runner_Game();
    GameHeader& header = game.header;
    DebugConsole->Output("Get Header Information\n");
    header.chunk = chunk.Start();
    header.debugOff = chunk.U8(0) != 0;
    ReadIdentity(chunk, header);
    const int v = header.formatVersion;
    header.configName = CopyText(chunk.Text(8));
    if (v >= 8) {
        header.gameName = CopyText(chunk.Text(40));
        header.majorVersion = chunk.I32(44);
    }
    // From v 10 on, a newer version puts its field where the previous one had the room count: at v
    // 10 the count is at 104, at v 11 that is reserved104 and the count moves to 112. An ungated
    // read would take room data for a field. A zero reference here keeps the default display name.
    if (v >= 10 && chunk.U32(100) != 0) header.displayName = CopyText(chunk.Text(100));
    if (v >= 11) header.reserved104 = chunk.U64(104);
    header.optionBits = v >= 12 ? chunk.U64(112) : ~uint64_t{0};
    if (v >= 13) header.steamAppId = chunk.I32(120);
    if (v >= 14) header.kept124 = chunk.I32(124);
    ReadWindow(chunk, header);
    if (v >= 8) {
        header.applicationSurfaceWidth = header.windowWidth;
        header.applicationSurfaceHeight = header.windowHeight;
        // Needs the flags word that ReadWindow has just stored.
        header.scriptObjects = (header.flags & kFlagScriptObjects) != 0;
    }
    // Once set, the lock stays set, whatever a later header says.
    header.dllLock = header.dllLock || (header.flags & kFlagDllLock) != 0 || game.settings.returnGame ||
                     game.settings.steam;
    header.newFormat = v > 14;
    header.layerMode = header.majorVersion > 1;
    DebugConsole->Output("InitTSLFunctions\n");
    if (game.services.initTslFunctions) game.services.initTslFunctions();
}

void Header_Load(const GameChunk& chunk) {
    RunnerGame& game = Runner_Game();
    GameHeader& header = game.header;
    header.chunk = chunk.Start();
    ReadIdentity(chunk, header);
    const int v = header.formatVersion;
    game.lastInstanceId = chunk.I32(12);
    game.lastTileId = chunk.I32(16);
    ReadWindow(chunk, header);
    // These 28 bytes end at 100, exactly where the room count of v 8 and 9 begins.
    if (v >= 8)
        std::memcpy(header.reserved72, chunk.Bytes(72, sizeof header.reserved72), sizeof header.reserved72);
    const uint32_t roomOrder = static_cast<uint32_t>(Header_RoomOrderOffset(v));
    Room_SetOrder(ReadRoomOrder(chunk, roomOrder));
    if (header.scriptObjects && game.services.scriptObjectsInit) game.services.scriptObjectsInit();
    if (v >= 14 && header.layerMode) {
        // The speed lies behind the variable-length room list. With v 14 and 3 rooms, the list
        // starts at 128, `after` is 128 + 4 + 12 = 144 and the float is read at 184.
        const uint64_t after = roomOrder + 4 + uint64_t{chunk.U32(roomOrder)} * 4;
        header.gameSpeed = chunk.F32(after + kReservedAfterRoomOrder);
        if (game.services.setGameSpeed) game.services.setGameSpeed(header.gameSpeed);
    }
}
