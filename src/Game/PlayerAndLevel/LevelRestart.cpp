// scr_recomeca_fase: the level played starts again. The restart point is left as it is, so the room
// starts again at the checkpoint reached before (or at its start without one). In a room without a
// clock the hearts are saved and no play time.
#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/PlayTime.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {

Value scr_recomeca_fase() {
    GAME_SCRIPT_FRAME(scr_recomeca_fase);
    global[controles] = 0;
    global[contaTempo] = 0;
    {
        const save::Bracket file;
        SavePlayTime(file);
        file.Write(save::kHearts, global[lives]);
    }
    CheckPlayTimeAchievements();
    PlayEffect(snd::xSelect);
    ChangeRoomFromSelf(global[room]);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_recomeca_fase)

} // namespace game
