/*
 * Readies the calling instance's menu: first the index at which the side column starts, then one
 * button for each entry the system has.
 */
#include "Game/Pause/PauseMenuEntries.h"

#include "Game/Pause/PauseLayout.h"
#include "Game/Pause/PauseMenuShared.h"

namespace game {

namespace {
constexpr double kFirstSideEntry = 5;
} // namespace

Value scr_menu_pause_entradas() {
    GAME_SCRIPT_FRAME(scr_menu_pause_entradas);
    const Inst self = Self();
    self[auxRedesSociais] = kFirstSideEntry;
    pause::FillEntryButtons(self, pause::EntryCount());
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_menu_pause_entradas)

} // namespace game
