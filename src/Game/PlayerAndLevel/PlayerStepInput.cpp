// oPlayer's Step section: the keys of the step (to be written; until then it does nothing).
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {

void StepInput(Inst) {}

} // namespace game::player
