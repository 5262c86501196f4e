/*
 * Stores the five click arguments on the clicked node, then lets mostraInfo choose between two
 * helpers that read them back. Zero moves the level menu's selection and the cursors to the node;
 * nonzero enters the node's room. The helpers meet in the menu's mpos: selecting writes it, and
 * entering saves it.
 */
#include "Game/WorldMap/EnterNode.h"

#include <string>

#include "Game/StoryAndLevelEnd/RoomChange.h"
#include "Game/WorldMap/MapEntry.h"

namespace game {
namespace {
constexpr int kInventory = 0;
constexpr double kClickPriority = 0; // the level menu's confirm uses 1

// The level menu's selection on the node, and every cursor on it from its next step.
void Select(Inst self) {
    Of(obj::oMenuFases)[mpos] = self[posicaoMenu];
    for (const Inst menu : With(obj::oMenuFases)) {
        const int at = Trunc(menu[mpos]);
        for (const Inst cursor : With(obj::oSelecionaFase)) {
            // Position and destination become the same point, so the cursor's next Step has
            // nothing to glide, takes x and y from here and opens the gate.
            cursor[origemX] = menu[faseX][at] + menu[ajusteX];
            cursor[origemY] = menu[faseY][at] + menu[ajusteY];
            cursor[destinoX] = menu[faseX][at] + menu[ajusteX];
            cursor[destinoY] = menu[faseY][at] + menu[ajusteY];
        }
    }
}

void Enter(Inst self) {
    if (self[posicaoMenu] == kInventory)
        map::ClickIntoTheInventory(kClickPriority);
    else
        map::FadeTheMusicOut(!(self[roomDestino] == rm::room_tutorial));
    ChangeRoom(self[roomDestino]);
    map::SaveLastPlayed(Of(obj::oMenuFases)[mpos]);
    if (!self[faseBonus]) return;
    const Value key = self[salvaFaseBonus];
    map::RecordBonusEntry(self[localizaBonus], key.IsText() ? key.Text() : "");
}
} // namespace

void scr_entra_fase(const Value& menuPosition, const Value& room, const Value& bonus, const Value& bonusStage,
                    const Value& bonusKey) {
    GAME_SCRIPT_FRAME(scr_entra_fase);
    const Inst self = Self();
    self[posicaoMenu] = menuPosition;
    self[roomDestino] = room;
    self[faseBonus] = bonus;
    self[localizaBonus] = bonusStage;
    self[salvaFaseBonus] = bonusKey;
    // A click refused here has already replaced the node's five fields.
    if (!global[liberaNavegacao] || map::ShowsNoEntry(self[sprite_index])) return;
    if (!self[mostraInfo])
        Select(self);
    else if (!RoomChangePending())
        Enter(self);
}
GAME_SCRIPT_ENTRY(scr_entra_fase)

} // namespace game
