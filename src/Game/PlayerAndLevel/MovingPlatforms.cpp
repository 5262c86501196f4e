// The moving platforms: oPlataformaMovelHorizontal (in the levels) and the older
// oPlataformaMovelHorizontalANTIGO. Each slides left and right at moveSpeed, closes the gap to a
// wall pixel by pixel and turns there, is one-way for the player like the static platforms, hands
// its speed to a player standing on it (hspCarry, which the player clears after use) and drags its
// graphic along in x. The older one keeps no id of its graphic and moves every graphic of the room.
#include "Game/PlayerAndLevel/Platforms.h"

namespace game {
namespace {

bool Wall(Inst self, const Value& atX) {
    return static_cast<bool>(fn::place_meeting(atX, self[y], obj::oWall));
}

void Create(Inst self) {
    self[sprite_index] = -1;
    self[dir] = -1;
    self[moveSpeed] = 3;
    self[hsp] = 0;
}

void Travel(Inst self) {
    self[mask_index] = spr::sPlataformaMovelHorizontal;
    self[hsp] = self[dir] * self[moveSpeed];
    if (Wall(self, self[x] + self[hsp])) {
        const Value step = fn::sign(self[hsp]);
        while (!Wall(self, self[x] + step))
            self[x] += step;
        self[hsp] = 0;
        self[dir] *= -1;
    }
    self[x] += self[hsp];
}

// Without a player the mask of the platform's own wall test stays.
void CarryThePlayer(Inst self) {
    if (!fn::instance_exists(obj::oPlayer)) return;
    if (!platform::SolidForThePlayer(self)) {
        self[mask_index] = -1;
        return;
    }
    self[mask_index] = spr::sPlataforma;
    if (fn::place_meeting(self[x], self[y] - 1, obj::oPlayer)) Of(obj::oPlayer)[hspCarry] = self[hsp];
}

} // namespace

GAME_EVENT(oPlataformaMovelHorizontal, Create_0) {
    Create(self);
    self[desenhoPlataforma] = fn::instance_create(self[x], self[y], obj::oPlataformaObjeto);
}
GAME_EVENT(oPlataformaMovelHorizontal, Step_0) {
    Travel(self);
    CarryThePlayer(self);
    Of(self[desenhoPlataforma])[x] = self[x];
}

GAME_EVENT(oPlataformaMovelHorizontalANTIGO, Create_0) {
    Create(self);
    fn::instance_create(self[x], self[y], obj::oPlataformaObjeto);
}
GAME_EVENT(oPlataformaMovelHorizontalANTIGO, Step_0) {
    Travel(self);
    CarryThePlayer(self);
    Of(obj::oPlataformaObjeto)[x] = self[x];
}

// Invisible: their Draw never runs (the graphic they drag along is what shows).
GAME_EVENT(oPlataformaMovelHorizontal, Draw_0) {}
GAME_EVENT(oPlataformaMovelHorizontalANTIGO, Draw_0) {}

} // namespace game
