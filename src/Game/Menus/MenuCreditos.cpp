#include "Game/Menus/MenuCreditos.h"

#include "Game/Common/Sound.h"
#include "Game/Menus/MenuComoJogar.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {
bool Chosen() {
    return Trunc(Self()[mpos]) == 0;
}
} // namespace

Value scr_menu_creditos() {
    GAME_SCRIPT_FRAME(scr_menu_creditos);
    if (RoomChangePending()) return 0;
    PlayEffect(snd::xSelect);
    if (!Chosen()) return 0;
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

Value scr_menu_como_jogar() {
    GAME_SCRIPT_FRAME(scr_menu_como_jogar);
    PlayEffect(snd::xSelect);
    if (!Chosen()) return 0;
    global[comoJogar] = 0;
    if (Self()[key_fecha] >= 1) fn::virtual_key_delete(Self()[key_fecha]);
    return 0;
}
GAME_SCRIPT_ENTRY(scr_menu_como_jogar)

} // namespace game
