// A boss-flagged member of the enemy family under the player's feet: the energy a stomp takes, and
// the defeat that ends the level (points, records, the music, the level's end alarms, the reward,
// the defeat's look, the play time and the level's best time). The bosses run the same procedure
// with their listed differences (BossDefeatRules), or its steps one by one.
#pragma once

#include <functional>

#include "Game/Face/Face.h"

namespace game {

// The boss rows 1 to 5: their points (pontosBossUm ... pontosBossCinco) and their reward.
enum class BossReward { None, ExtraHeart, DoubleJump };
inline constexpr int kBossRows = 5;
Value BossPoints(Inst self, int row);
BossReward BossRewardOf(int row);

// How a boss's defeat differs from the family's.
struct BossDefeatRules {
    // The stomp's score record (entry, "HighScore" and leaderboard only when the best is beaten) in
    // place of the entry when beaten and "HighScore" written always.
    bool stompScoreRecord = false;
    // The defeat picture held on its first frame.
    bool holdPicture = true;
    // The alarm that leaves the level 14 seconds later (alarm 3 saves it one second later).
    int leaveAlarm = 1;
    // depth -11 and no sprite (and with it no collision).
    bool dropLook = true;
    // After the save: the play-time leaderboard, the defeats leaderboard, the play-time achievements.
    bool trailingRecords = false;
    // The boss's own steps right after the score record, and right after the end alarms.
    std::function<void()> afterScore = {};
    std::function<void()> afterAlarms = {};
};

// Energy left (energia at least 1): one unit taken, and true (the boss is hit, not defeated).
bool TakeBossEnergy(Inst self);
// The defeat, for the row (1 to 5), in order.
void DefeatBoss(Inst self, int row, const BossDefeatRules& rules = {});

// Its steps, in the order DefeatBoss runs them.
void AddBossPoints(Inst self, int row);      // score += the row's points
void AddBeatenHighscore();                   // the entry "Player 1" when score beats the best
void SaveHighScore();                        // one bracket: "HighScore" := score
void HoldPicture(Inst self);                 // image_index 0, image_speed 0
void FadeMusicInto(SoundId jingle);          // with the music on: faded out over a second, then the jingle
void ArmLevelEnd(Inst self, int leaveAlarm); // alarm[leaveAlarm] := 14 s, then alarm[3] := 1 s
void EndLevel();                             // controles 0, ganhou 1
void GiveReward(BossReward reward);
void GiveExtraHeart(); // maxHearts one more up to 5, healed to it, saved
void GiveDoubleJump(); // puloDuplo on, saved
// (the look: PlacePoints and ShowDefeat of Stomp.h; the count: CountDefeat)
void StopPlayTime();            // contaTempo 0, tempoAuxiliar := the clock's levelTime
void TakeBestTime(Inst self);   // melhorTempoFase read, salvaTempoFase chosen
void SaveLevelTimes(Inst self); // one bracket: play time, the room's best time, defeats

} // namespace game
