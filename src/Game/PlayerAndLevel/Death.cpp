// scr_death (to be written; until then it does nothing).
#include "Game/PlayerAndLevel/Death.h"

namespace game {

Value scr_death() {
    GAME_SCRIPT_FRAME(scr_death);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_death)

} // namespace game
