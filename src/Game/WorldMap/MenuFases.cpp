#include "Game/WorldMap/MenuFases.h"

#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"
#include "Game/WorldMap/MapNodes.h"

namespace game {
namespace {
constexpr int kInventory = 0, kFirstLevel = 1;
constexpr double kSelectPriority = 1;
constexpr double kFadeMilliseconds = 1000;

void FillTables(Inst self) {
    for (int n = 0; n < map::kNodeCount; ++n) self[objetos][n] = map::NodeObject(n);
    for (int i = 0; i < map::kMenuNodeCount; ++i) self[fases][i] = map::NodeRoom(map::NodeAt(i));
}

// Locked nodes, cleared castles and won bonus stages cannot be entered.
bool Refused(const Value& shown) {
    for (const SpriteId s : {spr::sBlock, spr::sBlockMemory, spr::sBlockCastelo, spr::sBlockCasteloFinal,
                             spr::sOKCastelo, spr::sOKCasteloFinal, spr::sOKMemory})
        if (shown == s) return true;
    return false;
}

bool FirstLevelCleared() {
    return Of(obj::oLevel1)[unlockedTutorial] == save::kCleared;
}

void FadeInto(bool enteringSound) {
    if (!MusicOn()) return;
    fn::audio_sound_gain(global[musica], 0, kFadeMilliseconds);
    if (enteringSound) fn::audio_play_sound(snd::xEnteringLevel, 0, false);
}

void EnterTheInventory(Inst self) {
    if (MusicOn()) fn::audio_play_sound(snd::xSelect, kSelectPriority, false);
    self[mEntrouInventarioFases] = 1;
    fn::GoogleAnalytics_SendEventExt("ui_action", "entrou_inventario_fases", "extended", self[mEntrouInventarioFases]);
}

Value Destination(Inst self, int selected) {
    if (selected == kFirstLevel && !FirstLevelCleared()) return rm::room_tutorial;
    return self[fases][selected];
}

void RecordBonusEntry(int selected) {
    const map::MapNode node = map::NodeAt(selected);
    if (node.kind != map::NodeKind::Bonus) return;
    global[faseBonus] = node.number;
    const save::Bracket file;
    file.Write(save::BonusStageKey(node.number), save::kEnteredNotWon);
}
} // namespace

void scr_menu_fases() {
    GAME_SCRIPT_FRAME(scr_menu_fases);
    if (RoomChangePending()) return;
    const Inst self = Self();
    FillTables(self);
    const int selected = Trunc(self[mpos]);
    if (Refused(Of(self[objetos][selected])[sprite_index])) return;
    if (selected == kInventory)
        EnterTheInventory(self);
    else
        FadeInto(selected != kFirstLevel || FirstLevelCleared());
    ChangeRoom(Destination(self, selected));
    {
        const save::Bracket file;
        file.Write(save::kLastPlayed, self[mpos]);
    }
    if (selected != kFirstLevel && self[fases][selected] == rm::room_memory) RecordBonusEntry(selected);
}
GAME_SCRIPT_ENTRY(scr_menu_fases)

} // namespace game
