// oPlayer's Step section: carry, ladders and the collision moves (to be written; until then it does nothing).
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {

void StepCollision(Inst) {}

} // namespace game::player
