// oPlayer's Step section: the sprite choice (to be written; until then it does nothing).
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {

void StepSpriteChoice(Inst) {}

} // namespace game::player
