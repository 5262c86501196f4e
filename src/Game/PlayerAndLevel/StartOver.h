// What a new game and a game over share: the save file reset to what carries over (save::Reset,
// "filtros" missing read as the caller's default), the values read kept on the caller, the language
// following the kept one once the new file is written (a failed write leaves the old file and
// `idioma` as they were), the hearts and the pause, the day-and-night and weather switches from the
// kept settings with their controllers, and no restart point.
#pragma once

#include "Game/Face/Face.h"

namespace game {

void StartOver(Inst caller, double filtrosFallback);

} // namespace game
