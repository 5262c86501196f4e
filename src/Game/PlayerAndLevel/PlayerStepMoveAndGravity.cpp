// oPlayer's Step section: horizontal movement and gravity (to be written; until then it does nothing).
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {

void StepMoveAndGravity(Inst) {}

} // namespace game::player
