// The height cycle of the bosses that rise and sink (the octopus, the alien): up at its top for a
// while, then low at its bottom for a while, 4 pixels a step between them; won, it goes up and
// stays there.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// A boss's two heights and how long it stays at each (alarm 0 times them).
struct BossHeights {
    double top, bottom;
    double upSeconds, downSeconds;
};

// One step toward the top while sobe is set or the level is won, else toward the bottom. Not
// clamped: it stops at the first position at or past its limit.
void RiseOrSink(Inst self, const BossHeights& heights);
// Alarm 0: sobe turned over and alarm 0 armed for the new half of the cycle; won, nothing and not
// armed again.
void TurnHeight(Inst self, const BossHeights& heights);
// sobe set and alarm 0 armed for a whole stay at the top (a landing on the boss sends it up).
void SendUp(Inst self, const BossHeights& heights);

} // namespace game
