// The two ambience switches of a paused game: the day and night cycle (cicloTemporal, oTempo,
// "tempo") and the weather (particulas, oClima, "clima"). Each flips its flag, stops its controller
// (deactivated, keeping its state; the weather's particles cleared too) or starts it again with a
// full delay before its next change, stores "true" or "false", says so on the debug output and
// clicks. Outside a pause each does nothing at all. No arguments; each returns 0.
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value scr_ciclo_temporal();
Value scr_clima_dinamico();

} // namespace game
