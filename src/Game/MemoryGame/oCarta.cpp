// oCarta: a card of the memory-card stage. Chosen (clicked, or confirmed by the controller) while
// the player may choose and face down, it turns up and joins the try; the second card of a try ends
// it: a pair pays the shape's item and the sixth wins the stage, a miss costs an attempt and the
// fifth loses it. The card that ends the stage holds the alarm that leaves it.
#include "Game/Common/Sound.h"
#include "Game/Face/Face.h"
#include "Game/Inventory/ItemPickup.h"
#include "Game/MemoryGame/MemoryShapes.h"
#include "Game/PlayerAndLevel/PlayTime.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
using namespace memory;

namespace {
constexpr double kFadeOut = 0, kFadeTime = 1000;
constexpr int kLostSeconds = 7, kWonSeconds = 5;
constexpr int kBannerFrames = 59;

// The music faded out, then the sound: both only while the music plays.
void EndSound(SoundId sound) {
    if (!MusicOn()) return;
    fn::audio_sound_gain(global[musica], kFadeOut, kFadeTime);
    fn::audio_play_sound(sound, 0, false);
}

void Miss(Inst self) {
    global[flipAttempts] -= 1;
    if (global[flipAttempts] <= 0) {
        EndSound(snd::xGameOver);
        self[alarm][1] = global[room_speed] * kLostSeconds;
        global[contaTempo] = 0;
        SavePlayTimeAndReward();
        return;
    }
    PlayEffect(snd::xDamage);
    self[alarm][0] = global[room_speed];
}

// The stage won: the banner, the leaving alarm, and the best time of the stage kept with the play time.
void Win(Inst self) {
    EndSound(snd::xLevelSuccess);
    self[mostraFim] = 1;
    global[can_select] = 0;
    self[alarm][1] = global[room_speed] * kWonSeconds;
    global[contaTempo] = 0;
    global[tempoAuxiliar] = Of(obj::oClock)[levelTime];
    const save::RealKey bestTime = save::BestTimeKey(global[room]);
    {
        const save::Bracket file;
        self[melhorTempoFase] = file.Read(bestTime, 0);
    }
    const bool keepStored = self[melhorTempoFase] != 0 && self[melhorTempoFase] < global[tempoAuxiliar];
    self[salvaTempoFase] = keepStored ? self[melhorTempoFase].Get() : global[tempoAuxiliar].Get();
    const ExtraTime best{bestTime, self[salvaTempoFase]};
    SavePlayTimeAndReward(&best);
}

void Pair(Inst self) {
    global[selectionNumber] = 0;
    ClearMatch();
    global[can_select] = 1;
    if (const Shape* shape = ShapeOf(self[v::type])) {
        scr_itempickup(shape->prize);
        fn::show_debug_message(shape->foundLine);
    }
    global[memoryCount] += 1;
    if (global[memoryCount] != global[memoryTotal])
        PlayEffect(snd::xPowerup);
    else
        Win(self);
}

void Turn(Inst self) {
    self[flipped] = 1;
    global[selectionNumber] += 1;
    RecordInMatch(Trunc(global[selectionNumber]) - 1, self);
    if (global[selectionNumber] != 2) return;
    global[can_select] = 0;
    if (global[match].At(0, 0) == global[match].At(1, 0))
        Pair(self);
    else
        Miss(self);
}
} // namespace

GAME_EVENT(oCarta, Create_0) {
    self[v::type] = "null";
    self[flipped] = 0;
    self[mostraFim] = 0;
    self[incremento] = 0;
    self[posicaoFimX] = global[view_wview][0] / 2;
    self[posicaoFimY] = global[view_hview][0] / 2 - self[incremento];
    self[alphaFim] = 1;
    self[quadro] = 0;
    self[quadroMax] = kBannerFrames;
    self[clicado] = 0;
}

GAME_EVENT(oCarta, Mouse_4) {
    self[clicado] = 1;
}

GAME_EVENT(oCarta, Step_0) {
    if (!self[clicado]) return;
    if (global[can_select] == 1 && self[flipped] == 0) Turn(self);
    self[clicado] = 0;
}

} // namespace game
