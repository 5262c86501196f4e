/*
 * Carries a boss's defeat from points to saved records, with DefeatBoss fixing the order and
 * BossDefeatRules switching or hooking single steps. Points enter score before the records compare
 * it. StopPlayTime leaves the level's time in tempoAuxiliar, TakeBestTime derives salvaTempoFase
 * from it and SaveLevelTimes writes that, so these three must stay in sequence. What follows the
 * defeat hangs on alarms of the boss instance, which therefore has to stay alive until they fire.
 */
#include "Game/Enemies/BossDefeat.h"

#include "Game/Common/Sound.h"
#include "Game/Enemies/GameOver.h"
#include "Game/Enemies/Stomp.h"
#include "Game/PlayerAndLevel/PlayTime.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {

namespace {
struct BossRow {
    InstanceVar<VarKind::Real> points;
    BossReward reward;
};
// A row names the instance variable that holds the points; the amount is read from the boss
// itself.
constexpr BossRow kRows[kBossRows] = {
    {pontosBossUm, BossReward::ExtraHeart},    {pontosBossDois, BossReward::None},
    {pontosBossTres, BossReward::ExtraHeart},  {pontosBossQuatro, BossReward::DoubleJump},
    {pontosBossCinco, BossReward::ExtraHeart},
};
constexpr int kMostHearts = 5;
} // namespace

Value BossPoints(Inst self, int row) {
    // Rows count from 1, so row 4 reads index 3; row must lie in 1 to kBossRows.
    return self[kRows[row - 1].points];
}

BossReward BossRewardOf(int row) {
    return kRows[row - 1].reward;
}

bool TakeBossEnergy(Inst self) {
    // Needs a whole unit, so the subtraction cannot take energia below 0.
    if (!(self[energia] >= 1)) return false;
    self[energia] -= 1;
    return true;
}

void AddBossPoints(Inst self, int row) {
    global[score] += BossPoints(self, row);
}

void AddBeatenHighscore() {
    if (fn::highscore_value(1) < global[score]) fn::highscore_add("Player 1", global[score]);
}

void SaveHighScore() {
    const save::Bracket file;
    file.Write(save::kHighScore, global[score]);
}

void HoldPicture(Inst self) {
    self[image_index] = 0;
    self[image_speed] = 0;
}

void FadeMusicInto(SoundId jingle) {
    if (!MusicOn()) return;
    // Fades over 1000 ms without stopping the music, so MusicOn still holds and later effects can
    // play.
    fn::audio_sound_gain(global[musica], 0, 1000);
    fn::audio_play_sound(jingle, 0, false);
}

void ArmLevelEnd(Inst self, int leaveAlarm) {
    self[alarm][leaveAlarm] = global[room_speed] * 14;
    // Fires 13 seconds before the leave alarm; leaveAlarm must not be 3, or this line would
    // overwrite it.
    self[alarm][3] = global[room_speed];
}

void EndLevel() {
    global[controles] = 0;
    global[ganhou] = 1;
}

void GiveExtraHeart() {
    if (global[maxHearts] < kMostHearts)
        global[maxHearts] += 1;
    else
        global[maxHearts] = kMostHearts;
    // The refill comes even at the limit: maxHearts 4 becomes 5 with 5 lives, and 5 stays 5 with 5
    // lives.
    global[lives] = global[maxHearts];
    const save::Bracket file;
    file.Write(save::kMaximoCoracoes, global[maxHearts]);
    file.Write(save::kHearts, global[lives]);
}

void GiveDoubleJump() {
    global[puloDuplo] = 1;
    const save::Bracket file;
    file.Write(save::kPuloDuplo, 1);
}

void GiveReward(BossReward reward) {
    if (reward == BossReward::ExtraHeart) GiveExtraHeart();
    if (reward == BossReward::DoubleJump) GiveDoubleJump();
}

void StopPlayTime() {
    global[contaTempo] = 0;
    global[tempoAuxiliar] = HasClock() ? Of(obj::oClock)[levelTime].Get() : Value(0);
}

void TakeBestTime(Inst self) {
    {
        const save::Bracket file;
        self[melhorTempoFase] = file.Read(save::BestTimeKey(global[room]));
    }
    // Lower is better and 0 means no record: saved 50 against 60 keeps 50, saved 0 against 60
    // takes 60.
    const bool recorded = self[melhorTempoFase] != 0 && self[melhorTempoFase] < global[tempoAuxiliar];
    self[salvaTempoFase] = recorded ? self[melhorTempoFase].Get() : global[tempoAuxiliar].Get();
}

// Without a clock the play time and the best time would be written as 0 over the saved ones (0
// also means "no best time"): neither is written then.
void SaveLevelTimes(Inst self) {
    const save::Bracket file;
    if (SavePlayTime(file)) file.Write(save::BestTimeKey(global[room]), self[salvaTempoFase]);
    file.Write(save::kInimigosEliminados, global[enemiesKilled]);
}

void DefeatBoss(Inst self, int row, const BossDefeatRules& rules) {
    AddBossPoints(self, row);
    if (rules.stompScoreRecord) {
        RecordBeatenScore();
    } else {
        AddBeatenHighscore();
        SaveHighScore();
    }
    if (rules.afterScore) rules.afterScore();
    if (rules.holdPicture) HoldPicture(self);
    FadeMusicInto(snd::xBossSuccess);
    ArmLevelEnd(self, rules.leaveAlarm);
    // Runs before EndLevel, so this defeat has not yet set ganhou when the hook is called.
    if (rules.afterAlarms) rules.afterAlarms();
    EndLevel();
    GiveReward(BossRewardOf(row));
    PlacePoints(self);
    ShowDefeat(self, rules.dropLook);
    CountDefeat();
    StopPlayTime();
    TakeBestTime(self);
    SaveLevelTimes(self);
    if (!rules.trailingRecords) return;
    PostPlayTime();
    PostDefeats();
    PostPlayTimeAchievements();
}

} // namespace game
