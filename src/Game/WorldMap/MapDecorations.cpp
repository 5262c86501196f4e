// The map's moving decorations, drawn by the runner from their sprites: the background tiles all
// animating in step, the scenery tiles each from a frame of its own, the water in step, and the
// clouds, each of its own size (smaller ones fainter), facing a side of its own and drifting at a
// speed of its own, turning back at the room's edges.
#include "Game/Face/Face.h"
#include "Game/ScreenAndAmbience/Clouds.h"
#include "Game/WorldMap/RandomFrame.h"

namespace game {
namespace {
constexpr double kTileSpeed = 0.3, kWaterSpeed = 0.5;

void AnimateInStep(Inst self, double speed) {
    self[image_index] = 0;
    self[image_speed] = speed;
}

} // namespace

#define GAME_MAP_SCENERY(object)            \
    GAME_EVENT(object, Create_0) {          \
        map::AnimateFromARandomFrame(self); \
    }
#define GAME_MAP_WATER(object)              \
    GAME_EVENT(object, Create_0) {          \
        AnimateInStep(self, kWaterSpeed);   \
    }

GAME_EVENT(oTileAnimadoFundoMapa, Create_0) {
    self[image_speed] = kTileSpeed;
}

GAME_MAP_SCENERY(oTilesAnimadosMapa01)
GAME_MAP_SCENERY(oTilesAnimadosMapa02)
GAME_MAP_SCENERY(oTilesAnimadosMapa03)
GAME_MAP_SCENERY(oTilesAnimadosMapa04)
GAME_MAP_SCENERY(oTilesAnimadosMapa05)

GAME_MAP_WATER(oAguaTopoAnimadaMapa)
GAME_MAP_WATER(oAguaBaixoAnimadaMapa)
GAME_MAP_WATER(oAguaAnimadaMapa)
GAME_MAP_WATER(oAguaAnimadaMapaSemTopo)

// The clouds are the levels' clouds.
GAME_EVENT(oNuvensMapa, Create_0) {
    ShapeTheCloud(self);
}

GAME_EVENT(oNuvensMapa, Step_0) {
    TurnTheCloudAtTheRoomsEnds(self);
}

} // namespace game
