// The five bosses' Create events as far as the enemy family goes: each runs the common enemy's
// Create first, so that the family's Draw event, which every boss draws through, finds the
// defaults. Each boss's own values follow that call when the boss is written.
#include "Game/Face/Face.h"

namespace game {

GAME_EVENT(oInimigoBoss1, Create_0) {
    fn::action_inherited();
}
GAME_EVENT(oInimidoBoss2, Create_0) {
    fn::action_inherited();
}
GAME_EVENT(oInimigoBoss3, Create_0) {
    fn::action_inherited();
}
GAME_EVENT(oInimigoBoss4, Create_0) {
    fn::action_inherited();
}
GAME_EVENT(oInimigoBoss5, Create_0) {
    fn::action_inherited();
}

} // namespace game
