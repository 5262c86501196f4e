/*
 * Runs each paw as a small state machine that hangs, aims, falls, rests and rises. The bear
 * creates the pair with MakePaws and later sets a flag through OrderPaw; the paw's own step picks
 * the flag up once it is ready. The phase and its countdown live on the paw, while the owner link
 * lets it shake the bear, pass ownership to its waves and stand down when the fight halts.
 */
#include "Game/Bosses/BearPaw.h"

#include "Game/Bosses/BossFight.h"
#include "Game/Bosses/HazardContact.h"

namespace game {

namespace {
constexpr int kBesideBear = 192;
constexpr int kHang = 256; // its bottom above the bear's feet, and so above the floor
constexpr int kFollowStep = 4;
constexpr double kFallGrowth = 0.8;
constexpr double kFastestFall = 16;
constexpr int kRiseStep = 4;
constexpr double kAimSeconds = 1, kRestSeconds = 2;
constexpr int kShake = 30;
constexpr int kWaveSpeed = 4;

// A paw's phases (fasePata).
constexpr int kReady = 0, kAim = 1, kFall = 2, kRest = 3, kRise = 4;

bool OnTheLeft(Inst paw) {
    return paw[lado] == 0;
}

void EnterPhase(Inst self, int phase, double seconds = 0) {
    self[fasePata] = phase;
    // Kept in steps: at a room speed of 60, one second is 60. Untimed phases get 0 and never read
    // it.
    self[tempoPata] = global[room_speed] * seconds;
}

// Counts a timed phase down: true as it ends.
bool PhaseOver(Inst self) {
    self[tempoPata] -= 1;
    return self[tempoPata] <= 0;
}

// Toward the player's x, never past the bear's middle nor into a wall.
void Follow(Inst self) {
    if (!fn::instance_exists(obj::oPlayer)) return;
    Value target = Of(obj::oPlayer)[x];
    if (fn::instance_exists(self[dono])) {
        const Value middle = Of(self[dono])[x];
        if (OnTheLeft(self) ? target > middle : target < middle) target = middle;
    }
    // The last move is shortened to land exactly on the target: 10 pixels away takes 4, 4 and 2.
    const Value step = fn::clamp(target - self[x], -kFollowStep, kFollowStep);
    if (!fn::place_meeting(self[x] + step, self[y], obj::oWall)) self[x] += step;
}

void SendWave(Inst self, int speed) {
    const Value wave = fn::instance_create(self[x], self[y], obj::oOndaChoque);
    Of(wave)[hspeed] = speed;
    Of(wave)[dono] = self[dono];
}

void Land(Inst self) {
    self[vsp] = 0;
    // The owner is noone until MakePaws sets it, so it is checked before use.
    if (fn::instance_exists(self[dono])) Of(self[dono])[shakeBoss] = kShake;
    SendWave(self, -kWaveSpeed);
    SendWave(self, kWaveSpeed);
    EnterPhase(self, kRest, kRestSeconds);
}

// Down to the floor; over a pit it stops at the bear's feet level, so it never leaves the room.
void Fall(Inst self) {
    self[vsp] = fn::clamp(self[vsp] + kFallGrowth, 0, kFastestFall);
    MoveVertically(self);
    // ystart is the hanging height, so adding the hang gives the bear's feet level at creation.
    const Value feet = self[ystart] + kHang;
    const bool overPit = self[y] >= feet;
    if (overPit) self[y] = feet;
    scr_boss_raio(self[dono]);
    // The speed was at least 0.8 before the move, so 0 here means MoveVertically stopped the paw.
    if (overPit || self[vsp] == 0) Land(self);
}

void Rise(Inst self) {
    self[y] -= kRiseStep;
    if (self[y] > self[ystart]) return;
    self[y] = self[ystart];
    EnterPhase(self, kReady);
}

void StandDown(Inst self) {
    self[ordemPata] = 0;
    if (self[fasePata] != kReady) {
        self[vsp] = 0;
        EnterPhase(self, kRise);
    }
}

void TakeOrder(Inst self) {
    if (!self[ordemPata]) return;
    // Cleared on taking, so one order gives one strike.
    self[ordemPata] = 0;
    EnterPhase(self, kAim, kAimSeconds);
}

void StepPhase(Inst self) {
    // Taken before the switch, so aiming starts in this same step.
    if (self[fasePata] == kReady) TakeOrder(self);
    switch (Trunc(self[fasePata])) {
    case kReady:
        break;
    case kAim:
        Follow(self);
        if (PhaseOver(self)) EnterPhase(self, kFall);
        break;
    case kFall:
        Fall(self);
        break;
    case kRest:
        if (PhaseOver(self)) EnterPhase(self, kRise);
        break;
    default:
        Rise(self);
    }
}

void SetUpPaw(Inst self, int side) {
    self[lado] = side;
    self[dono] = noone;
    self[vsp] = 0;
    self[ordemPata] = 0;
    EnterPhase(self, kReady);
}
} // namespace

void MakePaws(Inst bear) {
    const Value hanging = bear[y] - kHang;
    const Value left = fn::instance_create(bear[x] - kBesideBear, hanging, obj::oPataEsquerda);
    // Create has already run when instance_create returns, so the owners set below are not
    // overwritten by SetUpPaw.
    const Value right = fn::instance_create(bear[x] + kBesideBear, hanging, obj::oPataDireita);
    Of(left)[dono] = bear[id];
    Of(right)[dono] = bear[id];
}

void OrderPaw(Inst bear, bool playersSide) {
    const bool playerLeft = fn::instance_exists(obj::oPlayer) && Of(obj::oPlayer)[x] < bear[x];
    // With the player on the left, true picks the left paw and false the right. Without a player,
    // true picks the right.
    const ObjectId paw = playerLeft == playersSide ? obj::oPataEsquerda : obj::oPataDireita;
    for (Inst p : With(paw))
        if (p[dono] == bear[id]) p[ordemPata] = 1;
}

Value scr_boss_pata() {
    GAME_SCRIPT_FRAME(scr_boss_pata);
    const Inst self = Self();
    // Comes before StepPhase, so a halted paw starts rising in this step and cannot take an old
    // order.
    if (BossHalted(self[dono])) StandDown(self);
    StepPhase(self);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_boss_pata)

GAME_EVENT(oPataEsquerda, Create_0) {
    SetUpPaw(self, 0);
}

GAME_EVENT(oPataDireita, Create_0) {
    SetUpPaw(self, 1);
}

GAME_EVENT(oPataEsquerda, Step_0) {
    scr_boss_pata();
}

GAME_EVENT(oPataDireita, Step_0) {
    scr_boss_pata();
}

} // namespace game
