// The information header that the node under the cursor draws across the top of the GUI layer:
// its title in the player's language over a soft shadow, centred on the view's width; a level's
// three special coins to the left (taken or not); a bonus stage's one coin with the player's total
// and the words for bonus stage; the inventory's word; a castle's title alone. Another kind draws
// nothing, another language no text (the coins still). The state is left at fSmall, centred, top,
// white, alpha 1. Run on the node with its two titles and its panel kind.
#pragma once

#include "Game/Face/Face.h"

namespace game {

void scr_mostra_info_fase(const Value& english, const Value& portuguese, const Value& kind);

} // namespace game
