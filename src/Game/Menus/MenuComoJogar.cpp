#include "Game/Menus/MenuComoJogar.h"

#include "Game/Common/Sound.h"

namespace game {

Value scr_menu_como_jogar() {
    GAME_SCRIPT_FRAME(scr_menu_como_jogar);
    const Inst self = Self();
    PlayEffect(snd::xSelect);
    if (self[mpos] == 0) {
        global[comoJogar] = 0;
        fn::virtual_key_delete(self[key_fecha]);
    }
    return 0;
}
GAME_SCRIPT_ENTRY(scr_menu_como_jogar)

} // namespace game
