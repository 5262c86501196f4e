/*
 * Holds the one table of entry buttons and the one reading of moves that both pause menus use.
 * FillEntryButtons writes the `menu` array for the current language; TakeMoves changes `mpos` for
 * up and down itself and hands the sideways move back, since the menus' columns differ.
 */
#include "Game/Pause/PauseMenuShared.h"

#include "Game/Menus/MenuInput.h"
#include "Game/Pause/PauseLayout.h"

namespace game::pause {

namespace {
struct EntryButtons {
    SpriteId ingles, portugues;
};
// One row per entry, in the order scr_menu_pause switches on; a count above 8 would read past the
// end.
constexpr EntryButtons kEntries[] = {
    {spr::sBotaoResume, spr::sBotaoContinuar},  {spr::sBotaoRestart, spr::sBotaoRecomecar},
    {spr::sBotaoMap, spr::sBotaoMapa},          {spr::sBotaoSound, spr::sBotaoSom},
    {spr::sBotaoLanguage, spr::sBotaoIdioma},   {spr::sBotaoComoJogar, spr::sBotaoComoJogar},
    {spr::sBotaoRankings, spr::sBotaoRankings}, {spr::sBotaoConquistas, spr::sBotaoConquistas},
};
constexpr int kLanguageEntry = 4;
} // namespace

void FillEntryButtons(Inst self, int count, std::optional<SpriteId> atLanguage) {
    const bool english = global[idioma] == "ingles";
    if (!english && global[idioma] != "portugues") return;
    for (int entry = 0; entry < count; ++entry) {
        const SpriteId button = english ? kEntries[entry].ingles : kEntries[entry].portugues;
        self[menu][entry] = entry == kLanguageEntry && atLanguage ? *atLanguage : button;
    }
}

Value TakeMoves(Inst self) {
    // Every stick direction is updated before the first Move, so both axes are judged on this
    // step's reading.
    for (const input::Direction& way : {input::kMoveLeft, input::kMoveRight, input::kMoveUp, input::kMoveDown})
        input::UpdateStick(self, way.stick);
    const Value vertical = input::Move(self, input::kMoveUp, input::kMoveDown);
    const Value horizontal = input::Move(self, input::kMoveLeft, input::kMoveRight);
    if (vertical != 0 || horizontal != 0) input::ParkPointer();
    if (vertical != 0) {
        self[mpos] += vertical;
        // On a desktop system, down from entry 5 gives 6, which comes back to 0.
        input::Wrap(self, EntryCount());
    }
    return horizontal;
}

} // namespace game::pause
