// oPlayer's alarms, the frame of its Step, its Draw and its gamepad event.
#include "Game/Face/Face.h"
#include "Game/Menus/GamepadConnection.h"
#include "Game/PlayerAndLevel/Death.h"
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game {

GAME_EVENT(oPlayer, Alarm_0) {}

GAME_EVENT(oPlayer, Alarm_1) {
    scr_death();
}

// The hurt state ends.
GAME_EVENT(oPlayer, Alarm_2) {
    global[tocouInimigo] = 0;
}

// The blink while hurt: 1 and 0.3 by turns, room_speed / 10 steps each, until the hurt ends.
GAME_EVENT(oPlayer, Alarm_3) {
    if (!global[tocouInimigo]) {
        self[image_alpha] = 1;
        return;
    }
    self[image_alpha] = self[image_alpha] == 1 ? 0.3 : 1;
    self[alarm][3] = global[room_speed] / 10;
}

GAME_EVENT(oPlayer, Alarm_4) {
    self[podeSair] = 1;
}

GAME_EVENT(oPlayer, Step_0) {
    player::StepInput(self);
    player::StepWater(self);
    player::StepMoveAndGravity(self);
    player::StepJump(self);
    player::StepCollision(self);
    player::StepLossExit(self);
    player::StepSpriteChoice(self);
    player::StepDeathAndPlayTime(self);
}

GAME_EVENT(oPlayer, Other_75) {
    OnGamepadConnection();
}

GAME_EVENT(oPlayer, Draw_0) {
    fn::draw_self();
}

} // namespace game
