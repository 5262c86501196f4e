/*
 * Creates the level-won screen; calls made while one exists change nothing.
 */
#include "Game/StoryAndLevelEnd/LevelWonScreen.h"

#include "Game/Face/Face.h"

namespace game {

void ShowLevelWonScreen() {
    if (!fn::instance_exists(obj::oVenceu)) fn::instance_create(0, 0, obj::oVenceu);
}

} // namespace game
