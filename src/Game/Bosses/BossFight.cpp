/*
 * Runs a boss's side of a fight on its instance variables, with a BossFight supplying what differs
 * per boss. BossContact sorts a touch into Stomp or Touch, and Stomp leads to Hit or Defeat.
 * acertouChefe carries the reeling between steps: Strike sets it and RecoverFromHit, called at
 * alarm 4, clears it. Defeat arms alarm 2, whose event calls LeaveBossLevel, and sets ganhou,
 * after which contact takes no more energy.
 */
#include "Game/Bosses/BossFight.h"

#include "Game/Enemies/BossDefeat.h"
#include "Game/Enemies/Hurt.h"
#include "Game/Enemies/KnockBack.h"
#include "Game/Enemies/Stomp.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {

namespace {
constexpr int kShake = 30;
constexpr int kNoticeAbove = -128;

bool TowardLeft(Inst self) {
    return self[lado] == 0;
}

// Reeling: alarm 4 ends it four seconds later.
void Strike(Inst self, const BossFight& fight) {
    self[acertouChefe] = 1;
    if (fight.struck) fight.struck(self);
}

void Hit(Inst self, const BossFight& fight) {
    if (!self[acertouChefe]) {
        TakeBossEnergy(self);
        PlayStompSound();
        Strike(self, fight);
        // Armed only by the hit that starts the reeling, so further stomps do not lengthen it.
        self[alarm][4] = global[room_speed] * 4;
    }
    self[sprite_index] = fight.stomped;
    if (fight.stompedAgain) fight.stompedAgain(self);
    KnockBack(self);
}

void Drop(Inst self, const BossFight& fight) {
    if (fight.drop)
        fight.drop(self);
    else
        fn::instance_create(global[room_width] / 2, kNoticeAbove, fight.notice);
}

// The family's boss procedure with the stomp's score record, the picture running on, alarm 2 for
// the way out, the boss's look kept and the store records after the save; struck and pushed after
// the score, the notice (or the boss's own drop) made after the end alarms.
void Defeat(Inst self, const BossFight& fight) {
    DefeatBoss(
        self, fight.row,
        {.stompScoreRecord = true,
         .holdPicture = false,
         .leaveAlarm = 2,
         .dropLook = false,
         .trailingRecords = true,
         .afterScore =
             [&] {
                 // No alarm 4 is armed on this path, so acertouChefe stays 1 after the defeat.
                 Strike(self, fight);
                 KnockBack(self);
             },
         .afterAlarms = [&] { Drop(self, fight); }});
}

void Stomp(Inst self, const BossFight& fight) {
    // With energia 3, three hits leave 0, and the next stomp after the reeling defeats.
    if (self[energia] >= 1)
        Hit(self, fight);
    else if (!self[acertouChefe])
        Defeat(self, fight);
}

void Touch(Inst self) {
    if (global[tocouInimigo] || self[acertouChefe]) {
        KnockBack(self);
        return;
    }
    HurtOrGameOver(self, {.knockBackOnHurt = true, .knockBackOnGameOver = true, .shake = [self] {
                              self[shakeBoss] = kShake;
                          }});
}
} // namespace

void StopAtWallAhead(Inst self) {
    // hsp holds no direction, lado gives it: hsp 5 toward the left tests x - 5.
    const Value ahead = TowardLeft(self) ? -self[hsp] : Value(self[hsp]);
    if (!fn::place_meeting(self[x] + ahead, self[y], obj::oWall)) return;
    const Value step = TowardLeft(self) ? -fn::sign(self[hsp]) : fn::sign(self[hsp]);
    while (!fn::place_meeting(self[x] + step, self[y], obj::oWall))
        self[x] += step;
    self[hsp] = 0;
}

// Tests no wall itself, so StopAtWallAhead has to run first in the step.
void MoveAhead(Inst self) {
    if (TowardLeft(self))
        self[x] -= self[hsp];
    else
        self[x] += self[hsp];
}

void MoveVertically(Inst self) {
    // With vsp 10 and the wall first met 4 pixels down, y moves 3 and vsp becomes 0, so the last
    // line adds nothing.
    if (fn::place_meeting(self[x], self[y] + self[vsp], obj::oWall)) {
        const Value step = fn::sign(self[vsp]);
        while (!fn::place_meeting(self[x], self[y] + step, obj::oWall))
            self[y] += step;
        self[vsp] = 0;
    }
    self[y] += self[vsp];
}

void BossContact(Inst self, const BossFight& fight) {
    if (!fn::place_meeting(self[x], self[y], obj::oPlayer)) return;
    if (global[ganhou]) {
        if (fight.pushWhenWon) KnockBack(self);
        return;
    }
    // y grows downward: for a boss at 300, margin 60 needs a player y under 240, margin -32 only
    // one under 332.
    if (Of(obj::oPlayer)[y] < self[y] - fight.stompMargin)
        Stomp(self, fight);
    else
        Touch(self);
}

bool RecoverFromHit(Inst self, SpriteId resting) {
    // The false result keeps callers from re-arming their attack alarms after a win.
    if (global[ganhou]) return false;
    self[acertouChefe] = 0;
    self[sprite_index] = resting;
    return true;
}

void LeaveBossLevel(const Value& storyRoom, bool keepOverlay) {
    // room_next gives -1 after the last room, and no room has that index.
    const bool last = !fn::room_exists(fn::room_next(global[room]));
    if (last) global[finishGame] = 1;
    const Value to = last ? Value(rm::room_credits) : storyRoom;
    if (keepOverlay)
        ChangeRoomFromSelf(to);
    else
        ChangeRoom(to);
}

} // namespace game
