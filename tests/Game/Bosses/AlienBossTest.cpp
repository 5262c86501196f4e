// The alien on the real game.win, made at (480, 128) in room_level10 once the frog is gone, and in
// the template room for its way out: the platforms it lays, its heights and its drift toward the
// player, the landing from more than 48 pixels above its origin, and the defeat with its rewards,
// which depend on the character that beats it.
#include <gtest/gtest.h>

#include <optional>

#include "Game/Bosses/AlienPlay.h"

namespace tarn::test {
namespace {
using namespace game;

TEST(AlienBoss, LaysThreePlatformsWithTheirGraphicsInItsFirstStep) {
    AlienArena arena({.attacks = false});
    Play& play = arena.play;
    EXPECT_EQ(play.Count(obj::oPlataformaEspecial), 0);
    arena.HoldPlayer(1, 100, kOnFloor);
    std::vector<double> lefts;
    const std::vector<Inst> shown = play.All(obj::oPlataformaObjeto);
    for (const Inst platform : play.All(obj::oPlataformaEspecial)) {
        EXPECT_EQ(platform[y], 448);
        lefts.push_back(platform[x].AsReal().raw());
        const auto graphic = std::find_if(shown.begin(), shown.end(),
                                          [&](Inst s) { return s[id] == platform[desenhoPlataforma]; });
        ASSERT_NE(graphic, shown.end());
        EXPECT_EQ((*graphic)[x], platform[x]);
        EXPECT_EQ((*graphic)[y], 448);
    }
    std::sort(lefts.begin(), lefts.end());
    EXPECT_EQ(lefts, (std::vector<double>{224, 448, 672}));
    arena.HoldPlayer(30, 100, kOnFloor);
    EXPECT_EQ(play.Count(obj::oPlataformaEspecial), 3);
    EXPECT_EQ(play.Count(obj::oPlataformaObjeto), 3);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// Up 360 steps from its making, 68 steps down to 400, low 240 steps, 68 up; toward the player's x at
// 2 a step while up or rising, never while low.
TEST(AlienBoss, RisesAndSinksOnItsCycleAndDriftsTowardThePlayerWhileUp) {
    AlienArena arena({.attacks = false});
    const Inst alien = arena.alien;
    std::optional<int> leftTop, reachedBottom, leftBottom, reachedTop, reachedPlayer;
    double xBeforeRising = 0;
    for (int frame = 1; frame <= 700; ++frame) {
        const Value before = alien[y];
        arena.HoldPlayer(1, frame <= 360 ? 100 : 800, kOnFloor);
        if (before == kAlienTop && alien[y] > kAlienTop) leftTop = frame;
        if (before < kAlienLow && alien[y] == kAlienLow) reachedBottom = frame;
        if (before == kAlienLow && alien[y] < kAlienLow) leftBottom = frame;
        if (before > kAlienTop && alien[y] == kAlienTop) reachedTop = frame;
        if (!reachedPlayer && alien[x] == 100) reachedPlayer = frame;
        if (frame == 599) xBeforeRising = alien[x].AsReal().raw();
    }
    EXPECT_EQ(reachedPlayer, 190);
    EXPECT_EQ(leftTop, 360);
    EXPECT_EQ(reachedBottom, 427);
    EXPECT_EQ(leftBottom, 600);
    EXPECT_EQ(reachedTop, 667);
    EXPECT_EQ(xBeforeRising, 100) << "no drift while low";
    EXPECT_EQ(alien[x], 100 + 2 * 101);
    EXPECT_TRUE(arena.play.Errors().empty()) << arena.play.Errors().front();
}

struct LandingCase {
    const char* what;
    double dy;  // the player below the alien's origin
    bool hit;   // already reeling
    int energy; // before
    int energyAfter;
    bool hurt; // a heart taken
    bool enemySound;
    bool pushed;
};

TEST(AlienBoss, ALandingFromMoreThan48PixelsAboveItsOrigin) {
    const LandingCase cases[] = {
        {"landing", -49, false, 3, 2, false, true, true},
        {"side touch", -48, false, 3, 3, true, false, true},
        {"landing while reeling", -49, true, 2, 2, false, false, true},
        {"no energy while reeling", -49, true, 0, 0, false, false, false},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerSpeeds speeds;
        AlienArena arena({.speeds = &speeds, .attacks = false});
        Play& play = arena.play;
        const Inst alien = arena.alien;
        arena.Low(300);
        alien[energia] = c.energy;
        alien[acertouChefe] = c.hit ? 1 : 0;
        play.ForgetCalls();
        arena.Beside(-40, c.dy);
        EXPECT_EQ(alien[energia], c.energyAfter);
        EXPECT_EQ(GlobalOf(play, lives), c.hurt ? 2 : 3);
        EXPECT_EQ(EnemySounds(play), c.enemySound ? std::vector<int>{snd::xEnemy.index}
                                     : c.hurt     ? std::vector<int>{snd::xDamage.index}
                                                  : std::vector<int>{});
        const bool landed = c.pushed && !c.hurt;
        EXPECT_EQ(alien[sobe], landed ? 1 : 0) << "a landing sends it up";
        if (landed) {
            EXPECT_EQ(alien[b::alarm][0], 360);
            EXPECT_EQ(alien[sprite_index], spr::sAlienDano.index);
        }
        if (c.enemySound) {
            EXPECT_EQ(alien[b::alarm][4], 240);
        }
        EXPECT_EQ(speeds.hsp, c.pushed ? -10 : 0);
        EXPECT_EQ(speeds.vsp, c.pushed ? -10 : 0);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// A landing's reeling ends four seconds later: its own sprite again, the attacks a second later.
TEST(AlienBoss, ReelingEndsFourSecondsAfterTheLanding) {
    AlienArena arena({.attacks = false});
    const Inst alien = arena.alien;
    arena.Low(300);
    arena.Beside(-40, -49);
    ASSERT_EQ(alien[acertouChefe], 1);
    arena.HoldPlayer(239, 100, kOnFloor);
    EXPECT_EQ(alien[acertouChefe], 1);
    arena.HoldPlayer(1, 100, kOnFloor);
    EXPECT_EQ(alien[acertouChefe], 0);
    EXPECT_EQ(alien[sprite_index], spr::sAlien.index);
    EXPECT_EQ(alien[b::alarm][1], 60);
}

struct DefeatCase {
    int character; // player before
    RoomId room;
    int targetRoom;
};

// With no energy left a landing defeats it: the rewards by the character that beat it, the
// second character open, one heart more with every heart back, its own shots gone, its defeat
// drawn with its points; it rises to y 128 and stays, the level is saved a second later and left.
TEST(AlienBoss, TheDefeatRewardsByTheCharacterAndLeavesTheLevel) {
    for (const DefeatCase& c :
         {DefeatCase{0, rm::room_level10, rm::room_credits.index}, DefeatCase{1, rm::modeloFaseChefe, 26}}) {
        SCOPED_TRACE(c.character);
        AlienArena arena({.room = c.room, .attacks = false});
        Play& play = arena.play;
        const Inst alien = arena.alien;
        play.As(Inst(), [&c] { global[player] = c.character; });
        arena.Low(300);
        alien[energia] = 0;
        const Inst shot = play.Create(obj::oProjetil, 100, 300);
        shot[dono] = alien[id];
        play.ForgetCalls();
        arena.Beside(-40, -49);
        ASSERT_EQ(GlobalOf(play, ganhou), 1);
        EXPECT_EQ(play.Count(obj::oProjetil), 0);
        const std::vector<Inst> hearts = play.All(obj::oCoracaoExtra);
        ASSERT_EQ(hearts.size(), 1u);
        EXPECT_EQ(hearts[0][xstart], 480);
        EXPECT_EQ(hearts[0][ystart], c.character == 0 ? -364 : -128);
        const std::vector<Inst> newCharacter = play.All(obj::oNovoPersonagem);
        ASSERT_EQ(newCharacter.size(), c.character == 0 ? 1u : 0u);
        if (c.character == 0) {
            EXPECT_EQ(newCharacter[0][xstart], 480);
            EXPECT_EQ(newCharacter[0][ystart], -128);
        }
        EXPECT_EQ(play.Ini("desbloqueaveis", "Menina"), "\"1.000000\"");
        EXPECT_EQ(GlobalOf(play, maxHearts), 5);
        EXPECT_EQ(GlobalOf(play, lives), 5);
        EXPECT_EQ(play.Ini("desbloqueaveis", "MaximoCoracoes"), "\"5.000000\"");
        EXPECT_EQ(play.Ini("equipado", "hearts"), "\"5.000000\"");
        // Drawn by the family's Draw: its defeat picture and its points.
        arena.HoldPlayer(1, 100, kOnFloor);
        bool pictured = false, points = false;
        for (const DrawRecord& draw : play.DrawsOf("draw_sprite"))
            pictured = pictured || draw.call.args[0] == spr::sAlienDano.index;
        for (const DrawRecord& draw : play.DrawsOf("draw_text"))
            points = points || draw.call.args[2] == "1000";
        EXPECT_TRUE(pictured);
        EXPECT_TRUE(points);
        // Saved a second later; up at 128 and staying there.
        arena.HoldPlayer(58, 100, kOnFloor);
        EXPECT_TRUE(WritesOf(play, "powerup").empty());
        arena.HoldPlayer(120, 100, kOnFloor);
        EXPECT_EQ(WritesOf(play, "powerup").size(), 1u);
        EXPECT_EQ(alien[y], kAlienTop);
        EXPECT_EQ(alien[x], 300);
        alien[b::alarm][2] = 1;
        arena.HoldPlayer(1, 100, kOnFloor);
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(play.First(obj::oTransicao)[targetRoom], c.targetRoom);
        EXPECT_EQ(GlobalOf(play, finishGame), c.targetRoom == rm::room_credits.index ? 1 : 0);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

} // namespace
} // namespace tarn::test
