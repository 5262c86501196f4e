// The scripts that move the player's progress on, each run on its caller (the caller's event, the
// caller as self; what they keep stays on it), each returning 0 and none changing the room itself:
// a room change they start goes through the overlay, its id kept in the caller's `i`.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Play chosen from the main menu (only while passaTela is set): the day-and-night and weather
// settings restored from the file, their controllers made, and the world map when level 2 is open
// or cleared, else the difficulty room.
Value scr_inicia();
// The day-and-night and weather settings as their flags' texts were read from the file: each global
// (cicloTemporal, particulas) 1 when its flag is on; a flag not on is written back "false".
void RestoreAmbienceSettings(const Value& tempo, const Value& clima);
// A level finished (the portal's alarm, a beaten boss): the best score kept, the level recorded as
// cleared and the next one opened (for room_level0 to room_level10), the hearts, coins and suit
// saved, the restart point cleared, the analytics told.
Value scr_salva_fase();
// A new game (only while passaTela is set): the file reset to the settings, totals and play time,
// the run's globals reset, and the difficulty room.
Value scr_recomeca();
// The level played starts again from its restart point: the play time and hearts saved, the
// play-time achievements, and the same room.
Value scr_recomeca_fase();

} // namespace game
