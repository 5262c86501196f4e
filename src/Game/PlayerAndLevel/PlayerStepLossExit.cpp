// oPlayer's Step section: leaving after a loss (to be written; until then it does nothing).
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {

void StepLossExit(Inst) {}

} // namespace game::player
