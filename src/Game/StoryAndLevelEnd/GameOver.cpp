/*
 * Starts the run over when the game is lost and leaves the screen itself to the shared level-end
 * menu, whose functions the three events call with the one-row table and kMenu. The menu shows
 * only while the global perdeu is true.
 */
#include "Game/StoryAndLevelEnd/GameOver.h"

#include "Game/Common/Platform.h"
#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/StartOver.h"
#include "Game/StoryAndLevelEnd/LevelEndMenu.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {

const level_end::Row kRows[] = {{spr::sBotaoMainMenu, spr::sBotaoMenuPrincipal, 'X', key_main_menu}};

void LeaveForTheTitle() {
    // Asked before ChangeRoom, because a change started there counts as pending at once and would
    // silence its own sound.
    if (!RoomChangePending()) PlayEffect(snd::xSelect);
    ChangeRoom(rm::room_title);
}

const level_end::Menu kMenu{[] { return static_cast<bool>(global[perdeu]); }, LeaveForTheTitle};

} // namespace

Value scr_game_over() {
    GAME_SCRIPT_FRAME(scr_game_over);
    StartOver(Self(), OsTypeIs(os_windows) ? 1 : 0);
    if (!fn::instance_exists(obj::oGameOver)) fn::instance_create(0, 0, obj::oGameOver);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_game_over)

GAME_EVENT(oGameOver, Create_0) {
    level_end::BeginCreate(self);
    level_end::SetRows(self, kRows);
}

GAME_EVENT(oGameOver, Step_0) {
    level_end::Step(self, kMenu);
}

GAME_EVENT(oGameOver, Draw_64) {
    level_end::Draw(self, kMenu);
}

} // namespace game
