// The game's part of the link record: its compiled functions by code index, named by the table that
// tarn-content makes from the manifests (GameCodeIndex.h). Until the game's own code is written,
// every entry runs a function that does nothing, so the data file loads, every room starts and the
// events dispatch. This file is linked whole into tarn: the runner reaches Game_LinkInit through a
// weak reference, which alone would never pull it out of the archive.
#include "Files/Code/Code_Record.h"
#include "Files/Runner/Runner_Link.h"
#include "GameCodeIndex.h"

namespace {
void NotWrittenYet(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}

#define TARN_GAME_ENTRY(index, name) {#name, NotWrittenYet},
const CompiledFunctionEntry kFunctions[] = {TARN_GAME_CODE(TARN_GAME_ENTRY)};
#undef TARN_GAME_ENTRY
static_assert(sizeof kFunctions / sizeof kFunctions[0] == TARN_GAME_CODE_COUNT);
} // namespace

void Game_LinkInit(GameLinkRecord& record) {
    record.functionCount = TARN_GAME_CODE_COUNT;
    record.functions = kFunctions;
}
