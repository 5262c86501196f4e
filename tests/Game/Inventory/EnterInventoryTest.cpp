// The world map's inventory button: its first-visit flag from the file, and a click that enters
// the inventory while the map lets the player move.
#include <gtest/gtest.h>

#include "Game/support/Mouse.h"
#include "Game/support/StartUp.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr int kButtonX = 48, kButtonY = 492; // its middle, at the view's bottom-left

// The map closes its navigation while its cursor glides to another node.
TEST(EnterInventory, TheFlagIsFalseUntilTheFirstVisitWhichAClickRecords) {
    const struct {
        bool navigation;
        bool enters;
    } kCases[] = {{true, true}, {false, false}};
    for (const auto& c : kCases) {
        Play play({.room = rm::room_map1, .setUp = StartUpGlobals()});
        play.Frames(2);
        if (!c.navigation) {
            play.Tap(VK_RIGHT);
            play.Frames(1);
            ASSERT_FALSE(global[liberaNavegacao]);
        }
        const Inst button = play.First(obj::oEnterInventory);
        EXPECT_EQ(button[clicouPersonagemInventario], "false");
        const int overlays = play.Count(obj::oTransicao);
        ClickAt(play, kButtonX, kButtonY);
        play.Frames(1);
        EXPECT_EQ(play.Count(obj::oTransicao) - overlays, c.enters ? 1 : 0) << c.navigation;
        if (!c.enters) continue;
        EXPECT_EQ(global[targetRoom], rm::room_inventory.index);
        EXPECT_EQ(button[clicouPersonagemInventario], "true");
        EXPECT_EQ(play.Ini("preferencias", "inventario"), "\"true\"");
    }
}

} // namespace
} // namespace tarn::test
