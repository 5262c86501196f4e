// oPlayer through every level room of game.win, as a player would start one: right held with a
// jump now and then, the room left to the player alone. The movement must run in each (its water,
// syrup and lava strips, its walls and paws) without a runtime error and carry the player on.
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

struct Level {
    const char* name;
    RoomId room;
};

class PlayerWalk : public ::testing::TestWithParam<Level> {};

TEST_P(PlayerWalk, RightHeldWithJumpsRunsWithoutAnError) {
    Play play({.room = GetParam().room, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    const double start = Number(player[x]);
    play.Hold(VK_RIGHT);
    for (int frame = 1; frame <= 120; ++frame) {
        if (frame % 30 == 0) play.Tap(VK_SPACE);
        play.Frames(1);
    }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    EXPECT_GT(Number(player[x]), start);
}

#define LEVEL(room) Level{#room, rm::room}
INSTANTIATE_TEST_SUITE_P(EveryLevel, PlayerWalk,
                         ::testing::Values(LEVEL(room_level0), LEVEL(modeloPrimeiroMundo1), LEVEL(modeloPrimeiroMundo2),
                                           LEVEL(modeloPrimeiroMundo3), LEVEL(modeloSegundoMundo),
                                           LEVEL(modeloTerceiroMundo), LEVEL(modeloQuartoMundo),
                                           LEVEL(modeloQuintoMundo), LEVEL(modeloFaseChefe), LEVEL(room_level1),
                                           LEVEL(room_level2), LEVEL(room_level3), LEVEL(room_level4),
                                           LEVEL(room_level5), LEVEL(room_level6), LEVEL(room_level7),
                                           LEVEL(room_level8), LEVEL(room_level9), LEVEL(room_level10)),
                         [](const auto& info) { return std::string(info.param.name); });
#undef LEVEL

} // namespace
} // namespace tarn::test
