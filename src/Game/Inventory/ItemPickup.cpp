/*
 * Puts an item in the lowest empty cell and saves that cell alone.
 */
#include "Game/Inventory/ItemPickup.h"

#include "Game/Inventory/Items.h"

namespace game {

Value scr_itempickup(const Value& item) {
    GAME_SCRIPT_FRAME(scr_itempickup);
    for (int cell = 0; global[maxItens] > cell; ++cell) {
        if (!items::IsEmpty(global[inventory][cell])) continue;
        // The global changes first, because SaveCell reads the content back from it.
        global[inventory][cell] = item;
        const save::Bracket file;
        items::SaveCell(file, cell);
        return Value(cell);
    }
    return Value(items::kEmpty);
}
GAME_SCRIPT_ENTRY(scr_itempickup)

} // namespace game
