/*
 * Leaves the credits room for the title, with finishGame choosing the menu state that the title
 * starts in.
 */
#include "Game/Menus/MenuCreditos.h"

#include "Game/Common/Sound.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {

Value scr_menu_creditos() {
    GAME_SCRIPT_FRAME(scr_menu_creditos);
    if (RoomChangePending()) return 0;
    PlayEffect(snd::xSelect);
    if (Trunc(Self()[mpos]) != 0) return 0;
    // Read before ChangeRoom, so that the name is that of the room being left.
    global[roomAnterior] = fn::room_get_name(global[room]);
    ChangeRoom(rm::room_title);
    if (global[finishGame]) {
        global[options] = 0;
        global[paused] = 1;
        return 0;
    }
    global[options] = 1;
    global[paused] = 1;
    for (Inst menuOptions : With(obj::oMenuOptions)) menuOptions[liberaMenu] = 1;
    return 0;
}
GAME_SCRIPT_ENTRY(scr_menu_creditos)

} // namespace game
