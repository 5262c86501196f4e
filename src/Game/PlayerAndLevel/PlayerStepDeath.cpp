// oPlayer's Step section: falling out of the room or into lava (to be written; until then it does nothing).
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {

void StepDeathAndPlayTime(Inst) {}

} // namespace game::player
