// The creation code of each of the game's 38 rooms, run at every start of its room on the room's
// temporary instance (what it sets there goes with it), after the placed instances' Create events
// and before Room Start. room_intro, where every run begins, applies the display and sound
// preferences; every other code first flushes the texture cache when limpaTextura asks for it
// (nothing does in this game); room_credits reports that the credits were watched; the inventory and
// the two bonus stages start paused.
#include "Game/Common/Platform.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace {

void FlushTexturesWhenAsked() {
    if (global[limpaTextura]) fn::draw_texture_flush();
}

// Filtering and antialiasing, with vertical sync, all on or all off.
void ApplyQuality(bool on) {
    fn::display_reset(on ? 2 : 0, on ? 1 : 0);
    fn::texture_set_interpolation(on ? 1 : 0);
}

// Sound on or off; the toggle of the menus shows the opposite.
void ApplySound(bool on) {
    global[clicaSom] = on ? 0 : 1;
    global[tocaSom] = on ? 1 : 0;
}

} // namespace

GAME_ROOM_CREATE(room_intro) {
    {
        const save::Bracket file;
        self[qualidade] = file.Read(save::kFiltros, OsTypeIs(os_windows) ? 1 : 0);
        self[efeitos] = file.Read(save::kDetalhes, 1);
        self[tocaSons] = file.Read(save::kSons, 1);
    }
    global[limpaTextura] = 0;
    ApplyQuality(self[qualidade] == 1);
    global[detalhes] = self[efeitos] == 1 ? 1 : 0;
    ApplySound(self[tocaSons] == 1);
}

GAME_ROOM_CREATE(room_credits) {
    FlushTexturesWhenAsked();
    self[mAssistiuCreditos] = 1;
    fn::GoogleAnalytics_SendEventExt("ui_action", "assistiu_creditos", "extended", self[mAssistiuCreditos]);
}

#define GAME_PAUSED_ROOM(room)   \
    GAME_ROOM_CREATE(room) {     \
        FlushTexturesWhenAsked(); \
        global[paused] = 1;      \
    }
GAME_PAUSED_ROOM(room_inventory)
GAME_PAUSED_ROOM(room_memory)
GAME_PAUSED_ROOM(room_casino)
#undef GAME_PAUSED_ROOM

#define GAME_PLAIN_ROOM(room) \
    GAME_ROOM_CREATE(room) {  \
        FlushTexturesWhenAsked(); \
    }
GAME_PLAIN_ROOM(room_intro2)
GAME_PLAIN_ROOM(room_idioma)
GAME_PLAIN_ROOM(room_title)
GAME_PLAIN_ROOM(room_difficulty)
GAME_PLAIN_ROOM(room_map1)
GAME_PLAIN_ROOM(room_level0)
GAME_PLAIN_ROOM(room_history_text)
GAME_PLAIN_ROOM(modeloPrimeiroMundo1)
GAME_PLAIN_ROOM(modeloPrimeiroMundo2)
GAME_PLAIN_ROOM(modeloPrimeiroMundo3)
GAME_PLAIN_ROOM(modeloSegundoMundo)
GAME_PLAIN_ROOM(modeloTerceiroMundo)
GAME_PLAIN_ROOM(modeloQuartoMundo)
GAME_PLAIN_ROOM(modeloQuintoMundo)
GAME_PLAIN_ROOM(modeloFaseChefe)
GAME_PLAIN_ROOM(room_tutorial)
GAME_PLAIN_ROOM(room_story)
GAME_PLAIN_ROOM(room_story_boss1)
GAME_PLAIN_ROOM(room_story_boss2)
GAME_PLAIN_ROOM(room_story_boss3)
GAME_PLAIN_ROOM(room_story_boss4)
GAME_PLAIN_ROOM(room_story_final)
GAME_PLAIN_ROOM(room_story_final_special)
GAME_PLAIN_ROOM(room_level1)
GAME_PLAIN_ROOM(room_level2)
GAME_PLAIN_ROOM(room_level3)
GAME_PLAIN_ROOM(room_level4)
GAME_PLAIN_ROOM(room_level5)
GAME_PLAIN_ROOM(room_level6)
GAME_PLAIN_ROOM(room_level7)
GAME_PLAIN_ROOM(room_level8)
GAME_PLAIN_ROOM(room_level9)
GAME_PLAIN_ROOM(room_level10)
#undef GAME_PLAIN_ROOM

} // namespace game
