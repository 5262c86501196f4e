/*
 * Scores a stomp and plays out a common enemy's defeat. The score must be raised before
 * RecordBeatenScore compares it, and the defeat counted before it is saved and posted. Setting
 * mostraPontos switches the Draw event from the enemy to its defeat picture and points.
 */
#include "Game/Enemies/Stomp.h"

#include "Game/Common/Sound.h"
#include "Game/Enemies/StoreRecords.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {

void BouncePlayer() {
    for (Inst player : With(obj::oPlayer))
        player[vsp] = -player[jumpSpeed];
}

void AddKindPoints(Inst self) {
    // Chaser is tested first because oInimigoPersegue also fears heights: it earns 200, not 100.
    if (self[chaser])
        global[score] += self[pontosPersegue];
    else if (self[fearOfHeights])
        global[score] += self[pontosEsperto];
    else
        global[score] += self[pontosComum];
}

void RecordBeatenScore() {
    // A score equal to the best records nothing.
    if (!(fn::highscore_value(1) < global[score])) return;
    fn::highscore_add("Player 1", global[score]);
    {
        const save::Bracket file;
        file.Write(save::kHighScore, global[score]);
    }
    store::PostScore(store::kScoreLeaderboardId, global[score]);
}

void PlayStompSound() {
    PlayEffect(snd::xEnemy);
}

void PlacePoints(Inst self) {
    self[posicaoPontosX] = self[x];
    self[posicaoPontosY] = self[y];
}

void ShowDefeat(Inst self, bool dropLook) {
    if (dropLook) {
        self[depth] = -11;
        self[sprite_index] = -1;
    }
    self[mostraPontos] = 1;
    self[vivo] = 0;
}

void LiftDefeated(Inst self) {
    self[y] -= 50;
}

void CountDefeat() {
    global[enemiesKilled] += 1;
}

void SaveDefeats() {
    const save::Bracket file;
    file.Write(save::kInimigosEliminados, global[enemiesKilled]);
}

void PostDefeats() {
    store::PostScore(store::kEnemiesLeaderboardId, global[enemiesKilled]);
}

void DefeatCommon(Inst self) {
    PlayStompSound();
    // Taken before the lift, so the text starts from the enemy's original height, not 50 pixels
    // higher.
    PlacePoints(self);
    ShowDefeat(self);
    LiftDefeated(self);
    CountDefeat();
    SaveDefeats();
    PostDefeats();
}

} // namespace game
