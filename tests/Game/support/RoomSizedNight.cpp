/*
 * Cuts the lamps' glow out of a black surface the size of the room, then lays it over the room.
 */
#include "Game/support/RoomSizedNight.h"

namespace tarn::test {

void DrawRoomSizedNight(int& layer, const game::Value& darkness) {
    using namespace game;
    // Surfaces can be lost between frames, so each call checks.
    if (!fn::surface_exists(layer))
        layer = Trunc(fn::surface_create(global[room_width], global[room_height]));
    fn::surface_set_target(layer);
    fn::draw_clear(c_black);
    for (const ObjectId posts : {obj::oPoste, obj::oPoste2})
        for (Inst post : With(posts)) {
            // Black has no colour to lose: subtracting lowers the layer's alpha, letting the room
            // show through.
            fn::draw_set_blend_mode(bm_subtract);
            fn::draw_sprite_ext(spr::sGlow, 0, post[x], post[y], post[glowSize], post[glowSize], 0, c_white,
                                1);
            fn::draw_set_blend_mode(bm_normal);
        }
    fn::surface_reset_target();
    fn::draw_surface_ext(layer, 0, 0, 1, 1, 0, c_white, darkness);
}

} // namespace tarn::test
