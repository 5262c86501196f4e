// The lamp posts: their glow, which the night layer cuts out around them, jitters within 2 % of its
// size.
#include "Game/Face/Face.h"

namespace game {

namespace {
void Jitter(Inst self) {
    self[glowSize] += fn::choose(0.003, -0.003, 0);
    self[glowSize] = fn::clamp(self[glowSize], 0.98, 1.02);
}
} // namespace

GAME_EVENT(oPoste, Create_0) {
    self[glowSize] = 1;
}

GAME_EVENT(oPoste2, Create_0) {
    self[glowSize] = 1;
    self[image_speed] = 0.5;
}

GAME_EVENT(oPoste, Step_0) {
    Jitter(self);
}
GAME_EVENT(oPoste2, Step_0) {
    Jitter(self);
}

GAME_EVENT(oPoste, Draw_0) {
    fn::draw_self();
}
GAME_EVENT(oPoste2, Draw_0) {
    fn::draw_self();
}

} // namespace game
