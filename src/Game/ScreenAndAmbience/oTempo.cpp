// The day and night cycle: a black layer over the view, the lamp posts' glows cut out of it, drawn
// at the darkness `alpha`, which rises by 0.005 a step at dusk to `nivelEscuro`, holds for the
// night, falls back at dawn and holds for the day. The layer has the size of view 0 and rides on it
// (a layer as large as a level is past the largest texture the device makes); it is made again
// whenever it is lost or the view's size has changed.
#include "Game/Face/Face.h"
#include "Game/StoryAndLevelEnd/Transition.h"

namespace game {

namespace {
constexpr double kDarkeningStep = 0.005;

// A side of the layer: the view's, rounded up to whole pixels, at least 1.
Value LayerSide(const Value& viewSide) {
    return fn::max(1, fn::ceil(viewSide));
}

void MakeLayer(Inst self) {
    self[nightCycleSurf] =
        fn::surface_create(LayerSide(global[view_wview][0]), LayerSide(global[view_hview][0]));
}

// The layer as the view needs it now: kept while it exists with the view's size, else made again.
void EnsureLayer(Inst self) {
    const Value layer = self[nightCycleSurf];
    if (fn::surface_exists(layer)) {
        if (fn::surface_get_width(layer) == LayerSide(global[view_wview][0]) &&
            fn::surface_get_height(layer) == LayerSide(global[view_hview][0]))
            return;
        fn::surface_free(layer);
    }
    MakeLayer(self);
}

// Where the glows are cut: the layer's size, the glow sprite's and its origin, and the view's corner
// (the layer's origin in the room).
struct GlowCut {
    Value layerWidth, layerHeight;
    Value width = fn::sprite_get_width(spr::sGlow), height = fn::sprite_get_height(spr::sGlow);
    Value originX = fn::sprite_get_xoffset(spr::sGlow), originY = fn::sprite_get_yoffset(spr::sGlow);
    Value viewX = global[view_xview][0], viewY = global[view_yview][0];

    // Whether a glow at (gx, gy) in the layer, so scaled, reaches into it at all.
    bool Reaches(const Value& gx, const Value& gy, const Value& scale) const {
        const Value left = gx - originX * scale, top = gy - originY * scale;
        return left + width * scale > 0 && left < layerWidth && top + height * scale > 0 && top < layerHeight;
    }
};

// Each post's glow, at full strength, lowers the layer's black where it lies (in the layer's own
// coordinates: the room's less the view's corner). A glow wholly outside the layer would cut
// nothing: it is not drawn.
void CutGlows(const GlowCut& cut, ObjectId posts) {
    for (Inst post : With(posts)) {
        const Value gx = post[x] - cut.viewX, gy = post[y] - cut.viewY;
        if (!cut.Reaches(gx, gy, post[glowSize])) continue;
        fn::draw_set_blend_mode(bm_subtract);
        fn::draw_sprite_ext(spr::sGlow, 0, gx, gy, post[glowSize], post[glowSize], 0, c_white, 1);
        fn::draw_set_blend_mode(bm_normal);
    }
}
} // namespace

GAME_EVENT(oTempo, Create_0) {
    self[alpha] = 0;
    self[nivelEscuro] = 0.8;
    self[dayLength] = 5;
    self[nightLength] = 5;
    self[b::alarm][0] = global[room_speed] * self[dayLength];
    MakeLayer(self);
}

// The end of the day, then one step of dusk a firing.
GAME_EVENT(oTempo, Alarm_0) {
    if (!global[cicloTemporal]) return;
    if (self[alpha] < self[nivelEscuro]) {
        self[alpha] += kDarkeningStep;
        self[b::alarm][0] = 1;
    } else {
        self[b::alarm][1] = global[room_speed] * self[nightLength];
    }
}

// The end of the night, then one step of dawn a firing.
GAME_EVENT(oTempo, Alarm_1) {
    if (!global[cicloTemporal]) return;
    if (self[alpha] > 0) {
        self[alpha] -= kDarkeningStep;
        self[b::alarm][1] = 1;
    } else {
        self[b::alarm][0] = global[room_speed] * self[dayLength];
    }
}

// A room's first step: the layer for its view (Room Start arms this; Room End freed the last one).
GAME_EVENT(oTempo, Alarm_2) {
    EnsureLayer(self);
}

GAME_EVENT(oTempo, Other_4) {
    self[b::alarm][2] = 1;
}

GAME_EVENT(oTempo, Other_5) {
    fn::surface_free(self[nightCycleSurf]);
}

GAME_EVENT(oTempo, Draw_0) {
    if (global[paused]) return;
    if (!global[cicloTemporal]) return;
    if (transition::InRoomNamed({"room_intro", "room_title"})) return;
    EnsureLayer(self);
    if (!fn::surface_exists(self[nightCycleSurf])) return; // no device to make it on: no night this frame
    const Value layer = self[nightCycleSurf];
    const GlowCut cut{.layerWidth = fn::surface_get_width(layer),
                      .layerHeight = fn::surface_get_height(layer)};
    fn::surface_set_target(layer);
    fn::draw_clear(c_black);
    CutGlows(cut, obj::oPoste);
    CutGlows(cut, obj::oPoste2);
    fn::surface_reset_target();
    fn::draw_surface_ext(layer, cut.viewX, cut.viewY, 1, 1, 0, c_white, self[alpha]);
}

} // namespace game
