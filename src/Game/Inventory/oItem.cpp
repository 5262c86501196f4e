// oItem: an item lying in a level, bobbing; the player takes it into the first empty cell of the
// inventory, and it stays while every cell is full.
#include "Game/Inventory/ItemPickup.h"
#include "Game/Inventory/Items.h"

namespace game {
namespace {
constexpr double kBobSteps = 64, kBobHeight = 4;
} // namespace

GAME_EVENT(oItem, Create_0) {
    if (!items::KnownItem(self[item])) self[item] = 1;
    self[image_speed] = 0;
    self[image_index] = self[item];
    self[yInicial] = self[y];
    self[tempoFlutua] = 0;
}

// Up and down by kBobHeight pixels, a triangle over kBobSteps steps.
GAME_EVENT(oItem, Step_0) {
    self[tempoFlutua] += 1;
    self[image_index] = items::KnownItem(self[item]).value_or(0);
    const Real phase = Mod(self[tempoFlutua].AsReal(), Real(kBobSteps)) / (kBobSteps / 2);
    const Real offset = phase < 1 ? phase : Real(2) - phase;
    self[y] = self[yInicial] - offset * kBobHeight;
}

GAME_EVENT(oItem, Collision_186) {
    if (scr_itempickup(self[item]) == items::kEmpty) return;
    fn::instance_destroy();
}

} // namespace game
