// The game's structure and its debug symbols for a debugger: packets built in the client's reply
// buffer and sent in one write, their sizes logged to the error console.
#pragma once

#include <cstdint>

class IBuffer;
class tnSocket;

// Section tags: the first character in the most significant byte.
inline constexpr uint32_t kDebugTagVersion = 0x5645525F;   // VER_
inline constexpr uint32_t kDebugTagCode = 0x434F4445;      // CODE
inline constexpr uint32_t kDebugTagObjects = 0x4F424A5F;   // OBJ_
inline constexpr uint32_t kDebugTagScripts = 0x53435254;   // SCRT
inline constexpr uint32_t kDebugTagNames = 0x46554E43;     // FUNC
inline constexpr uint32_t kDebugTagRooms = 0x43434F44;     // CCOD
inline constexpr uint32_t kDebugTagTimeLines = 0x544D4C4E; // TMLN
inline constexpr uint32_t kDebugStructureVersion = 8;

// Command 2: every code entry with its bytecode, the objects with their events, the scripts, the
// builtin and variable names, the rooms with their creation codes, and the time lines.
void Debug_SendGameStructure(tnSocket* client, IBuffer* reply);
// Command 21: the debug-symbols file as it was read (u32 0 without one); no command word.
void Debug_SendTNDebug(tnSocket* client, IBuffer* reply);
