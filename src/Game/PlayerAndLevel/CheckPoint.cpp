// oCheckPoint: touched unlit once the room's entry transition is over, it becomes the room's
// restart point. It sounds, shows a rising, fading "Checkpoint!" once per life of the room, keeps
// its id, position and room in the checkpoint globals, saves the hearts, coins, suit and play
// time, and records the level time for the clock of the restarted room. The one that is the
// restart point of the room shows lit.
#include "Game/Common/Sound.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/PlayTime.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace {

constexpr const char* kText = "Checkpoint!";

void Activate(Inst self) {
    PlayEffect(snd::xCheckpoint);
    self[mostraPontos] = 1;
    global[checkpoint] = self[id];
    global[checkpointX] = self[x];
    global[checkpointY] = self[y];
    global[checkpointR] = global[room];
    {
        const save::Bracket file;
        file.Write(save::kHearts, global[lives]);
        file.Write(save::kTotalMoedas, global[moedas]);
        file.Write(save::kPowerUp, global[playerPoweredUp]);
    }
    SavePlayTime();
    global[tempoAuxiliar] = Of(obj::oClock)[levelTime];
    CheckPlayTimeAchievements();
}

// The text and its shadow, a frame higher and fainter each time.
void DrawRisingText(Inst self) {
    fn::draw_set_font(fnt::fItens);
    fn::draw_set_valign(fa_middle);
    fn::draw_set_halign(fa_center);
    fn::draw_set_alpha(self[ALPHA] * 0.3);
    fn::draw_set_colour(c_black);
    fn::draw_text(self[posicaoX] + 3, self[posicaoY] - 26, kText);
    fn::draw_set_alpha(self[ALPHA]);
    fn::draw_set_colour(c_white);
    fn::draw_text(self[posicaoX], self[posicaoY] - 29, kText);
    fn::draw_set_alpha(1);
    self[posicaoY] -= 0.3;
    self[ALPHA] -= 0.005;
}

// auxCheckpoint: 1 once the overlay that brought the player in has finished, 0 while one runs.
// Before the first overlay of a run it was never set, and reads as undefined does, 0: a level
// entered without the overlay activates no checkpoint (and raises no error).
int32_t OverlayFinished() {
    const Value aux = global[auxCheckpoint];
    return aux.IsUnset() ? 0 : Trunc(aux);
}

} // namespace

GAME_EVENT(oCheckPoint, Create_0) {
    self[posicaoX] = self[x];
    self[posicaoY] = self[y];
    self[mostraPontos] = 0;
    self[ALPHA] = 1;
    self[image_speed] = 0;
    self[image_index] = 0;
}

GAME_EVENT(oCheckPoint, Step_0) {
    if (!fn::instance_exists(obj::oTransicao) && fn::place_meeting(self[x], self[y], obj::oPlayer)) {
        if (self[image_index] == 0 && OverlayFinished() > 0) Activate(self);
    }
    if (global[room] == global[checkpointR]) self[image_index] = global[checkpoint] == self[id] ? 1 : 0;
}

GAME_EVENT(oCheckPoint, Draw_0) {
    fn::draw_self();
    if (self[mostraPontos] && self[ALPHA] >= 0) DrawRisingText(self);
}

} // namespace game
