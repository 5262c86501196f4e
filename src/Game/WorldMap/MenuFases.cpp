/*
 * Confirms the menu's selection: rebuilds its tables, checks the node's sprite, plays the sounds,
 * changes the room and then saves. The truncated mpos indexes both tables. A bonus stage's number
 * and key are derived from that position, not read from the node's click fields.
 */
#include "Game/WorldMap/MenuFases.h"

#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"
#include "Game/WorldMap/MapEntry.h"
#include "Game/WorldMap/MapNodes.h"

namespace game {
namespace {
constexpr int kInventory = 0, kFirstLevel = 1;
constexpr double kSelectPriority = 1; // a click on the node uses 0

void FillTables(Inst self) {
    // objetos covers the whole map, but fases just the 13 menu nodes, so the selection must stay
    // within 0 to 12.
    for (int n = 0; n < map::kNodeCount; ++n) self[objetos][n] = map::NodeObject(n);
    for (int i = 0; i < map::kMenuNodeCount; ++i) self[fases][i] = map::NodeRoom(map::NodeAt(i));
}

bool FirstLevelCleared() {
    return Of(obj::oLevel1)[unlockedTutorial] == save::kCleared;
}

void EnterTheInventory(Inst self) {
    map::ClickIntoTheInventory(kSelectPriority);
    self[mEntrouInventarioFases] = 1;
    fn::GoogleAnalytics_SendEventExt("ui_action", "entrou_inventario_fases", "extended", self[mEntrouInventarioFases]);
}

Value Destination(Inst self, int selected) {
    // The table holds room_level1 for this node, so the tutorial has to be put in its place here.
    if (selected == kFirstLevel && !FirstLevelCleared()) return rm::room_tutorial;
    return self[fases][selected];
}
} // namespace

void scr_menu_fases() {
    GAME_SCRIPT_FRAME(scr_menu_fases);
    if (RoomChangePending()) return;
    const Inst self = Self();
    FillTables(self);
    const int selected = Trunc(self[mpos]);
    if (map::ShowsNoEntry(Of(self[objetos][selected])[sprite_index])) return;
    if (selected == kInventory)
        EnterTheInventory(self);
    else
        map::FadeTheMusicOut(selected != kFirstLevel || FirstLevelCleared());
    ChangeRoom(Destination(self, selected));
    map::SaveLastPlayed(self[mpos]);
    const map::MapNode node = map::NodeAt(selected);
    // Position 4 records bonus stage 1 and position 8 stage 2.
    if (selected != kFirstLevel && self[fases][selected] == rm::room_memory && node.kind == map::NodeKind::Bonus)
        map::RecordBonusEntry(node.number, save::BonusStageKey(node.number).key);
}
GAME_SCRIPT_ENTRY(scr_menu_fases)

} // namespace game
