// oPlayer's Step section: jumping (to be written; until then it does nothing).
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {

void StepJump(Inst) {}

} // namespace game::player
