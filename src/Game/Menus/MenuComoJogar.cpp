/*
 * Closes the help screen: the click sounds whatever mpos is, before the test that decides whether
 * anything is closed.
 */
#include "Game/Menus/MenuComoJogar.h"

#include "Game/Common/Sound.h"

namespace game {

Value scr_menu_como_jogar() {
    GAME_SCRIPT_FRAME(scr_menu_como_jogar);
    PlayEffect(snd::xSelect);
    if (Trunc(Self()[mpos]) != 0) return 0;
    global[comoJogar] = 0;
    if (Self()[key_fecha] >= 1) fn::virtual_key_delete(Self()[key_fecha]);
    return 0;
}
GAME_SCRIPT_ENTRY(scr_menu_como_jogar)

} // namespace game
