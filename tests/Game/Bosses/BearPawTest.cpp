// The bear's paws and shock waves on the real game.win, in room_level10 with the bear at (480, 544):
// a falling paw and a wave hurt and kill through the hazards' one contact routine, a landing sends
// two waves that leave the room, and a resting paw hurts nobody and is ground for the player.
#include <gtest/gtest.h>

#include "Game/Bosses/BearPlay.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr double kStrikeX = 300;
constexpr int kFirstFall = 180;        // frames after the bear's making
constexpr int kLanded = 206;           // frames after the bear's making: the paw rests
constexpr double kBesideTheBear = 380; // on the floor, just clear of its body

void Hold(BearArena& arena, int n, double atX, double atY) {
    FramesHoldingPlayer(arena.play, n, atX, atY);
}

// The player standing on the floor where the left paw falls: a heart taken with the push away from
// the paw, the player's alarms and the bear's shake; with the last heart the game over, its alarm
// and the play time saved.
TEST(BearPaw, AFallingPawHurtsOrKillsThePlayerUnderIt) {
    for (const int heartsBefore : {3, 1}) {
        SCOPED_TRACE(heartsBefore);
        PlayerSpeeds speeds;
        BearArena arena(rm::room_level10, &speeds, [heartsBefore] { global[lives] = heartsBefore; });
        Play& play = arena.play;
        const Inst player = play.First(obj::oPlayer);
        const Inst paw = arena.LeftPaw();
        int frames = 0;
        while (GlobalOf(play, lives) == heartsBefore && frames < kLanded) {
            Hold(arena, 1, kStrikeX, kOnTheFloorY);
            ++frames;
        }
        ASSERT_LT(frames, kLanded);
        EXPECT_GT(frames, kFirstFall);
        EXPECT_GT(paw[y], kHangingY);
        EXPECT_LT(paw[y], kFloorTop) << "met on its way down";
        if (heartsBefore > 1) {
            EXPECT_EQ(GlobalOf(play, lives), 2);
            EXPECT_EQ(GlobalOf(play, tocouInimigo), 1);
            EXPECT_EQ(arena.bear[shakeBoss], 30);
            EXPECT_EQ(player[b::alarm][2], 120);
            EXPECT_EQ(player[b::alarm][3], 1);
            EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xDamage.index}));
        } else {
            EXPECT_EQ(GlobalOf(play, perdeu), 1);
            EXPECT_EQ(player[move], 0);
            EXPECT_EQ(player[b::alarm][1], 420);
            EXPECT_EQ(play.Ini("equipado", "hearts"), "\"0.000000\"");
            for (const char* key : {"Segundos", "Minutos", "Horas", "Total"})
                EXPECT_EQ(WritesOf(play, key).size(), 1u) << key;
            EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xGameOver.index}));
            EXPECT_EQ(arena.bear[shakeBoss], 0) << "no shake at the game over";
        }
        EXPECT_EQ(speeds.hsp, 10) << "the paw right above it: pushed to the right";
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// The landing sends one wave each way at 4 pixels a step from the paw's foot; a wave that meets the
// player hurts the same way, and both are gone once out of the room.
TEST(BearPaw, ALandingSendsTwoWavesThatHurtAndLeaveTheRoom) {
    PlayerSpeeds speeds;
    BearArena arena(rm::room_level10, &speeds);
    Play& play = arena.play;
    Hold(arena, kLanded, kStrikeX, kOutOfReachY);
    const std::vector<Inst> waves = play.All(obj::oOndaChoque);
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0][hspeed], -4);
    EXPECT_EQ(waves[1][hspeed], 4);
    const double leftBefore = waves[0][x].AsReal().raw(), rightBefore = waves[1][x].AsReal().raw();
    EXPECT_LT(leftBefore, kStrikeX);
    EXPECT_GT(rightBefore, kStrikeX);
    for (const Inst wave : waves) {
        EXPECT_EQ(wave[y], kFloorTop);
        EXPECT_EQ(wave[dono], arena.bear[id]);
    }
    Hold(arena, 1, kStrikeX, kOutOfReachY);
    EXPECT_EQ(waves[0][x], leftBefore - 4);
    EXPECT_EQ(waves[1][x], rightBefore + 4);
    const Inst player = play.First(obj::oPlayer);
    int frames = 0;
    while (GlobalOf(play, lives) == 3 && frames < 60) {
        Hold(arena, 1, kBesideTheBear, kOnTheFloorY);
        ++frames;
    }
    EXPECT_EQ(GlobalOf(play, lives), 2);
    EXPECT_EQ(player[b::alarm][2], 120);
    EXPECT_EQ(speeds.hsp, 10) << "pushed on ahead of the wave";
    Hold(arena, 1, kBesideTheBear, kOnTheFloorY);
    EXPECT_EQ(GlobalOf(play, lives), 2) << "safe while it passes";
    Hold(arena, 200, 100, kOutOfReachY);
    EXPECT_EQ(play.Count(obj::oOndaChoque), 0);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// A resting paw: the player on it for most of its rest loses nothing; standing one pixel above it
// the player's own ground test finds it, and its jumps refill. Hanging, the paw is no ground there.
TEST(BearPaw, ARestingPawIsHarmlessGroundForThePlayer) {
    BearArena arena;
    Play& play = arena.play;
    const Inst player = play.First(obj::oPlayer);
    const double onThePaw = kFloorTop - 96 - 32; // the player's feet right above its top
    player[jumps] = 0;
    Hold(arena, 1, kStrikeX, onThePaw);
    EXPECT_EQ(player[jumps], 0) << "the paw still hangs";
    Hold(arena, kLanded - 1, kStrikeX, kOutOfReachY);
    ASSERT_EQ(arena.LeftPaw()[y], kFloorTop);
    Hold(arena, 110, kStrikeX, onThePaw + 8);
    EXPECT_EQ(GlobalOf(play, lives), 3);
    EXPECT_EQ(arena.LeftPaw()[y], kFloorTop) << "still resting";
    player[jumps] = 0;
    Hold(arena, 1, kStrikeX, onThePaw);
    EXPECT_EQ(player[jumps], player[jumpsMax]);
}

struct HarmlessCase {
    const char* what;
    bool won, reeling, safe, ownerGone;
    bool hurts;
};

// The hazards' contact routine, through a still wave laid on the player: it hurts only while the
// level is not won, its boss is not reeling and the player is not still safe from an earlier touch;
// a hazard whose boss has gone still hurts.
TEST(BearPaw, TheContactRoutineSparesThePlayerWhileWonReelingOrSafe) {
    const HarmlessCase cases[] = {
        {"a touch", false, false, false, false, true},
        {"won", true, false, false, false, false},
        {"its boss reeling", false, true, false, false, false},
        {"the player still safe", false, false, true, false, false},
        {"its boss gone", false, false, false, true, true},
    };
    for (const HarmlessCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerSpeeds speeds;
        BearArena arena(rm::room_level10, &speeds);
        Play& play = arena.play;
        const Inst bear = arena.bear;
        bear[b::alarm][0] = -1;
        const Inst wave = play.Create(obj::oOndaChoque, 200, kFloorTop);
        wave[dono] = bear[id];
        bear[acertouChefe] = c.reeling ? 1 : 0;
        bear[b::alarm][4] = -1;
        play.As(Inst(), [&c] {
            global[ganhou] = c.won ? 1 : 0;
            global[tocouInimigo] = c.safe ? 1 : 0;
        });
        if (c.ownerGone) play.As(bear, [] { fn::instance_destroy(); });
        const Inst player = play.First(obj::oPlayer);
        player[hsp] = 0;
        player[vsp] = 0;
        play.ForgetCalls();
        Hold(arena, 1, 180, kOnTheFloorY);
        EXPECT_EQ(GlobalOf(play, lives), c.hurts ? 2 : 3);
        EXPECT_EQ(EnemySounds(play), c.hurts ? std::vector<int>{snd::xDamage.index} : std::vector<int>{});
        EXPECT_EQ(speeds.hsp, c.hurts ? -10 : 0);
        EXPECT_EQ(speeds.vsp, c.hurts ? -10 : 0);
        if (!c.ownerGone) {
            EXPECT_EQ(bear[shakeBoss], c.hurts ? 30 : 0);
        }
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

} // namespace
} // namespace tarn::test
