// What the bosses' fights share: their moves against walls and floors, their contact with the
// player (a stomp from well above takes energy or defeats; any other touch hurts through the
// family's hurt, with the boss's push and its own view shake), their defeat through the family's
// boss procedure, and the way out of the level. Each boss gives its own values in a BossFight.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Toward lado (0 left, 1 right) at hsp: up to a wall on that side pixel by pixel, then hsp 0.
void StopAtWallAhead(Inst self);
// x moved by hsp toward lado.
void MoveAhead(Inst self);
// Down (or up) to a wall pixel by pixel and stopped there; then y += vsp.
void MoveVertically(Inst self);

// The level won, or the boss reeling after a hit (acertouChefe): its attacks and hazards hold off.
// The boss is an instance id, or an object whose first instance is read; none left: only the level.
template <typename T>
bool BossHalted(const T& boss) {
    if (global[ganhou]) return true;
    return fn::instance_exists(boss) && static_cast<bool>(Of(boss)[acertouChefe]);
}

// A boss's own values for its contact and its defeat.
struct BossFight {
    int row;            // its row of the boss table (BossDefeat.h): points and reward
    double stompMargin; // a stomp: the player's y more than this above the boss's
    SpriteId stomped;   // shown at every stomp that finds energy left
    ObjectId notice;    // made 128 pixels above the room's middle at the defeat
    // Its own settings at a hit and at the defeat, after acertouChefe 1 (none: nothing more).
    void (*struck)(Inst) = nullptr;
    // Its own settings at every stomp that finds energy left, after the stomped sprite.
    void (*stompedAgain)(Inst) = nullptr;
    // Once the level is won a touch still pushes the player (else nothing happens).
    bool pushWhenWon = false;
    // In place of the notice, its own drop at the defeat, at the notice's moment (none: the notice).
    void (*drop)(Inst) = nullptr;
};

// The contact, once a step: nothing without a touch, and while the level is won nothing or the push
// (pushWhenWon). A stomp with
// energy left: one unit taken (only while not reeling: the sound, acertouChefe, alarm 4 in 4 s),
// then in any case the stomped sprite and the push; with none left, the defeat while not reeling,
// else nothing. Any other touch: the push only while the player is safe or the boss reels, else
// the hurt (the push in place of the family's, shakeBoss 30 in place of its shake) or the game
// over (the push once the player is stopped).
void BossContact(Inst self, const BossFight& fight);

// Alarm 4, the end of reeling: acertouChefe 0 and the boss's resting sprite, and true; nothing and
// false once the level is won.
bool RecoverFromHit(Inst self, SpriteId resting);

// Alarm 2: the overlay to `storyRoom` while a room follows this one; after the last room
// finishGame 1 and the overlay to the credits. With keepOverlay the overlay's id is kept in the
// boss's `i`.
void LeaveBossLevel(const Value& storyRoom, bool keepOverlay = false);

} // namespace game
