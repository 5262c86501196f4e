#include "Game/Inventory/ItemPickup.h"

namespace game {

Value scr_itempickup(const Value& item) {
    GAME_SCRIPT_FRAME(scr_itempickup);
    fn::show_debug_message(Value("scr_itempickup ") + fn::string(item));
    return Value();
}
GAME_SCRIPT_ENTRY(scr_itempickup)

} // namespace game
