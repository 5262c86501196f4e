/*
 * Changes a running level directly, through the first player's variables and the enemies' own
 * instance_destroy.
 */
#include "Game/support/LevelSetUp.h"

namespace tarn::test {

using namespace game;

void PutPlayer(Play& play, double x, double y) {
    if (const Inst player = play.First(obj::oPlayer)) {
        // Qualified because the parameters x and y hide the game's variables.
        player[game::x] = x;
        player[game::y] = y;
    }
}

void RemoveEnemies(Play& play) {
    play.As(Inst(), [] {
        for ([[maybe_unused]] Inst enemy : With(obj::oInimigoComum))
            fn::instance_destroy();
    });
}

} // namespace tarn::test
