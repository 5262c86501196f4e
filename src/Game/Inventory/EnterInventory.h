// The way from the world map into the inventory, shared by the map's I key (oCamera) and the
// inventory button oEnterInventory: the select sound, the first visit recorded ("preferencias"/
// "inventario" "true", and every button's `clicouPersonagemInventario` "true"), and the change to
// room_inventory through the overlay, whose id the caller keeps in its `i`.
#pragma once

namespace game {

void EnterInventory();

} // namespace game
