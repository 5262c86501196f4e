// The older white fade: whitens view 0 in room space, changes to `targetRoom` at the first full
// white (no hold, no title), clears in the new room and hands control back. Nothing creates it.
#include "Game/Face/Face.h"
#include "Game/StoryAndLevelEnd/Transition.h"

namespace game {
using namespace transition;

GAME_EVENT(oTransicaoANTIGA, Create_0) {
    self[fadeAlpha] = 0;
    self[fadeState] = 1;
    self[fadeSpeed] = 0.05;
    global[auxCheckpoint] = 0;
}

GAME_EVENT(oTransicaoANTIGA, Draw_0) {
    StepFade(self);
    if (self[fadeAlpha] == 1) {
        fn::room_goto(global[targetRoom]);
        self[fadeState] = -1;
    }
    if (self[fadeAlpha] == 0 && self[fadeState] == -1) {
        GiveBackControl();
        fn::instance_destroy();
    }
    fn::draw_set_colour(kWhite);
    fn::draw_set_alpha(self[fadeAlpha]);
    const Value left = global[view_xview][0];
    const Value top = global[view_yview][0];
    fn::draw_rectangle(left, top, left + global[view_wview][0], top + global[view_hview][0], false);
    fn::draw_set_alpha(1);
}

} // namespace game
