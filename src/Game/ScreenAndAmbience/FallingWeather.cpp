// The object weather's snowflakes and raindrops: made at the top edge by oClima, they fall (the
// flakes swaying sideways every half second and turning a degree a step) until they lie wholly
// outside the room.
#include "Game/Face/Face.h"

namespace game {

namespace {
// The frame kept, and a scale of 0.7 to 1.
void Look(Inst self, int lastFrame) {
    self[image_speed] = 0;
    fn::randomize();
    self[image_index] = fn::irandom(lastFrame);
    self[escala] = fn::choose(7, 8, 9, 10) / 10;
    self[image_xscale] = self[escala];
    self[image_yscale] = self[escala];
}

void SetSideways(Inst self) {
    if (self[lado] == 0)
        self[hspeed] = -self[velocidadeHorizontal];
    else
        self[hspeed] = self[velocidadeHorizontal];
}

void FlakeCreate(Inst self) {
    Look(self, 1);
    self[lado] = fn::irandom(1);
    self[velocidadeVertical] = 2;
    self[velocidadeHorizontal] = 1;
    self[vspeed] = self[velocidadeVertical];
    SetSideways(self);
    self[b::alarm][0] = global[room_speed] / 2;
}

// The sway: the other way, for another half second.
void FlakeSway(Inst self) {
    self[lado] = self[lado] == 0 ? 1 : 0;
    SetSideways(self);
    self[b::alarm][0] = global[room_speed] / 2;
}

void FlakeStep(Inst self) {
    self[image_angle] += 1;
}

void DropCreate(Inst self, int fallSpeed) {
    Look(self, 2);
    self[velocidadeVertical] = fallSpeed;
    self[vspeed] = self[velocidadeVertical];
}
} // namespace

GAME_EVENT(oFlocoNeveGrande, Create_0) {
    FlakeCreate(self);
}
GAME_EVENT(oFlocoNeveGrande, Alarm_0) {
    FlakeSway(self);
}
GAME_EVENT(oFlocoNeveGrande, Step_0) {
    FlakeStep(self);
}
GAME_EVENT(oFlocoNeveGrande, Other_0) {
    fn::instance_destroy();
}

GAME_EVENT(oFlocoNevePequeno, Create_0) {
    FlakeCreate(self);
}
GAME_EVENT(oFlocoNevePequeno, Alarm_0) {
    FlakeSway(self);
}
GAME_EVENT(oFlocoNevePequeno, Step_0) {
    FlakeStep(self);
}
GAME_EVENT(oFlocoNevePequeno, Other_0) {
    fn::instance_destroy();
}

GAME_EVENT(oGotaChuvaGrande, Create_0) {
    DropCreate(self, 8);
}
GAME_EVENT(oGotaChuvaGrande, Other_0) {
    fn::instance_destroy();
}

GAME_EVENT(oGotaChuvaPequena, Create_0) {
    DropCreate(self, 6);
}
GAME_EVENT(oGotaChuvaPequena, Other_0) {
    fn::instance_destroy();
}

} // namespace game
