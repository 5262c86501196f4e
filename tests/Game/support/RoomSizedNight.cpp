#include "Game/support/RoomSizedNight.h"

namespace tarn::test {

void DrawRoomSizedNight(int& layer, const game::Value& darkness) {
    using namespace game;
    constexpr int kBlack = 0, kWhite = 16777215, kSubtract = 3, kNormal = 0;
    if (!fn::surface_exists(layer)) layer = Trunc(fn::surface_create(global[room_width], global[room_height]));
    fn::surface_set_target(layer);
    fn::draw_clear(kBlack);
    for (const ObjectId posts : {obj::oPoste, obj::oPoste2})
        for (Inst post : With(posts)) {
            fn::draw_set_blend_mode(kSubtract);
            fn::draw_sprite_ext(spr::sGlow, 0, post[x], post[y], post[glowSize], post[glowSize], 0, kWhite, 1);
            fn::draw_set_blend_mode(kNormal);
        }
    fn::surface_reset_target();
    fn::draw_surface_ext(layer, 0, 0, 1, 1, 0, kWhite, darkness);
}

} // namespace tarn::test
