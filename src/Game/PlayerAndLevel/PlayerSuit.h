// What the suit the player wears (the global playerPoweredUp: "power0" none, "power1" higher jump,
// "power2" higher speed, "power3" low gravity and endless air jumps, "power4" free swimming) gives
// on dry land. Shared by the player's Create and its Step sections.
#pragma once

#include <optional>

#include "Game/Face/Face.h"

namespace game::player {

// The suit is the one named: exact text equality; a value that is no text is no suit.
bool Suit(const char* power);

// Gravity out of water: 0.2 with "power3", else 0.4.
Real LandGravity();
// The horizontal speed cap out of water (before the running factor): moveSpeedPowerUp with
// "power2", else moveSpeedNormal.
Value LandMoveSpeed(Inst self);
// The jump speed on land: jumpSpeedPowerUp with "power1", jumpSpeedVoa with "power3", else
// jumpSpeedNormal.
Value LandJumpSpeed(Inst self);

// The sprite of a character standing in the suit worn (the player's own choice of sprites): none
// for a character other than 0, 1 and 2.
std::optional<SpriteId> StandingSprite(int character);

} // namespace game::player
