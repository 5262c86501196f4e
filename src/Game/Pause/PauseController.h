// What the events of oPause share (oPause.cpp, oPauseStep.cpp, oPauseDraw.cpp).
#pragma once

#include "Game/Face/Face.h"

namespace game::pause {

// auxBotao[0 .. count − 1] = 0 but the sound entry's, which shows clicaSom (1: sound off).
void RefillEntryFrames(Inst self, int count);

} // namespace game::pause
