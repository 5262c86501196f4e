/*
 * Fills one script from its data record, then binds it to something runnable: Load keeps the code
 * index that Prepare later turns into a table entry or a code record of the script's own.
 */
#include "Files/Script/Script_Class.h"

#include "Files/Runner/Runner_Game.h"

void CScript::Load(const DataRecord& record) {
    const RunnerGame& game = Runner_Game();
    name = record.Text(0);
    // Dropped first, so a reloaded script cannot keep a code record made for its earlier index.
    code.reset();
    if (game.HasCode())
        codeIndex = record.I32(4);
    else
        source = Text_Copy(record.Text(4));
}

bool CScript::Prepare() {
    const RunnerGame& game = Runner_Game();
    if (game.link.functions) {
        // An index outside the compiled-function table names no function: the script cannot run.
        if (codeIndex < 0 || codeIndex >= game.link.functionCount) return false;
        compiled = &game.link.functions[codeIndex];
        return true;
    }
    if (!game.codePresent) return false;
    code = MakeMem<CCode>(codeIndex, 0);
    return true;
}
