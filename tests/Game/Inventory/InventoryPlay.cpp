#include "Game/Inventory/InventoryPlay.h"

#include "Game/Inventory/InventoryScreen.h"
#include "Game/Inventory/Items.h"
#include "Game/support/StartUp.h"

namespace tarn::test {
using namespace game;

PlayOptions InventoryRun(InventoryVisit visit) {
    return {.room = rm::room_inventory, .saveFile = visit.saveFile, .setUp = StartUpGlobals({.then = [visit] {
                                                                        items::Load();
                                                                        global[lives] = visit.lives;
                                                                        global[maxHearts] = visit.maxHearts;
                                                                        global[idioma] = visit.idioma;
                                                                        global[playerPoweredUp] = visit.suit;
                                                                        global[paused] = 1;
                                                                        if (visit.then) visit.then();
                                                                    }})};
}

WindowPoint CellMiddle(int cell) {
    const items::Point at = items::CellCorner(cell);
    return {static_cast<int>(at.x) + 40, static_cast<int>(at.y) + 40};
}

WindowPoint CardMiddle(int card) {
    const items::Point at = items::CardCorner(card);
    return {static_cast<int>(at.x) + 68, static_cast<int>(at.y) + 82};
}

} // namespace tarn::test
