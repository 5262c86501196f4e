#include "Game/Pause/PauseExitToMap.h"

#include "Game/Common/Sound.h"
#include "Game/Pause/PauseLayout.h"
#include "Game/Pause/PauseScript.h"
#include "Game/PlayerAndLevel/PlayTime.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/ScreenAndAmbience/AmbienceControllers.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game::pause {

namespace {
constexpr double kFullGain = 1, kFadeTime = 500;

// A saved setting is on when it is the text "true" (as the options store it) or, taken as a
// number, above 0.5.
bool SettingOn(const Value& saved) {
    return save::IsOn(saved) || static_cast<bool>(saved);
}

// The saved day-and-night and weather settings applied, the missing ambience controllers made,
// the snapshot freed, and the change to the world map.
void OnToTheMap(Inst self, bool click) {
    {
        const save::Bracket file;
        self[tempoSalvo] = file.ReadText(save::kTempo);
        self[climaSalvo] = file.ReadText(save::kClima);
    }
    global[cicloTemporal] = SettingOn(self[tempoSalvo]) ? 1 : 0;
    global[particulas] = SettingOn(self[climaSalvo]) ? 1 : 0;
    EnsureAmbienceControllers();
    self[mundoAtual] = rm::room_map1;
    fn::show_debug_message("Abriu level 1!");
    if (click) PlayEffect(snd::xSelect);
    FreeSnapshot(self);
    ChangeRoomFromSelf(self[mundoAtual]);
}

// The play time saved with the hearts, then the platform's play-time rewards.
void SaveWithHearts() {
    const ExtraTime hearts{save::kHearts, global[lives]};
    SavePlayTimeAndReward(&hearts);
}
} // namespace

void ExitToMap(Inst self) {
    if (RoomChangePending()) return;
    fn::audio_sound_gain(global[musica], kFullGain, kFadeTime);
    global[contaTempo] = 0;
    SaveWithHearts();
    global[paused] = 0;
    OnToTheMap(self, false);
}

void MapEntry(Inst self) {
    if (RoomChangePending()) return;
    fn::audio_sound_gain(global[musica], kFullGain, kFadeTime);
    global[paused] = 0;
    global[contaTempo] = 0;
    if (TouchSystem())
        SaveWithHearts();
    else
        SavePlayTime();
    OnToTheMap(self, true);
}

} // namespace game::pause
