// oPlayer's Step section, the last: falling out of the bottom of the room or touching lava ends
// the life. The hearts go to 0, the music fades under the game-over jingle, the game is lost, the
// clock stops, scr_death is due seven seconds later (alarm 1), and the play time is saved and
// rewarded. Armed by the player's Create (tocaDead), once per life.
#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/PlayTime.h"
#include "Game/PlayerAndLevel/PlayerStep.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game::player {
namespace {

bool FellOut(Inst self) {
    return self[y] > global[room_height] + self[sprite_height];
}

// The lava area under the collision shape moved a pixel right and down, else left and up.
bool InLava(Inst self) {
    return fn::place_meeting(self[x] + 1, self[y] + 1, obj::oLava) ||
           fn::place_meeting(self[x] - 1, self[y] - 1, obj::oLava);
}

// A second run in one step (lava below the room) writes the hearts again and stops there.
void Die() {
    {
        const save::Bracket file;
        file.Write(save::kHearts, 0);
    }
    global[lives] = 0;
    if (!global[tocaDead]) return;
    if (MusicOn()) {
        fn::audio_sound_gain(global[musica], 0, 1000);
        fn::audio_play_sound(snd::xGameOver, 0, false);
    }
    global[tocaDead] = 0;
    global[perdeu] = 1;
    global[contaTempo] = 0;
    global[controles] = 0;
    for (Inst player : With(obj::oPlayer)) {
        player[move] = 0;
        player[alarm][1] = global[room_speed] * 7;
    }
    SavePlayTime();
    CheckPlayTimeAchievements();
}

} // namespace

void StepDeathAndPlayTime(Inst self) {
    if (!global[tocaDead]) return;
    if (!fn::instance_exists(obj::oTransicao) && FellOut(self)) Die();
    if (!fn::instance_exists(obj::oTransicao) && InLava(self)) Die();
}

} // namespace game::player
