/*
 * Moves the overlays' fade alpha, restores the control globals and matches the current room's
 * name.
 */
#include "Game/StoryAndLevelEnd/Transition.h"

namespace game::transition {

void StepFade(Inst self) {
    // Clamping lands exactly on 0 or 1, which the overlays test with ==.
    self[fadeAlpha] = fn::clamp(self[fadeAlpha] + self[fadeState] * self[fadeSpeed], 0, 1);
}

void GiveBackControl() {
    global[auxCheckpoint] = 1;
    global[controles] = 1;
}

bool InRoomNamed(std::initializer_list<const char*> names) {
    const Value name = fn::room_get_name(global[room]);
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

} // namespace game::transition
