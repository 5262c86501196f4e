// scr_death. On "normal" the death is counted and saved, the suit is taken away in the save file
// and the room starts again through the transition overlay: the player, the clock and the
// checkpoints then meet the hearts and the checkpoint globals as the death left them (it changes
// neither). On "hard" the game is over. Any other difficulty does nothing.
#include "Game/PlayerAndLevel/Death.h"

#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/StoryAndLevelEnd/GameOver.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {

void RestartTheRoom() {
    global[mortes] += 1;
    fn::GoogleAnalytics_SendEventExt("player_action", "died", "extended", global[mortes]);
    {
        const save::Bracket file;
        file.Write(save::kPowerUp, "power0");
        file.Write(save::kTotalMortes, global[mortes]);
    }
    global[controles] = 0;
    const Value overlay = ChangeRoomByOverlay(global[room]);
    if (overlay != noone) Self()[i] = overlay;
}

} // namespace

Value scr_death() {
    GAME_SCRIPT_FRAME(scr_death);
    if (global[modoDificuldade] == "normal")
        RestartTheRoom();
    else if (global[modoDificuldade] == "hard")
        scr_game_over();
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_death)

} // namespace game
