#include "Game/Bosses/EnergyRay.h"

#include "Game/Bosses/HazardContact.h"
#include "Game/Common/Sound.h"

namespace game {

namespace {
constexpr double kAnimation = 0.5;
constexpr int kDown = 270;

bool SolidBetween(const Value& x, const Value& from, const Value& to) {
    return fn::collision_rectangle(x, from, x, to, obj::oWall, false, true) != noone;
}
} // namespace

// The nearest row that closes the column from `from` down, halving the rows left each time.
Value FloorBelow(const Value& x, const Value& from) {
    int32_t clear = Trunc(from) - 1;
    int32_t solid = Trunc(global[room_height]);
    if (!SolidBetween(x, from, solid)) return Value(solid);
    while (solid - clear > 1) {
        const int32_t middle = clear + (solid - clear) / 2;
        if (SolidBetween(x, from, middle))
            solid = middle;
        else
            clear = middle;
    }
    return Value(solid);
}

// The beam's frame runs along its x axis from the origin: turned down and stretched to the floor.
GAME_EVENT(oRaioEnergia, Create_0) {
    self[image_speed] = kAnimation;
    self[image_angle] = kDown;
    self[image_xscale] = (FloorBelow(self[x], self[y]) - self[y]) / fn::sprite_get_width(spr::sRaioEnergia);
    self[alarm][0] = global[room_speed];
    PlayEffect(snd::xEnergyRay);
}

// Its second is over: its boss's marks go with it.
GAME_EVENT(oRaioEnergia, Alarm_0) {
    const Value owner = self[dono];
    for ([[maybe_unused]] Inst mark : With(obj::oMiraRaio))
        if (mark[dono] == owner) fn::instance_destroy();
    fn::instance_destroy();
}

GAME_EVENT(oRaioEnergia, Step_0) {
    scr_boss_raio(self[dono]);
}

GAME_EVENT(oRaioEnergia, Draw_0) {
    fn::draw_self();
}

GAME_EVENT(oMiraRaio, Create_0) {
    self[image_speed] = kAnimation;
}

} // namespace game
