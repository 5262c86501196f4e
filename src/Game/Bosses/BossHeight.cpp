/*
 * Moves a boss between two heights: sobe picks the direction, RiseOrSink takes one step, and alarm
 * 0 alternates sobe through TurnHeight.
 */
#include "Game/Bosses/BossHeight.h"

namespace game {

namespace {
constexpr int kTravel = 4;
} // namespace

void RiseOrSink(Inst self, const BossHeights& heights) {
    if (global[ganhou] || self[sobe]) {
        if (self[y] > heights.top) self[y] -= kTravel;
    } else if (self[y] < heights.bottom) {
        self[y] += kTravel;
    }
}

void TurnHeight(Inst self, const BossHeights& heights) {
    if (global[ganhou]) return;
    if (self[sobe]) {
        self[sobe] = 0;
        self[alarm][0] = global[room_speed] * heights.downSeconds;
    } else {
        SendUp(self, heights);
    }
}

void SendUp(Inst self, const BossHeights& heights) {
    self[sobe] = 1;
    // Replaces any running count; the climb itself is part of the stay.
    self[alarm][0] = global[room_speed] * heights.upSeconds;
}

} // namespace game
