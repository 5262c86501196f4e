/*
 * Supplies the map room only when the options name none.
 */
#include "Game/support/WorldMap.h"

namespace tarn::test {

PlayOptions OnTheWorldMap(PlayOptions options) {
    if (!options.room) options.room = game::rm::room_map1;
    return options;
}

} // namespace tarn::test
