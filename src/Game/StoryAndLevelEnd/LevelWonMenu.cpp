#include "Game/StoryAndLevelEnd/LevelWonMenu.h"

#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/ScreenAndAmbience/AmbienceControllers.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {

constexpr double kFullGain = 1, kGainTime = 500; // milliseconds

// The effect of a choice, unless its room change would be refused.
void PlayForTheChange(SoundId effect) {
    if (!RoomChangePending()) PlayEffect(effect);
}

// The day-and-night and weather settings as saved, their controllers, and the map.
void GoToTheMap(Inst self) {
    fn::audio_sound_gain(global[musica], kFullGain, kGainTime);
    global[paused] = 0;
    {
        const save::Bracket file;
        self[tempoSalvo] = file.ReadText(save::kTempo);
        self[climaSalvo] = file.ReadText(save::kClima);
    }
    global[cicloTemporal] = save::IsOn(self[tempoSalvo]) ? 1 : 0;
    global[particulas] = save::IsOn(self[climaSalvo]) ? 1 : 0;
    EnsureAmbienceControllers();
    self[mundoAtual] = rm::room_map1;
    fn::show_debug_message("Abriu level 1!");
    PlayForTheChange(snd::xSelect);
    ChangeRoom(self[mundoAtual]);
}

// Every bonus stage is the one memory-card room; the stage the screen opened is marked as entered.
void GoToTheBonusStage(Inst self) {
    PlayForTheChange(snd::xEnteringLevel);
    ChangeRoom(rm::room_memory);
    if (!self[liberaBonus]) return; // no stage opened: no key to mark
    const save::Bracket file;
    file.Write(save::BonusStageKey(Value(self[faseBonusLiberada])), save::kEnteredNotWon);
}

} // namespace

Value scr_menu_venceu() {
    GAME_SCRIPT_FRAME(scr_menu_venceu);
    const Inst self = Self();
    switch (Trunc(self[mpos])) {
    case 0:
        scr_proximo();
        break;
    case 1:
        scr_recomeca_fase();
        break;
    case 2:
        GoToTheMap(self);
        break;
    case 3:
        GoToTheBonusStage(self);
        break;
    default:
        break;
    }
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_menu_venceu)

Value scr_proximo() {
    GAME_SCRIPT_FRAME(scr_proximo);
    PlayForTheChange(snd::xEnteringLevel);
    const Value next = fn::room_next(global[room]);
    if (fn::room_exists(next)) {
        ChangeRoom(next);
    } else {
        global[finishGame] = 1;
        ChangeRoom(rm::room_credits);
    }
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_proximo)

} // namespace game
