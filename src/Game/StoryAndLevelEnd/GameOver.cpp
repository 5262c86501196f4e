// scr_game_over, a stand-in until the game-over screen is written: it only says that it ran, on
// the output console ("scr_game_over").
#include "Game/StoryAndLevelEnd/GameOver.h"

namespace game {

Value scr_game_over() {
    GAME_SCRIPT_FRAME(scr_game_over);
    fn::show_debug_message("scr_game_over");
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_game_over)

} // namespace game
