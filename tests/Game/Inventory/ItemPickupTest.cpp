// Items taken into the inventory: the first empty cell and its slot, nothing when every cell is
// full, the slots past the cells untouched; an item lying in a level taken by the player.
#include <gtest/gtest.h>

#include <functional>

#include "Game/Inventory/InventoryPlay.h"
#include "Game/Inventory/ItemPickup.h"
#include "Game/support/LevelSetUp.h"
#include "Game/support/StartUp.h"

namespace tarn::test {
namespace {
using namespace game;

// A file with an item in slot 13, past the cells, and the title's inventory with its first `used`
// cells holding item 6.
const std::string kSlotPastTheCells = "[inventario]\r\nslot13=\"2.000000\"\r\n";

std::function<void()> CellsInUse(int used) {
    return StartUpGlobals({.then = [used] { InventoryAsTheTitleLeavesIt(std::vector<double>(used, 6)); }});
}

TEST(ItemPickup, TheItemTakesTheFirstEmptyCellAndItsSlot) {
    const struct {
        int used, item;
        double cell;
    } kCases[] = {{0, 4, 0}, {4, 2, 4}, {13, 3, -1}};
    for (const auto& c : kCases) {
        Play play({.room = rm::room_inventory, .saveFile = kSlotPastTheCells, .setUp = CellsInUse(c.used)});
        play.ForgetCalls();
        Value cell;
        play.As(Inst(), [&] { cell = scr_itempickup(Value(c.item)); });
        EXPECT_EQ(cell, c.cell) << c.used;
        const std::vector<BuiltinCallRecord> writes = play.CallsOf("ini_write_real");
        if (c.cell < 0) {
            EXPECT_TRUE(writes.empty()) << c.used;
            continue;
        }
        const std::string slot = "slot" + std::to_string(static_cast<int>(c.cell));
        ASSERT_EQ(writes.size(), 1u) << c.used;
        EXPECT_EQ(play.Ini("inventario", slot), "\"" + std::to_string(c.item) + ".000000\"") << c.used;
        EXPECT_EQ(global[inventory][static_cast<int>(c.cell)], c.item);
        EXPECT_EQ(play.Ini("inventario", "slot13"), "\"2.000000\"");
    }
}

TEST(ItemPickup, AnItemInALevelIsTakenByThePlayerAndStaysWhileEveryCellIsFull) {
    for (const int used : {0, 13}) {
        Play play({.room = rm::room_level1, .setUp = CellsInUse(used)});
        play.Frames(1);
        const Inst player = play.First(obj::oPlayer);
        const Inst lying = play.Create(obj::oItem, player[x].AsReal().raw(), player[y].AsReal().raw() - 40);
        play.As(lying, [] { Self()[item] = 2; });
        play.Frames(2);
        if (used == 0) {
            EXPECT_EQ(play.Count(obj::oItem), 0);
            EXPECT_EQ(global[inventory][0], 2);
            EXPECT_EQ(play.Ini("inventario", "slot0"), "\"2.000000\"");
        } else {
            EXPECT_EQ(play.Count(obj::oItem), 1);
        }
    }
}

} // namespace
} // namespace tarn::test
