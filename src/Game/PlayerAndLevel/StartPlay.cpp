// scr_inicia: play from the main menu. A game is under way once level 2 is open or cleared (so
// level 1 was cleared): a player who has cleared only room_level0 starts at the difficulty room
// again, with the file as it is. A setting whose flag is not on is written "false", which makes the
// file on a first start.
#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/ScreenAndAmbience/AmbienceControllers.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {

// The global follows the kept flag; a flag not on is written back "false" in its own bracket.
void RestoreSetting(const Value& kept, const save::FlagKey& key, GlobalVar<VarKind::Real> setting) {
    if (save::IsOn(kept)) {
        global[setting] = 1;
        return;
    }
    global[setting] = 0;
    const save::Bracket file;
    file.Write(key, false);
}

} // namespace

void RestoreAmbienceSettings(const Value& tempo, const Value& clima) {
    RestoreSetting(tempo, save::kTempo, cicloTemporal);
    RestoreSetting(clima, save::kClima, particulas);
}

Value scr_inicia() {
    GAME_SCRIPT_FRAME(scr_inicia);
    if (!global[passaTela]) return Value(0);
    const Inst self = Self();
    global[paused] = 0;
    {
        const save::Bracket file;
        self[tempoSalvo] = file.ReadText(save::kTempo);
        self[climaSalvo] = file.ReadText(save::kClima);
        self[continuandoJogo] = file.Read(save::LevelKey(2));
    }
    RestoreAmbienceSettings(self[tempoSalvo], self[climaSalvo]);
    EnsureAmbienceControllers();
    self[mundoAtual] = rm::room_map1;
    fn::show_debug_message("Abriu level 1!");
    PlayEffect(snd::xSelect);
    ChangeRoomFromSelf(self[continuandoJogo] >= save::kOpen ? self[mundoAtual].Get()
                                                            : Value(rm::room_difficulty));
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_inicia)

} // namespace game
