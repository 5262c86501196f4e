/*
 * Each answer is worked out afresh from the global playerPoweredUp, so a change of suit shows at
 * the next call; an unmatched suit gets the ordinary values.
 */
#include "Game/PlayerAndLevel/PlayerSuit.h"

namespace game::player {

bool Suit(const char* power) {
    return global[playerPoweredUp] == power;
}

Real LandGravity() {
    return Suit("power3") ? 0.2 : 0.4;
}

Value LandMoveSpeed(Inst self) {
    return Suit("power2") ? self[moveSpeedPowerUp].Get() : self[moveSpeedNormal].Get();
}

Value LandJumpSpeed(Inst self) {
    if (Suit("power1")) return self[jumpSpeedPowerUp];
    if (Suit("power3")) return self[jumpSpeedVoa];
    return self[jumpSpeedNormal];
}

} // namespace game::player
