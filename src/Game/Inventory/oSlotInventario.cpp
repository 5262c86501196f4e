// oSlotInventario: one cell of the inventory (`celula`, 0 to 12). It draws its frame (lit when
// highlighted) and its content, and a click uses the item in it.
#include "Game/Inventory/InventoryScreen.h"
#include "Game/Inventory/ItemPickup.h"
#include "Game/Inventory/Items.h"

namespace game {
namespace {
constexpr double kHalfCell = 40;
} // namespace

// The content of a cell drawn centred on a point: the item's frame of sItens, the unknown mark for
// a content that is no known item, nothing for an empty cell. Returns 0.
Value scr_inventario_desenha(const Value& content, const Value& cx, const Value& cy) {
    GAME_SCRIPT_FRAME(scr_inventario_desenha);
    if (const std::optional<int> frame = items::ItemFrame(content))
        fn::draw_sprite(spr::sItens, *frame, cx, cy);
    return Value(0.0);
}
GAME_SCRIPT_ENTRY(scr_inventario_desenha)

GAME_EVENT(oSlotInventario, Create_0) {
    self[image_speed] = 0;
}

GAME_EVENT(oSlotInventario, Mouse_4) {
    Of(obj::oInventory)[mpos] = self[celula];
    scr_itemdrop(self[celula]);
}

GAME_EVENT(oSlotInventario, Draw_0) {
    const int cell = Trunc(self[celula]);
    fn::draw_sprite(spr::sSlotInventario, items::Highlighted() == cell ? 1 : 0, self[x], self[y]);
    scr_inventario_desenha(global[inventory][cell], self[x] + kHalfCell, self[y] + kHalfCell);
}

} // namespace game
