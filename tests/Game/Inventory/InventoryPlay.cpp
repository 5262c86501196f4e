/*
 * Brings a run to the inventory the way a player gets there: it starts in the title room with the
 * visit's save text, runs one frame so that the title can load it, and only then enters
 * room_inventory. The helpers serve tests that fill the cells themselves or need a point in the
 * window for a cell or card.
 */
#include "Game/Inventory/InventoryPlay.h"

#include "Game/Inventory/InventoryScreen.h"
#include "Game/Inventory/Items.h"
#include "Game/support/StartUp.h"

namespace tarn::test {
using namespace game;

namespace {
// The language stands in the file, where the title's menu reads it.
PlayOptions TitleRun(const InventoryVisit& visit) {
    return {.room = rm::room_title,
            .saveFile = "[preferencias]\r\nidioma=\"" + std::string(visit.idioma) + "\"\r\n" + visit.saveFile,
            .pixels = visit.pixels,
            .setUp = StartUpGlobals({.then = [visit] { global[playerPoweredUp] = visit.suit; }})};
}
} // namespace

InventoryPlay::InventoryPlay(const InventoryVisit& visit) : Play(TitleRun(visit)) {
    Frames(1);
    Goto(rm::room_inventory);
}

void InventoryAsTheTitleLeavesIt(const std::vector<double>& cells) {
    global[maxItens] = items::kCells;
    // A short list is padded with kEmpty, and values past kCells are ignored.
    for (int cell = 0; cell < items::kCells; ++cell)
        global[inventory][cell] = cell < static_cast<int>(cells.size()) ? cells[cell] : items::kEmpty;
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
