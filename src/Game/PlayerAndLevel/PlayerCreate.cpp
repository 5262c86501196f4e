// oPlayer's Create: the saved hearts, statistics, suit, difficulty and best score, the suit's
// speeds, and the checkpoint of a restart. Every room start runs it afresh.
#include "Game/Face/Face.h"
#include "Game/Menus/GamepadConnection.h"
#include "Game/PlayerAndLevel/PlayerSuit.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace {
using player::Suit;

void LoadSaved(Inst self) {
    const save::Bracket file;
    self[vidas] = file.Read(save::kHearts, global[lives]);
    self[totalMoedas] = file.Read(save::kTotalMoedas);
    self[totalMoedaEspecial] = file.Read(save::kTotalMoedaEspecial);
    self[habilitaPuloDuplo] = file.Read(save::kPuloDuplo);
    self[totalMortes] = file.Read(save::kTotalMortes);
    self[inimigosEliminados] = file.Read(save::kInimigosEliminados);
    self[powerUpPlayer] = file.Read(save::kPowerUp);
    self[pontuacao] = file.Read(save::kHighScore);
    self[nivelDificuldade] = file.Read(save::kDificuldade);
}

// The save file and the runtime's highscore table end up with the same best score, whichever of
// the two holds one.
void TakeBestScore(Inst self) {
    if (self[pontuacao] != 0) {
        global[score] = self[pontuacao];
        if (fn::highscore_value(1) < global[score]) fn::highscore_add("Player 1", global[score]);
        return;
    }
    const Value best = fn::highscore_value(1);
    if (best == 0) {
        global[score] = 0;
        return;
    }
    global[score] = best;
    const save::Bracket file;
    file.Write(save::kHighScore, global[score]);
}

void TakeSuitSpeeds(Inst self) {
    self[moveSpeedNormal] = 4;
    self[moveSpeedPowerUp] = 8;
    self[moveRunning] = 2;
    self[moveSpeed] = player::LandMoveSpeed(self);
    self[jumps] = 0;
    global[puloDuplo] = self[habilitaPuloDuplo];
    self[jumpsMaxNormal] = global[puloDuplo] ? 2 : 1;
    self[jumpsMaxPowerUp] = 999999;
    self[jumpsMax] = Suit("power3") ? self[jumpsMaxPowerUp] : self[jumpsMaxNormal];
    self[jumpSpeedNormal] = 10;
    self[jumpSpeedPowerUp] = 15;
    self[jumpSpeedVoa] = 6;
    self[jumpSpeedAgua] = 5;
    self[jumpSpeed] = player::LandJumpSpeed(self);
    self[accel] = 0.5;
    self[fric] = 0.5;
}

} // namespace

GAME_EVENT(oPlayer, Create_0) {
    global[tocaDead] = 1;
    global[ganhou] = 0;
    global[perdeu] = 0;
    self[podeSair] = 0;
    self[alarmeSair] = 0;
    LoadSaved(self);
    global[modoDificuldade] = self[nivelDificuldade];
    // lives holds a whole number (halves to even); none left, or a value that is none, gives the
    // maximum: a NaN or an infinity stores as the smallest integer.
    global[lives] = self[vidas];
    if (global[lives] <= 0) global[lives] = global[maxHearts];
    global[playerPoweredUp] = self[powerUpPlayer];
    global[moedas] = self[totalMoedas];
    global[moedaEspecial] = self[totalMoedaEspecial];
    global[mortes] = self[totalMortes];
    global[enemiesKilled] = self[inimigosEliminados] == 0 ? Value(0) : self[inimigosEliminados].Get();
    TakeBestScore(self);
    self[velocidadeAnima] = 1;
    self[grav] = player::LandGravity();
    self[hsp] = 0;
    self[hspCarry] = 0;
    self[vsp] = 0;
    self[image_speed] = self[velocidadeAnima];
    global[swim] = 0;
    global[tocouInimigo] = 0;
    self[image_alpha] = 1;
    self[tocouAgua] = 0;
    self[parouNaAgua] = 0;
    self[ladder] = 0;
    global[encostouEscada] = 0;
    self[tamanho] = 1;
    self[image_xscale] = self[tamanho];
    self[image_yscale] = self[tamanho];
    TakeSuitSpeeds(self);
    if (global[checkpointR] == global[room]) {
        self[x] = global[checkpointX];
        self[y] = global[checkpointY];
    }
    self[key_down] = 0;
    self[ligaDetectaControle] = 1;
    self[pad] = 0;
    fn::gamepad_set_axis_deadzone(self[pad], kGamepadDeadZone);
    fn::gamepad_set_button_threshold(self[pad], kGamepadButtonThreshold);
}

} // namespace game
