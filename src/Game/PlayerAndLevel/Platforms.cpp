// The static one-way platforms: oPlataforma in the levels, oPlataformaEspecial (made by the fifth
// boss, with a graphic of its own), and the older sPlataformaANTIGO and oPlataformaANTIGA. Each has
// no shape until its first Step; then its mask follows the player. Their Draw never runs (they are
// invisible) and is empty. The graphic oPlataformaObjeto only draws itself.
#include "Game/PlayerAndLevel/Platforms.h"

namespace game {
namespace platform {

bool SolidForThePlayer(Inst self) {
    const Value feet = fn::round(Of(obj::oPlayer)[y] + 31);
    return !(feet > self[y] || Trunc(Of(obj::oPlayer)[key_down]) > 0);
}

} // namespace platform

namespace {

// Without a player the mask stays as it was.
void OneWayStep(Inst self) {
    if (!fn::instance_exists(obj::oPlayer)) return;
    if (platform::SolidForThePlayer(self))
        self[mask_index] = spr::sPlataforma;
    else
        self[mask_index] = -1;
}

} // namespace

GAME_EVENT(oPlataforma, Create_0) {
    self[sprite_index] = -1;
}
GAME_EVENT(oPlataforma, Step_0) {
    OneWayStep(self);
}

GAME_EVENT(oPlataformaEspecial, Create_0) {
    self[sprite_index] = -1;
    self[desenhoPlataforma] = fn::instance_create(self[x], self[y], obj::oPlataformaObjeto);
}
GAME_EVENT(oPlataformaEspecial, Step_0) {
    OneWayStep(self);
}

GAME_EVENT(sPlataformaANTIGO, Create_0) {
    self[sprite_index] = -1;
}
GAME_EVENT(sPlataformaANTIGO, Step_0) {
    OneWayStep(self);
}

GAME_EVENT(oPlataformaANTIGA, Create_0) {
    self[sprite_index] = -1;
}
GAME_EVENT(oPlataformaANTIGA, Step_0) {
    OneWayStep(self);
}

GAME_EVENT(oPlataformaObjeto, Draw_0) {
    fn::draw_self();
}

// Invisible: their Draw never runs.
GAME_EVENT(oPlataforma, Draw_0) {}
GAME_EVENT(oPlataformaEspecial, Draw_0) {}
GAME_EVENT(sPlataformaANTIGO, Draw_0) {}
GAME_EVENT(oPlataformaANTIGA, Draw_0) {}

// The graphic only draws itself; it needs nothing at its start.
GAME_EVENT(oPlataformaObjeto, Create_0) {}

} // namespace game
