// room_inventory entered from the map with a prepared save file: the start-up globals, the
// inventory loaded from the file as the title loads it, and the player's hearts.
#pragma once

#include <functional>
#include <string>

#include "Game/support/Play.h"

namespace tarn::test {

struct InventoryVisit {
    std::string saveFile;
    double lives = 2;
    double maxHearts = 3;
    const char* idioma = "ingles";
    const char* suit = "power0";
    std::function<void()> then = {};
};

PlayOptions InventoryRun(InventoryVisit visit);

// Where cell k and card k stand in the window (their middles).
struct WindowPoint {
    int x, y;
};
WindowPoint CellMiddle(int cell);
WindowPoint CardMiddle(int card);

} // namespace tarn::test
