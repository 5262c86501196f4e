// oPlayer's Step section: running, water and swimming (to be written; until then it does nothing).
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {

void StepWater(Inst) {}

} // namespace game::player
