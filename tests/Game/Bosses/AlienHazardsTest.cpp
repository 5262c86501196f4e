// The alien's attacks on the real game.win: the shots aimed at the player and where they end, the
// aim mark a second before the ray and the ray a second long from the alien down to the floor,
// their hurt and game over, and a hit that calls the attack off.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <set>

#include "Game/Bosses/AlienPlay.h"

namespace tarn::test {
namespace {
using namespace game;

// The direction from one point to another in degrees, counter-clockwise from the right, y down.
double DirectionTo(double fromX, double fromY, double toX, double toY) {
    const double degrees = std::atan2(fromY - toY, toX - fromX) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

struct TimelineCase {
    int energy;
    std::vector<int> shots, marks, rays, gone; // frames after its making
};

// Shots 2 s after its making, the mark a period later, the ray a second after the mark with its
// sound, both gone a second later, the next shots a period after the mark; the alien holds still
// while its mark is down (it would sink from 360 on).
TEST(AlienHazards, ShotsThenTheMarkAndTheRayByTurns) {
    for (const TimelineCase& c : {TimelineCase{3, {120, 480}, {300}, {360}, {420}},
                                  TimelineCase{1, {120, 360}, {240, 480}, {300}, {360}}}) {
        SCOPED_TRACE(c.energy);
        AlienArena arena;
        Play& play = arena.play;
        const Inst alien = arena.alien;
        alien[energia] = c.energy;
        std::set<int> seen;
        std::vector<int> shots, marks, rays, gone, sounds;
        bool hadRay = false;
        std::optional<std::pair<double, double>> heldAt;
        for (int frame = 1; frame <= 500; ++frame) {
            play.ForgetCalls();
            arena.HoldPlayerSafe(1, 700, kOnFloor);
            for (const ObjectId kind : {obj::oProjetil, obj::oMiraRaio, obj::oRaioEnergia})
                for (const Inst hazard : play.All(kind)) {
                    if (!seen.insert(Trunc(hazard[id])).second) continue;
                    EXPECT_EQ(hazard[dono], alien[id]);
                    (kind == obj::oProjetil ? shots : kind == obj::oMiraRaio ? marks : rays).push_back(frame);
                }
            if (!play.CallsOf("audio_play_sound").empty()) sounds.push_back(frame);
            const bool ray = play.Count(obj::oRaioEnergia) > 0;
            if (hadRay && !ray) {
                gone.push_back(frame);
                EXPECT_EQ(play.Count(obj::oMiraRaio), 0) << "the mark goes with the ray";
            }
            hadRay = ray;
            if (play.Count(obj::oMiraRaio) == 0) {
                heldAt.reset();
            } else if (!heldAt) {
                heldAt = {alien[x].AsReal().raw(), alien[y].AsReal().raw()};
            } else {
                EXPECT_EQ(alien[x], heldAt->first) << frame;
                EXPECT_EQ(alien[y], heldAt->second) << frame;
            }
        }
        std::vector<int> expectedShots;
        for (const int at : c.shots)
            expectedShots.insert(expectedShots.end(), 3, at);
        EXPECT_EQ(shots, expectedShots);
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(rays, c.rays);
        EXPECT_EQ(gone, c.gone);
        EXPECT_EQ(sounds, c.rays) << "xEnergyRay with each ray";
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// Three shots from the alien at speed 5, aimed at the player and 15 degrees either side.
TEST(AlienHazards, TheShotsAreAimedAtThePlayer) {
    AlienArena arena({.heightCycle = false});
    Play& play = arena.play;
    const Inst alien = arena.alien;
    alien[b::alarm][1] = 1;
    arena.HoldPlayerSafe(1, 700, kOnFloor);
    const std::vector<Inst> shots = play.All(obj::oProjetil);
    ASSERT_EQ(shots.size(), 3u);
    const double aim =
        DirectionTo(shots[0][xstart].AsReal().raw(), shots[0][ystart].AsReal().raw(), 700, kOnFloor);
    std::vector<double> spreads;
    for (const Inst shot : shots) { // where the alien was before its step moved it on
        EXPECT_EQ(shot[xstart], 480);
        EXPECT_EQ(shot[ystart], kAlienTop);
        EXPECT_EQ(shot[speed], 5);
        spreads.push_back(std::round(shot[direction].AsReal().raw() - aim));
    }
    std::sort(spreads.begin(), spreads.end());
    EXPECT_EQ(spreads, (std::vector<double>{-15, 0, 15}));
}

struct FlightCase {
    const char* what;
    double x, y, direction;
    int lastFrame; // the last frame it is seen after (its Step sees it where the frames before moved it)
};

// A shot flies on until a wall or the room's edge takes it.
TEST(AlienHazards, AShotEndsAtAWallOrOutsideTheRoom) {
    const FlightCase cases[] = {
        {"down to the floor", 300, 500, 270, 6},  // 500 + 5n, its mask's foot at +15 meets 544 at n = 6
        {"into the right wall", 850, 300, 0, 13}, // 850 + 5n + 15 meets 928 at n = 13
        {"up out of the room", 300, 100, 90, 23}, // gone once its mask has left the top (y < -16)
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.what);
        AlienArena arena({.attacks = false, .heightCycle = false});
        Play& play = arena.play;
        const Inst shot = play.Create(obj::oProjetil, c.x, c.y);
        shot[dono] = arena.alien[id];
        shot[direction] = c.direction;
        shot[speed] = 5;
        int last = 0;
        for (int frame = 1; frame <= 60 && play.Count(obj::oProjetil) > 0; ++frame) {
            arena.HoldPlayerSafe(1, 100, kOnFloor);
            if (play.Count(obj::oProjetil) > 0) last = frame;
        }
        EXPECT_EQ(last, c.lastFrame);
    }
}

struct FloorCase {
    const char* what;
    double alienX;
    double floor;
};

// The mark rests on the floor under the alien; the ray runs from the saucer's underside (48 below its
// origin) straight down to that floor, over a pit to the room's bottom.
TEST(AlienHazards, TheMarkAndTheRayReachTheFloorUnderTheAlien) {
    for (const FloorCase& c :
         {FloorCase{"over the floor", 300, kFloorTop}, FloorCase{"over the pit", 480, 768}}) {
        SCOPED_TRACE(c.what);
        AlienArena arena({.heightCycle = false});
        Play& play = arena.play;
        const Inst alien = arena.alien;
        alien[x] = c.alienX;
        alien[proximoAtaque] = 1;
        alien[b::alarm][1] = 1;
        arena.HoldPlayerSafe(1, c.alienX, kOnFloor);
        ASSERT_EQ(play.Count(obj::oMiraRaio), 1);
        const Inst mark = play.First(obj::oMiraRaio);
        EXPECT_EQ(mark[x], c.alienX);
        EXPECT_EQ(mark[y], c.floor - 32);
        arena.HoldPlayerSafe(60, c.alienX, kOnFloor);
        ASSERT_EQ(play.Count(obj::oRaioEnergia), 1);
        const Inst ray = play.First(obj::oRaioEnergia);
        EXPECT_EQ(ray[x], c.alienX);
        EXPECT_EQ(ray[y], kAlienTop + 48);
        EXPECT_EQ(ray[image_angle], 270);
        EXPECT_DOUBLE_EQ(ray[image_xscale].AsReal().raw() * 64, c.floor - (kAlienTop + 48));
    }
}

struct ContactCase {
    const char* what;
    ObjectId hazard;
    double hazardX, hazardY;
    double playerX; // on the floor
    int heartsBefore;
    bool touched;
    double hsp = 0, vsp = 0; // the push
};

// A shot or the ray on the player: a heart taken with the push away from it, the player's alarms
// and tocouInimigo, and the alien's own shake; with the last heart the game over. A shot goes once
// it has hurt; the ray stays. The ray's 40 pixels (its beam at the widest) run from 20 left of its x
// to 19 right of it.
TEST(AlienHazards, ShotsAndTheRayHurtAndKill) {
    const double shotY = kOnFloor + 10, rayY = kAlienTop + 48;
    const ContactCase cases[] = {
        {"shot", obj::oProjetil, 290, shotY, 300, 3, true, 10, -10},
        {"shot, last heart", obj::oProjetil, 290, shotY, 300, 1, true, 10, -10},
        {"ray", obj::oRaioEnergia, 310, rayY, 300, 3, true, -10, 10},
        {"ray, last heart", obj::oRaioEnergia, 310, rayY, 300, 1, true, -10, 10},
        {"the ray's right edge", obj::oRaioEnergia, 310, rayY, 329 + 14, 3, true, 10, 10},
        {"beside the ray", obj::oRaioEnergia, 310, rayY, 330 + 14, 3, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerSpeeds speeds;
        AlienArena arena({.speeds = &speeds, .attacks = false, .heightCycle = false});
        Play& play = arena.play;
        const Inst alien = arena.alien;
        play.As(Inst(), [&c] {
            global[lives] = c.heartsBefore;
            const Target clock = Of(obj::oClock);
            clock[seconds] = 34;
            clock[minutes] = 12;
            clock[hours] = 0;
            clock[totalTime] = 754;
        });
        arena.HoldPlayer(1, c.playerX, kOnFloor);
        alien[x] = 250; // it holds still from here on: no drift toward the player
        alien[sobe] = 0;
        const Inst hazard = play.Create(c.hazard, c.hazardX, c.hazardY);
        hazard[dono] = alien[id];
        play.ForgetCalls();
        arena.HoldPlayer(1, c.playerX, kOnFloor);
        const Inst player = play.First(obj::oPlayer);
        if (!c.touched) {
            EXPECT_EQ(GlobalOf(play, lives), 3);
            EXPECT_EQ(GlobalOf(play, tocouInimigo), 0);
            continue;
        }
        EXPECT_EQ(speeds.hsp, c.hsp) << "away from it";
        EXPECT_EQ(speeds.vsp, c.vsp);
        EXPECT_EQ(play.Count(c.hazard), c.hazard == obj::oProjetil ? 0 : 1);
        if (c.heartsBefore > 1) {
            EXPECT_EQ(GlobalOf(play, lives), 2);
            EXPECT_EQ(player[b::alarm][2], 120);
            EXPECT_EQ(player[b::alarm][3], 1);
            EXPECT_EQ(GlobalOf(play, tocouInimigo), 1);
            EXPECT_EQ(alien[shakeBoss], 30);
            EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xDamage.index}));
        } else {
            EXPECT_EQ(GlobalOf(play, perdeu), 1);
            EXPECT_EQ(player[move], 0);
            EXPECT_EQ(player[b::alarm][1], 420);
            EXPECT_EQ(play.Ini("equipado", "hearts"), "\"0.000000\"");
            EXPECT_EQ(play.Ini("Tempo", "Total"), "\"754.000000\"");
            EXPECT_EQ(play.Ini("Tempo", "Minutos"), "\"12.000000\"");
            EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xGameOver.index}));
        }
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// A landing removes the alien's own shots, ray and mark (another boss's stay); a ray still to come
// waits for its mark again; while it reels alarm 1 does nothing, and a second after the reeling the
// attack comes back with the mark.
TEST(AlienHazards, AHitCallsTheAttackOff) {
    AlienArena arena({.attacks = false});
    Play& play = arena.play;
    const Inst alien = arena.alien;
    arena.Low(300);
    for (const ObjectId kind : {obj::oProjetil, obj::oMiraRaio, obj::oRaioEnergia})
        play.Create(kind, 700, 200)[dono] = alien[id];
    const Inst others = play.Create(obj::oProjetil, 800, 100);
    others[dono] = noone;
    alien[proximoAtaque] = 2;
    arena.Beside(-40, -49);
    ASSERT_EQ(alien[acertouChefe], 1);
    EXPECT_EQ(play.Count(obj::oMiraRaio), 0);
    EXPECT_EQ(play.Count(obj::oRaioEnergia), 0);
    ASSERT_EQ(play.Count(obj::oProjetil), 1);
    EXPECT_EQ(play.First(obj::oProjetil)[id], others[id]);
    EXPECT_EQ(alien[proximoAtaque], 1);
    alien[b::alarm][1] = 1;
    arena.HoldPlayerSafe(2, 100, kOnFloor);
    EXPECT_EQ(play.Count(obj::oMiraRaio), 0);
    EXPECT_LE(alien[b::alarm][1], 0);
    arena.HoldPlayerSafe(238, 100, kOnFloor);
    EXPECT_EQ(alien[acertouChefe], 0);
    arena.HoldPlayerSafe(59, 100, kOnFloor);
    EXPECT_EQ(play.Count(obj::oMiraRaio), 0);
    arena.HoldPlayerSafe(1, 100, kOnFloor);
    EXPECT_EQ(play.Count(obj::oMiraRaio), 1);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
} // namespace tarn::test
