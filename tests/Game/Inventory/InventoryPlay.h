// The inventory as a player reaches it: the title loads the prepared save file (the player's standing
// and the inventory, by the game's one loader), then room_inventory is entered as from the map.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Game/support/Play.h"

namespace tarn::test {

struct InventoryVisit {
    std::string saveFile; // with no "preferencias" section: the language is written there
    const char* idioma = "ingles";
    const char* suit = "power0";
    bool pixels = false;
};

// A Play standing in room_inventory after one frame of the title.
class InventoryPlay : public Play {
public:
    explicit InventoryPlay(const InventoryVisit& visit);
};

// The inventory's globals as the title leaves them, for a run that starts in another room: maxItens
// 13 and the cells as given (the rest empty). Inside a setUp.
void InventoryAsTheTitleLeavesIt(const std::vector<double>& cells = {});

// Where cell k and card k stand in the window (their middles).
struct WindowPoint {
    int x, y;
};
WindowPoint CellMiddle(int cell);
WindowPoint CardMiddle(int card);

} // namespace tarn::test
