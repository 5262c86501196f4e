// scr_itemdrop: a suit swapped with the one worn, or hearts given back.
#include "Game/Common/Sound.h"
#include "Game/Inventory/ItemPickup.h"
#include "Game/Inventory/Items.h"

namespace game {
namespace {

// "power1" to "power4" as 1 to 4; "power0" and anything else as none.
std::optional<int> WornSuit() {
    const Value worn = global[playerPoweredUp];
    for (int suit = 1; suit <= items::kSuits; ++suit)
        if (worn == "power" + std::to_string(suit)) return suit;
    return std::nullopt;
}

void PutOn(int cell, int suit) {
    const std::optional<int> before = WornSuit();
    global[playerPoweredUp] = "power" + std::to_string(suit);
    global[inventory][cell] = before ? Value(*before) : Value(items::kEmpty);
    const save::Bracket file;
    file.Write(save::kPowerUp, global[playerPoweredUp]);
    items::SaveCell(file, cell);
}

// A heart item works only while hearts are missing: one heart, or all of them.
bool GiveHearts(int cell, int item) {
    if (!(global[lives] < global[maxHearts])) return false;
    if (item == items::kOneHeart)
        global[lives] += 1;
    else
        global[lives] = global[maxHearts];
    global[inventory][cell] = items::kEmpty;
    const save::Bracket file;
    file.Write(save::kHearts, global[lives]);
    items::SaveCell(file, cell);
    return true;
}

} // namespace

Value scr_itemdrop(const Value& cellValue) {
    GAME_SCRIPT_FRAME(scr_itemdrop);
    const std::optional<int> cell = items::CellIndex(cellValue);
    if (!cell) return Value(0.0);
    const std::optional<int> item = items::KnownItem(global[inventory][*cell]);
    if (!item) return Value(0.0);
    if (*item <= items::kSuits)
        PutOn(*cell, *item);
    else if (!GiveHearts(*cell, *item))
        return Value(0.0);
    PlayEffect(snd::xItemPowerup);
    return Value(1.0);
}
GAME_SCRIPT_ENTRY(scr_itemdrop)

} // namespace game
