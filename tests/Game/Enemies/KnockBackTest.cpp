// The bosses' knock-back and their touch rules, on the real game.win: the push away from the boss
// by the side the player is on, and the hurt and the game over with the push and the shake of a
// boss in place of the common enemy's.
#include <gtest/gtest.h>

#include "Game/Enemies/EnemyPlay.h"
#include "Game/Enemies/GameOver.h"
#include "Game/Enemies/Hurt.h"
#include "Game/Enemies/KnockBack.h"

namespace tarn::test {
namespace {
using namespace game;

struct SideCase {
    double dx, dy; // the player from the boss's origin
    double hsp, vsp;
};

// A boss stand-in: a common enemy made at (400, 100) in room_level1's sky.
Inst StandIn(Play& play) {
    return play.Create(obj::oInimigoComum, 400, 100);
}

TEST(KnockBack, AwayFromTheBossAtTheFullJumpSpeed) {
    Play play(EnemyLevel(rm::room_level1));
    const Inst from = StandIn(play);
    const Inst player = play.First(obj::oPlayer);
    player[jumpSpeed] = 12;
    // Level with it or straight above/below counts as right of/below it.
    for (const SideCase& c : {SideCase{-10, -10, -12, -12}, SideCase{10, -10, 12, -12},
                              SideCase{-10, 10, -12, 12}, SideCase{10, 10, 12, 12}, SideCase{0, 0, 12, 12}}) {
        SCOPED_TRACE(c.dx * 100 + c.dy);
        PutPlayer(play, 400 + c.dx, 100 + c.dy);
        play.As(from, [&] { KnockBack(from); });
        EXPECT_EQ(player[hsp], c.hsp);
        EXPECT_EQ(player[vsp], c.vsp);
    }
}

TEST(KnockBack, ABossHurtPushesWithItAndShakesItsOwnWay) {
    Play play(EnemyLevel(rm::room_level1));
    const Inst from = StandIn(play);
    const Inst player = play.First(obj::oPlayer);
    const Inst screen = play.First(obj::oScreenResize);
    screen[maxShake] = 30;
    screen[camShake] = 0;
    PutPlayer(play, 380, 120);
    int shaken = 0;
    play.As(from, [&] {
        global[lives] = 3;
        global[tocouInimigo] = 0;
        HurtOrGameOver(from, {.knockBackOnHurt = true, .shake = [&] { ++shaken; }});
    });
    EXPECT_EQ(GlobalOf(play, lives), 2);
    EXPECT_EQ(player[hsp], -10);
    EXPECT_EQ(player[vsp], 10);
    EXPECT_EQ(player[b::alarm][2], 120);
    EXPECT_EQ(player[b::alarm][3], 1);
    EXPECT_EQ(shaken, 1);
    EXPECT_EQ(screen[camShake], 0);
    // The last heart: the push once the player is stopped.
    player[hsp] = 0;
    player[vsp] = 0;
    play.As(from, [&] {
        global[lives] = 1;
        HurtOrGameOver(from, {.knockBackOnGameOver = true});
    });
    EXPECT_EQ(GlobalOf(play, perdeu), 1);
    EXPECT_EQ(player[move], 0);
    EXPECT_EQ(player[hsp], -10);
    EXPECT_EQ(player[vsp], 10);
}

} // namespace
} // namespace tarn::test
