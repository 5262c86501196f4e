/*
 * Loads an event's code record from its action list, and parks the records of cleared events in
 * one shared list until Event_FreeRetiredCode empties it.
 */
#include "Files/Object/Object_Event.h"

#include <vector>

#include "Files/Object/Object_Main.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr uint64_t kActionCodeId = 32;

std::vector<MemPtr<CCode>>& RetiredCode() {
    static std::vector<MemPtr<CCode>> retired;
    return retired;
}
} // namespace

void CEvent::ClearCode() {
    // Moved, not freed, because Execute may be running this record further up the stack.
    if (code) RetiredCode().push_back(std::move(code));
    ++Object_HandlerGeneration();
}

void Event_FreeRetiredCode() {
    RetiredCode().clear();
}

void CEvent::Load(const DataRecord& actionList) {
    const RunnerGame& game = Runner_Game();
    if (!game.HasCode()) return;
    name = Text_Copy("");
    if (actionList.ListCount(0) == 0) {
        code.reset();
        return;
    }
    const DataRecord action = actionList.At(actionList.ListEntry(0, 0));
    code = MakeMem<CCode>(action.I32(kActionCodeId), 0);
}
