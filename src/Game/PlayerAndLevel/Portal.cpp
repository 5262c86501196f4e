// oPortal, the end of a level. The first touch once no overlay is left ends the level: the portal
// spins twice and rests on its last frame, the music fades under the success jingle, the clock stops
// and the room's best time (the lowest level time, 0 meaning none) is saved with the play time. A
// second later the level is recorded as cleared; five seconds later the level-won screen, or the
// world map after the first clear of room_level1, or the special ending once every special coin is
// held and the final stage cleared. Every step of contact switches the controls off and wins.
#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/Achievements.h"
#include "Game/PlayerAndLevel/PlayTime.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/StoryAndLevelEnd/LevelWonScreen.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {

constexpr double kSpinSpeed = 3, kLastFrame = 59;
constexpr double kFadeMilliseconds = 1000;
constexpr double kSecondsToTheEnd = 5;
constexpr double kAllSpecialCoins = 135;

bool InFirstLevel() {
    return global[room] == rm::room_level1;
}

void FadeUnderTheJingle() {
    if (!MusicOn()) return;
    fn::audio_sound_gain(global[musica], 0, kFadeMilliseconds);
    fn::audio_play_sound(snd::xLevelSuccess, 0, false);
}

void SaveTheBestTime(Inst self) {
    const save::RealKey best = save::BestTimeKey(global[room]);
    {
        const save::Bracket file;
        self[melhorTempoFase] = file.Read(best);
    }
    const bool kept = self[melhorTempoFase] != 0 && self[melhorTempoFase] < global[tempoAuxiliar];
    self[salvaTempoFase] = kept ? self[melhorTempoFase].Get() : global[tempoAuxiliar].Get();
    const save::Bracket file;
    SavePlayTime(file);
    file.Write(best, self[salvaTempoFase]);
}

void EndTheLevel(Inst self) {
    self[image_speed] = kSpinSpeed;
    FadeUnderTheJingle();
    if (InFirstLevel()) {
        const save::Bracket file;
        self[continuando] = file.Read(save::LevelKey(2)); // before this clear is recorded
    }
    self[finalizou] = 0;
    self[alarm][0] = global[room_speed] * kSecondsToTheEnd;
    self[alarm][1] = global[room_speed];
    global[contaTempo] = 0;
    global[tempoAuxiliar] = Of(obj::oClock)[levelTime];
    SaveTheBestTime(self);
    CheckPlayTimeAchievements();
}

bool AllClear(Inst self) {
    {
        const save::Bracket file;
        self[totalMoedaEspecial] = file.Read(save::kTotalMoedaEspecial);
        self[finalizouGame] = file.Read(save::LevelKey(50));
    }
    return self[totalMoedaEspecial] >= kAllSpecialCoins && self[finalizouGame] >= save::kCleared;
}

} // namespace

GAME_EVENT(oPortal, Create_0) {
    self[finalizou] = 1;
    self[voltasTotal] = 1;
    self[voltas] = 0;
    if (InFirstLevel()) self[continuando] = 0;
    self[image_speed] = 0;
    self[image_index] = 0;
}

GAME_EVENT(oPortal, Collision_186) {
    if (fn::instance_exists(obj::oTransicao)) return;
    if (self[finalizou]) EndTheLevel(self);
    global[controles] = 0;
    global[ganhou] = 1;
}

// Animation End: a loop counted, then still on the last frame.
GAME_EVENT(oPortal, Other_7) {
    if (self[voltas] < self[voltasTotal]) {
        self[voltas] += 1;
        return;
    }
    self[image_speed] = 0;
    self[image_index] = kLastFrame;
}

GAME_EVENT(oPortal, Alarm_1) {
    scr_salva_fase();
}

GAME_EVENT(oPortal, Alarm_0) {
    const bool allClear = AllClear(self);
    if (InFirstLevel() && !(self[continuando] >= save::kOpen)) {
        ChangeRoomFromSelf(rm::room_map1); // the first clear of level 1
        return;
    }
    if (!allClear) {
        ShowLevelWonScreen();
        return;
    }
    achievement::Grant(achievement::kAllClear);
    ChangeRoomFromSelf(rm::room_story_final_special);
}

GAME_EVENT(oPortal, Draw_0) {
    fn::draw_self();
}

} // namespace game
