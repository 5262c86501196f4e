/*
 * Turns cell and card numbers into room corners, one source for placing the objects and for
 * drawing the highlight around them.
 */
#include "Game/Inventory/InventoryScreen.h"

namespace game::items {
namespace {
constexpr double kLeft = 40, kTop = 120, kPitch = 88; // an 80-pixel cell and its gap
constexpr int kFirstRow = 7;
constexpr double kCardLeft = 664, kCardPitch = 144;
} // namespace

Point CellCorner(int cell) {
    if (cell < kFirstRow) return {kLeft + kPitch * cell, kTop};
    // Cell 7 lands at x 84, y 208, half a pitch right of cell 0.
    return {kLeft + kPitch / 2 + kPitch * (cell - kFirstRow), kTop + kPitch};
}

Point CardCorner(int card) {
    return {kCardLeft + kCardPitch * card, kTop};
}

int Highlighted() {
    if (!fn::instance_exists(obj::oInventory)) return -1;
    return Trunc(Of(obj::oInventory)[mpos]);
}

} // namespace game::items
