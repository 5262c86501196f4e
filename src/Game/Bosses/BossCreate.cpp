// The five bosses' Create events: each runs the common enemy's Create first, so that the family's
// Draw event, which every boss draws through, finds the defaults; each boss's own values follow.
#include "Game/Bosses/BearPaw.h"
#include "Game/Face/Face.h"

namespace game {

// The frog: hops every two seconds, turned toward the player first.
GAME_EVENT(oInimigoBoss1, Create_0) {
    fn::action_inherited();
    self[fearOfHeights] = 1;
    self[chaser] = 1;
    self[state] = 0;
    self[boss] = 1;
    self[energia] = 3;
    self[marinho] = 0;
    self[atravessa] = 0;
    self[image_speed] = 0.5;
    self[pula] = 0;
    self[lado] = 0;
    self[grav] = 0.4;
    self[hsp] = 0;
    self[vsp] = 0;
    self[moveSpeed] = 3;
    self[jumpSpeed] = 15;
    self[shakeBoss] = 0;
    self[alarm][0] = global[room_speed] * 2;
    self[alarm][1] = global[room_speed] * 2;
    self[distanciaPulo][0] = 2;
    self[distanciaPulo][1] = 3;
    self[distanciaPulo][2] = 4;
    self[alturaPulo][0] = 15;
    self[alturaPulo][1] = 12;
    self[acertouChefe] = 0;
}
// The eagle: flies, aims at the player every half second, dives on a cycle.
GAME_EVENT(oInimidoBoss2, Create_0) {
    fn::action_inherited();
    self[boss] = 2;
    self[image_speed] = 0.5;
    self[voa] = 1;
    self[sobe] = 1;
    self[lado] = 0;
    self[grav] = 0.4;
    self[hsp] = 0;
    self[vsp] = 0;
    self[moveSpeed] = 3;
    self[shakeBoss] = 0;
    self[tremeTela] = 1;
    self[alarm][0] = global[room_speed] * 0.5;
    self[alarm][1] = global[room_speed] * 2;
    self[distanciaPulo][0] = 2;
    self[distanciaPulo][1] = 3;
    self[acertouChefe] = 0;
}
// The octopus: rises and sinks on a cycle and sends tentacles in from the right.
GAME_EVENT(oInimigoBoss3, Create_0) {
    fn::action_inherited();
    self[fearOfHeights] = 1;
    self[chaser] = 1;
    self[state] = 0;
    self[boss] = 3;
    self[energia] = 3;
    self[marinho] = 0;
    self[atravessa] = 0;
    self[image_speed] = 0.5;
    self[sobe] = 1;
    self[shakeBoss] = 0;
    self[alarm][0] = global[room_speed] * 10;
    self[alarm][1] = global[room_speed] * 3;
    self[alturaTentaculo][0] = 128;
    self[alturaTentaculo][1] = 200;
    self[alturaTentaculo][2] = 256;
    self[tempoTentaculo][0] = 1;
    self[tempoTentaculo][1] = 2;
    self[tempoTentaculo][2] = 3;
    self[acertouChefe] = 0;
}
// The bear: stands on the floor with its two paws hanging beside it; the first strike after two
// seconds.
GAME_EVENT(oInimigoBoss4, Create_0) {
    fn::action_inherited();
    self[boss] = 4;
    self[energia] = 3;
    self[image_speed] = 0.5;
    self[acertouChefe] = 0;
    self[shakeBoss] = 0;
    MakePaws(self);
    self[alarm][0] = global[room_speed] * 2;
}
// The alien: rises and sinks on a cycle over the platforms it lays, and attacks by turns.
GAME_EVENT(oInimigoBoss5, Create_0) {
    fn::action_inherited();
    self[boss] = 5;
    self[energia] = 3;
    self[image_speed] = 0.5;
    self[acertouChefe] = 0;
    self[shakeBoss] = 0;
    self[sobe] = 1;
    self[fezPlataformas] = 0;
    self[proximoAtaque] = 0;
    self[alarm][0] = global[room_speed] * 6;
    self[alarm][1] = global[room_speed] * 2;
}

} // namespace game
