/*
 * Loops with With, because instance_destroy takes no argument and acts on self.
 */
#include "Game/support/NoEnemies.h"

namespace tarn::test {

void RemoveEnemies(Play& play) {
    play.As(game::Inst(), [] {
        for (game::Inst enemy : game::With(game::obj::oInimigoComum))
            game::fn::instance_destroy();
    });
}

} // namespace tarn::test
