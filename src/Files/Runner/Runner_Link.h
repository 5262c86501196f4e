// The game link record: what the linked game hands the runner. Its first two words say where the
// data file that the executable carries lies (null and 0 for a runner without embedded data).
#pragma once

#include <cstdint>

struct LinkVariableName;
struct LinkBuiltinName;
struct CompiledFunctionEntry;

struct GameLinkRecord {
    uint8_t* data = nullptr; // the embedded data file
    uint64_t size = 0;       // its size including the 8-byte FORM header
    int32_t globalSlots = 0;
    int32_t instanceSlots = 0;
    int32_t functionCount = 0;
    const LinkVariableName* variableNames = nullptr;
    LinkBuiltinName* builtinNames = nullptr;
    const CompiledFunctionEntry* functions = nullptr;
    void* stackTraceHead = nullptr;
};

// Fills the record: the embedded data when the executable carries some, then the linked game's
// own words when a game is linked in.
void Link_Init(GameLinkRecord& record);

// The linked game's part of the record, defined by the game when one is linked in.
void Game_LinkInit(GameLinkRecord& record) __attribute__((weak));
