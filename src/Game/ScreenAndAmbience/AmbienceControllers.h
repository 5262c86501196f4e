// The one road by which the game makes its two persistent ambience controllers: the day and night
// cycle `oTempo` and the weather `oClima`. Every creator of the game (scr_inicia, scr_recomeca,
// scr_menu_venceu, scr_game_over, scr_menu_pause, the Steps of oInventory, oPause and
// oMemoryGameControl) calls it.
#pragma once

namespace game {

// Makes `oTempo`, then `oClima`, at (0, 0), each only when the room holds none, a deactivated one
// (switched off by its settings toggle) included: there is never a second of either.
void EnsureAmbienceControllers();

} // namespace game
